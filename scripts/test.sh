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
# ctest gives every test a process of its own; once more in one process, in a shuffled order,
# shows a test that leaves process-wide state behind. The seed is fixed (and printed) so a
# failure can be run again; BOLTFALL_TEST_SEED picks another. The paced replays of every level
# are left to ctest: they are two thirds of the time and play the same sessions as the level
# script tests, which stay in.
seed="${BOLTFALL_TEST_SEED:-1}"
echo "The suite in one process, shuffled with --gtest_random_seed=$seed"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "build/$preset/tests/boltfall_tests" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 \
  --gtest_filter='-EveryLevel/PacedProofTest.*'
