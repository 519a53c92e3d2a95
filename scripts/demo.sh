#!/usr/bin/env bash
# Runs quarn on the bundled example data in a scratch tree under the build folder:
#   <build>/demo/raing/met/   working directory: station list, climate files, logs
#   <build>/demo/raing/       the precipitation files YYYY0101_rag.tb0
#   <build>/demo/tempg/       the temperature files YYYY0101_tag.tb0
#   <build>/demo/             the pictures of the 2016 files, drawn by ensim-plot
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
quarn="$root/$build/utilities/quarn/quarn"
plot="$root/$build/utilities/ensim-plot/ensim-plot"
demo="$root/$build/demo"

rm -rf "$demo"
mkdir -p "$demo/raing/met" "$demo/tempg"
cp "$root"/examples/demo/* "$demo/raing/met/"
cd "$demo/raing/met"
printf '2015\n2016\n' | "$quarn"
"$plot" "$demo/raing/20160101_rag.tb0" -o "$demo/precipitation_2016.png"
"$plot" "$demo/tempg/20160101_tag.tb0" -o "$demo/temperature_2016.png"

echo
echo "Demo outputs:"
echo "  precipitation (tb0):   $demo/raing/2015*_rag.tb0, 2016*_rag.tb0"
echo "  temperature (tb0):     $demo/tempg/2015*_tag.tb0, 2016*_tag.tb0"
echo "  pictures of 2016:      $demo/precipitation_2016.png, temperature_2016.png"
echo "  station locations:     $demo/raing/met/2015_met_stations.xyz, 2016_met_stations.xyz"
echo "  logs and summary:      $demo/raing/met/ (Quarn_info.txt, sta_precip_sum.txt, math_output.txt, ...)"
