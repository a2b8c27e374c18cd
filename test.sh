#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh test
cmake --preset default -DQUARLO_BUILD_TESTS=ON -DQUARLO_BUILD_BENCH=ON
cmake --build --preset default
ctest --preset default --timeout 300
