#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#   scripts/test.sh            the normal build
#   scripts/test.sh asan       the AddressSanitizer + UndefinedBehaviorSanitizer build
#   scripts/test.sh tsan       the ThreadSanitizer build
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

# The clang build brings its compiler; the others build with the game's own.
jobs=(play test)
[ "$preset" = clang ] && jobs+=(clang)
bash scripts/setup.sh "${jobs[@]}"
# scripts/play.sh may have left the suite (and, in the default build, the benchmarks) out.
suite=(-DBOLTFALL_TESTS=ON)
[ "$preset" = default ] && suite+=(-DBOLTFALL_BENCH=ON)
cmake --preset "$preset" "${suite[@]}" >/dev/null
cmake --build --preset "$preset"
# The tests never need a display or a sound card.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# In the default build ctest runs on 29 February: a test that reads the real date rather than the
# session's clock meets that day on every run, not once in four years. The clock runs on from
# there; the monotonic clock stays real, as libfaketime's faked one keeps a condition variable's
# timed wait from ever returning. The sanitizer builds refuse a preloaded library, and the clang
# build keeps the real date.
fake_at='2028-02-29 12:00:00'
fake_date=()
if [ "$preset" = default ]; then
  fake_date=(env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "@$fake_at")
  echo "ctest on the date $fake_at; a failure repeats with" \
    "FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f '@$fake_at' ctest --preset $preset -R NAME"
fi
"${fake_date[@]}" ctest --preset "$preset" -j"$(nproc)"
# ctest gives every test a process of its own; once more in one process, in a shuffled order,
# shows a test that leaves process-wide state behind. The seed comes from the commit, so every
# commit tries another order and a rerun of the same commit repeats it; outside a git checkout it
# is 1. The paced replays of every level are left to ctest: they are two thirds of the time and
# play the same sessions as the level script tests, which stay in.
if [ -n "${BOLTFALL_TEST_SEED:-}" ]; then
  seed="$BOLTFALL_TEST_SEED"
elif commit=$(git rev-parse HEAD 2>/dev/null); then
  seed=$((16#${commit:0:8} % 99999 + 1))  # gtest takes 1 to 99999 (0 would mean the time)
else
  seed=1
fi
echo "The suite in one process, shuffled with --gtest_random_seed=$seed;" \
  "BOLTFALL_TEST_SEED=$seed scripts/test.sh $preset (or that flag to the test binary) repeats the order"
"build/$preset/tests/boltfall_tests" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 \
  --gtest_filter='-EveryLevel/PacedProofTest.*'
