#!/usr/bin/env bash
# CI, second half: the whole suite built with clang, then a one-minute run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
# With $CI set a warning fails the native builds (BOLTFALL_WERROR in CMakeLists.txt).
export CI="${CI:-true}"
bash scripts/test.sh clang
bash scripts/fuzz.sh 60
