#!/usr/bin/env bash
# Installs what is missing, builds and starts Quarlo.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
cmake --preset default
cmake --build --preset default
exec build/src/app/quarlo "$@"
