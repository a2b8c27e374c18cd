#!/usr/bin/env bash
# Installs the Debian packages missing for a purpose:
#   scripts/ensure-deps.sh        building and running Quarlo (./run.sh)
#   scripts/ensure-deps.sh test   that, and the tools the tests use (./test.sh)
#   scripts/ensure-deps.sh fuzz   that, and the fuzzing toolchain (.ci/run)
# With --check first it installs nothing and only exits 1 when a package is missing.
set -euo pipefail
check_only=false
if [ "${1:-}" = --check ]; then check_only=true; shift; fi
purpose=${1:-build}

build_packages=(g++ cmake ninja-build pkg-config
                qt6-base-dev qt6-svg-dev qt6-image-formats-plugins
                # reading CIF files (gemmi is header-only here but needs the other two)
                gemmi-dev tao-pegtl-dev libstb-dev
                # reading TIFF recordings
                libtiff-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
               # checking the installed desktop entry and metadata
               desktop-file-utils appstream
               # the Python module quarlo, its Dask scans, their files, map and tests
               python3-dev pybind11-dev python3-numpy python3-dask python3-distributed
               python3-zarr python3-h5py python3-matplotlib python3-pytest python3-skimage
               # recordings written by other libraries in the tests (numpy, skimage above)
               python3-tifffile python3-gemmi
               # the intensities checked against a peer's TEM calculator
               python3-pymatgen)
# the fuzz preset: clang, the libFuzzer and sanitizer runtimes, llvm-symbolizer
fuzz_packages=(clang libclang-rt-dev llvm)

case "$purpose" in
  build) packages=("${build_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  fuzz) packages=("${build_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}") ;;
  *) echo "usage: $0 [build|test|fuzz]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
$check_only && exit 1
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
