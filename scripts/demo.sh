#!/usr/bin/env bash
# Runs the converter on the bundled example data, in scratch trees under the build folder:
#   <build>/demo/        the classic climate files of examples/demo
#   <build>/demo-today/  today's downloads of examples/today, with the station inventory:
#                        met-sta-list picks the stations, quarn finds their downloads
# In each tree:
#   raing/met/   the working directory: station list, climate files, logs
#   raing/       the precipitation files YYYY0101_rag.tb0
#   tempg/       the temperature files YYYY0101_tag.tb0
# ensim-plot draws the 2016 files of the classic example into <build>/demo/, and met-grid
# grids them into <build>/demo/grids/: on a LATLONG grid of half degrees around the
# stations (r2c and NetCDF), whose year's precipitation total ensim-plot draws with the
# stations, and the temperature on the made-up watershed of examples/watershed (UTM),
# brought to its cells' elevations.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/$build/utilities"

fresh_tree() {
  rm -rf "$1"
  mkdir -p "$1/raing/met" "$1/tempg"
}

demo="$root/$build/demo"
fresh_tree "$demo"
cp "$root"/examples/demo/* "$demo/raing/met/"
"$bin/quarn/quarn" -C "$demo/raing/met" 2015 2016
"$bin/ensim-plot/ensim-plot" "$demo/raing/20160101_rag.tb0" -o "$demo/precipitation_2016.png"
"$bin/ensim-plot/ensim-plot" "$demo/tempg/20160101_tag.tb0" -o "$demo/temperature_2016.png"

grids="$demo/grids"
mkdir -p "$grids"
around_stations=(--origin -118 43 --delta 0.5 0.5 --count 136 20)
"$bin/met-grid/met-grid" "$demo/raing/20160101_rag.tb0" "${around_stations[@]}" \
  -o "$grids/rain_2016.r2c" --netcdf "$grids/rain_2016.nc"
"$bin/met-grid/met-grid" "$demo/tempg/20160101_tag.tb0" "${around_stations[@]}" \
  -o "$grids/temperature_2016.r2c"
"$bin/ensim-plot/ensim-plot" "$grids/rain_2016.r2c" --sum --stations "$demo/raing/20160101_rag.tb0" \
  -o "$demo/rain_total_2016.png"
watershed="$root/examples/watershed/watershed.r2c"
"$bin/met-grid/met-grid" "$demo/tempg/20160101_tag.tb0" --grid "$watershed" \
  --lapse-rate -6.5 --elevation "$watershed:Elevation" -o "$grids/watershed_temperature_2016.r2c"

today="$root/$build/demo-today"
fresh_tree "$today"
cp "$root"/examples/today/* "$today/raing/met/"
(
  cd "$today/raing/met"
  "$bin/met-sta-list/met-sta-list" --id 27211 --id 51459 --id 8888 --daily 2015 2016 \
    -o met_sta_list.txt
  "$bin/quarn/quarn" --quiet 2015 2016
)

echo
echo "Demo outputs (classic files in $demo, today's downloads in $today):"
echo "  precipitation (tb0):   raing/2015*_rag.tb0, raing/2016*_rag.tb0"
echo "  temperature (tb0):     tempg/2015*_tag.tb0, tempg/2016*_tag.tb0"
echo "  station locations:     raing/met/2015_met_stations.xyz, 2016_met_stations.xyz"
echo "  logs and summary:      raing/met/ (Quarn_info.txt, sta_precip_sum.txt, math_output.txt, ...)"
echo "  pictures of 2016:      $demo/precipitation_2016.png, $demo/temperature_2016.png,"
echo "                         $demo/rain_total_2016.png"
echo "  grids of 2016:         $demo/grids/ (rain and temperature around the stations,"
echo "                         temperature on the watershed of examples/watershed)"
