#!/usr/bin/env bash
# Builds the Debian package in build-deb/: the game configured for /usr (the
# executable in /usr/games), then CPack. Install it with
#   sudo apt install ./build-deb/delverdom_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
SETUP_FOR=deps source scripts/setup.sh  # the packages needed to build
dir="$(pwd)/build-deb"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j"$jobs"
(cd "$dir" && cpack -G DEB)
ls "$dir"/delverdom_*.deb
