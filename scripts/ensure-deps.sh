#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are present. Installs the missing ones
# when it can (root with apt-get), otherwise says what to install and fails.
# Usage: scripts/ensure-deps.sh [extra-package ...]
set -euo pipefail

# libcairo2-dev draws the pictures of ensim-plot (found through pkg-config); its text
# finds a font through fontconfig (libfontconfig-dev), and fonts-dejavu-core is that font.
# libcli11-dev reads every tool's command line. met-grid projects stations into UTM zones
# with PROJ (libproj-dev, its database from proj-data) and defines NetCDF files with the
# NetCDF C library (libnetcdf-dev) on HDF5 (libhdf5-dev), through which it writes the
# values' chunks that it deflates itself with libdeflate (libdeflate-dev).
# nlohmann-json3-dev holds ensim-info's JSON report, which the tests read back with it.
# met-fetch downloads with libcurl (libcurl4-openssl-dev); its tests run a stand-in of the
# climate archive on 127.0.0.1 with Debian's python3 (/usr/bin/python3).
packages=(cmake g++ make ninja-build pkg-config libgtest-dev libgmock-dev libcairo2-dev
  libfontconfig-dev fonts-dejavu-core libcli11-dev libproj-dev proj-data libnetcdf-dev
  libhdf5-dev libdeflate-dev nlohmann-json3-dev libcurl4-openssl-dev python3 "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
