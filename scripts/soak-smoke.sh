#!/usr/bin/env bash
# A smoke soak: 200 seeded runs of random play (see "Soak runs" in the README), ending with the
# table of the screens they reached, then a replay of a few kept runs with the game's --script,
# each of which must end on the very line its run ended on: a soak failure is only worth its
# replay line if the replay plays the same game.
#   scripts/soak-smoke.sh [BUILD_DIR] [RUNS]     build/clang and 200 by default
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/clang}"
runs="${2:-200}"
soak="$build/tools/soak/boltfall_soak"
game="$build/app/boltfall"
out="$build/soak-smoke"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
rm -rf "$out"
"$soak" --runs "$runs" --jobs "$(nproc)" --out "$out/runs"

# Seeds 1 to 12 hold every store, proofs, waits, long runs, moves, a clock run out, a way into a
# dead end and runs that meet the hints (the random-play tests pin some); a run that met the
# hints replays only with --meet-hints.
"$soak" --runs 12 --jobs "$(nproc)" --keep --out "$out/kept" >/dev/null
differ=0
for script in "$out"/kept/seed-*.play; do
  header=$(head -n 1 "$script")
  level=$(sed -E 's/.*: level ([0-9]+),.*/\1/' <<<"$header")
  store=$(sed -E 's/.*, store ([a-z]+).*/\1/' <<<"$header")
  ads=none
  [[ "$header" == *"videos granted"* ]] && ads=grant
  hints=()
  [[ "$header" == *"meets hints"* ]] && hints=(--meet-hints)
  data=$(mktemp -d)
  "$soak" --prepare-store "$store" "$data"
  replayed=$("$game" --data-dir "$data" --level "$level" --ads "$ads" "${hints[@]}" --script "$script" 2>/dev/null | tail -n 1) || true
  rm -rf "$data"
  played=$(grep '^level ' "${script%.play}.log" | tail -n 1)
  if [ "$replayed" != "$played" ]; then
    echo "$script replays to \"$replayed\"; the run ended on \"$played\""
    differ=$((differ + 1))
  fi
done
echo "replays of 12 kept runs: $differ differ"
[ "$differ" -eq 0 ]
