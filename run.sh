#!/usr/bin/env bash
# Installs what is missing, builds and starts Quarlo.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
cmake --preset default
cmake --build --preset default
exec build/src/cli/quarlo-cli cell --cell 5.431,5.431,5.431,90,90,90 --sg 227 "$@"
