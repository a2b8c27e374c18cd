#!/usr/bin/env bash
# Installs what building and running need, builds and starts Quarlo.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
# The tests and benchmarks are built too where their tools are installed
# (./test.sh installs them); otherwise only the programs.
if scripts/ensure-deps.sh --check test; then
  cmake --preset default
else
  cmake --preset default -DQUARLO_BUILD_TESTS=OFF -DQUARLO_BUILD_BENCH=OFF
fi
cmake --build --preset default --target quarlo
exec build/src/app/quarlo "$@"
