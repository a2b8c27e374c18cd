#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-svg-dev qt6-image-formats-plugins xvfb xauth
          # checking the installed desktop entry and metadata
          desktop-file-utils appstream
          # reading CIF files (gemmi is header-only here but needs the other two)
          gemmi-dev tao-pegtl-dev libstb-dev
          # the Python module quarlo, its Dask scans, their files, map and tests
          python3-dev pybind11-dev python3-numpy python3-dask python3-distributed
          python3-zarr python3-h5py python3-matplotlib python3-pytest python3-skimage
          # reading TIFF recordings
          libtiff-dev
          # recordings written by other libraries in the tests (numpy, skimage above)
          python3-tifffile python3-gemmi
          # the fuzz preset: clang, the libFuzzer and sanitizer runtimes, llvm-symbolizer
          clang libclang-rt-dev llvm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
