#!/usr/bin/env bash
# Start-up of quarlo-cli as whole processes, in one hyperfine run: /bin/true
# as the floor, each computing command as quarlo-cli runs it (without Qt),
# and the same command through quarlo-cli-pictures, which loads Qt as every
# command did before the two were split.
#   bench/cli_startup.sh [BUILD_DIR] [hyperfine options...]
set -euo pipefail
build=${1:-build}
shift || true
cli=$build/src/cli/quarlo-cli
pictures=$build/src/cli/quarlo-cli-pictures
si="--cell 5.4309,5.4309,5.4309,90,90,90 --sg 227"
index="$si --d1 6.5 --d2 6.5 --d12 7.5 --derror 0.2"
hyperfine -N --warmup 20 "${@:---min-runs=200}" \
  -n true /bin/true \
  -n "wavelength" "$cli wavelength --kv 200" \
  -n "cell" "$cli cell $si" \
  -n "index" "$cli index $index" \
  -n "wavelength with Qt" "$pictures wavelength --kv 200" \
  -n "cell with Qt" "$pictures cell $si" \
  -n "index with Qt" "$pictures index $index"
