#!/usr/bin/env bash
# Runs the converter on the bundled example data, in scratch trees under the build folder:
#   <build>/demo/        the classic climate files of examples/demo
#   <build>/demo-today/  today's downloads of examples/today, with the station inventory:
#                        met-sta-list picks the stations, quarn finds their downloads
# In each tree:
#   raing/met/   the working directory: station list, climate files, logs
#   raing/       the precipitation files YYYY0101_rag.tb0
#   tempg/       the temperature files YYYY0101_tag.tb0
# and ensim-plot draws the 2016 files of the classic example into <build>/demo/.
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
echo "  pictures of 2016:      $demo/precipitation_2016.png, $demo/temperature_2016.png"
