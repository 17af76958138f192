#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcairo2-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev faketime
  clang libclang-rt-14-dev lld
  fonts-dejavu-core fonts-quicksand fonts-wqy-microhei python3-fonttools xvfb xauth
  openjdk-17-jdk-headless android-libnativehelper-dev
  emscripten chromium meson tcl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The browser test's driver comes from npm; a node.js installed from elsewhere may bring its own.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
