#!/usr/bin/env bash
# Installs the Debian packages of the jobs named, and nothing more: a player builds and plays
# without a browser, a JDK or a second compiler, and each other job adds its own toolchain when it
# runs (CI runs every job, so CI gets them all). Safe to run again: with nothing missing it only
# checks.
#   scripts/setup.sh [--list|--check] JOB...   JOB: play test package clang web web-test (default: play)
#   --list prints the packages of those jobs and installs nothing (for a dry run of apt);
#   --check installs nothing either, and fails when one of them is missing.
set -euo pipefail

declare -A packages=(
  # The game's build and its run: compilers, the libraries it links, the fonts it ships (cut down
  # by fontTools).
  [play]="build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libcairo2-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev libvorbis-dev zlib1g-dev
    fonts-dejavu-core fonts-quicksand fonts-wqy-microhei python3-fonttools"
  # The suite and the benchmarks built with it; the date faker of scripts/test.sh; a JDK (and
  # Android's jni.h) for the Java bridge's tests; git for the shuffle seed of the commit.
  [test]="libgtest-dev libgmock-dev libbenchmark-dev faketime openjdk-17-jdk-headless
    android-libnativehelper-dev git"
  # The checks of the Debian package and its desktop entry.
  [package]="lintian desktop-file-utils"
  # The clang build and the fuzz targets (libFuzzer and the sanitizers' runtime).
  [clang]="clang libclang-rt-14-dev lld"
  # The browser build: emscripten, and meson and tclsh for two of the libraries it builds.
  [web]="emscripten meson tcl"
  # The browser test: Chromium, and npm for its driver.
  [web-test]="chromium npm"
)

mode=install
case "${1:-}" in --list|--check) mode=${1#--}; shift ;; esac
[ $# -gt 0 ] || set -- play
wanted=()
for job in "$@"; do
  [ -n "${packages[$job]:-}" ] || { echo "setup: no job \"$job\" (${!packages[*]})" >&2; exit 2; }
  read -r -a names <<< "$(echo ${packages[$job]})"
  wanted+=("${names[@]}")
done
if [ "$mode" = list ]; then printf '%s\n' "${wanted[@]}"; exit 0; fi

missing=()
for p in "${wanted[@]}"; do
  # A node.js installed from elsewhere may bring its own npm.
  [ "$p" = npm ] && command -v npm >/dev/null && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
[ "$mode" = check ] && exit 1

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update -q
# sudo drops the environment, so the setting that keeps apt from asking questions goes through env.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
