#!/usr/bin/env bash
# CI, second half: the whole suite built with clang, a smoke soak of 200 random-play runs (with
# the table of the screens they reached, and replays of a few), then a one-minute run of each
# fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
# With $CI set a warning fails the native builds (BOLTFALL_WERROR in CMakeLists.txt).
export CI="${CI:-true}"
bash scripts/test.sh clang
bash scripts/soak-smoke.sh build/clang 200
bash scripts/fuzz.sh 60
