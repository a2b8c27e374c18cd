#!/usr/bin/env bash
# Takes the pictures of the user guide, docs/guide/*.png, from the running
# program: builds quarlo-guide-screenshots, which drives each window as a user
# would, and runs it on a virtual X display.
#   tools/take-screenshots.sh                   # builds in build/, as ./run.sh does
#   BUILD_DIR=/tmp/build tools/take-screenshots.sh
# The pictures show the fonts installed on the machine (DejaVu Sans on Debian).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh test
build=${BUILD_DIR:-build}
cmake --preset default -B "$build" -DQUARLO_BUILD_TESTS=ON
cmake --build "$build" --target quarlo-guide-screenshots
out=docs/guide
mkdir -p "$out"
# Qt's X11 platform, as on a Linux desktop, on a screen of 24 bits a pixel:
# xvfb-run's own default screen has 8, too few for the pictures' colours.
# Qt wants a runtime folder of its own.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
xvfb-run -a -s "-screen 0 1600x1200x24" \
  env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" \
  "$build/tests/ui/quarlo-guide-screenshots" examples/aluminium_001.bmp "$out" \
  examples/aluminium_001_16bit.tif
echo "Pictures written to $out/"
