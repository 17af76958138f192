#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#   scripts/test.sh            the normal build
#   scripts/test.sh asan       the AddressSanitizer + UndefinedBehaviorSanitizer build
#   scripts/test.sh tsan       the ThreadSanitizer build
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# The tests never need a display or a sound card.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ctest --preset "$preset" -j"$(nproc)"
