#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset: clang, libFuzzer, ASan, UBSan) and runs them all
# side by side, each for the given number of seconds (60 by default), on a seed corpus from the
# committed content. A crash stops its target, leaves the input in build/fuzz/findings/ and fails
# the script. See docs/fuzzing.md.
#   scripts/fuzz.sh            a one-minute smoke run of each target
#   scripts/fuzz.sh 3600       an hour each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${BOLTFALL_FUZZ_BUILD:-build/fuzz}"
targets=(level_fuzz level_link_fuzz play_script_fuzz command_line_fuzz stored_value_fuzz)

# clang's libFuzzer and sanitizer runtimes; the targets live beside the suite, which needs its own.
bash scripts/setup.sh play test clang
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target boltfall_fuzz_targets

# Seeds: the shipped levels and scripts, and a few command lines and stored values. A target's
# corpus grows in its folder from run to run.
corpus="$build/corpus"
mkdir -p "$corpus"/{level_fuzz,level_link_fuzz,play_script_fuzz,command_line_fuzz,stored_value_fuzz} "$build/findings"
cp content/Levels/*.json "$corpus/level_fuzz/"
# The shipped levels as links: format mark '1', raw deflate, URL-safe base64 without padding.
python3 - "$corpus/level_link_fuzz" content/Levels/*.json <<'PY'
import base64, pathlib, sys, zlib
for name in sys.argv[2:]:
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(pathlib.Path(name).read_bytes()) + packer.flush()
    link = b"1" + base64.urlsafe_b64encode(packed).rstrip(b"=")
    (pathlib.Path(sys.argv[1]) / pathlib.Path(name).stem).write_bytes(link)
PY
cp content/Scripts/*.play "$corpus/play_script_fuzz/"
printf -- '--level\0007\000--headless\000--frames\00030' >"$corpus/command_line_fuzz/level"
printf -- '--script\000s.play\000--fixed-dt\0000.02\000--size\000720x1280' >"$corpus/command_line_fuzz/script"
printf -- '--record\000taps.play\000--level-file\000l.json\000--data-dir\000d' >"$corpus/command_line_fuzz/record"
printf '\000\007\000\000\000\000\000\000\000' >"$corpus/stored_value_fuzz/integer"
printf '\001\000\000\000\000\000\000\360\177' >"$corpus/stored_value_fuzz/real"
printf '\00242' >"$corpus/stored_value_fuzz/text"

# SDL is never opened; the leak checker would only report what the sanitised process keeps
# until its exit.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
pids=()
for target in "${targets[@]}"; do
  "$build/tests/fuzz/boltfall_$target" "$corpus/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=4096 -max_len=65536 -artifact_prefix="$build/findings/$target-" -print_final_stats=1 \
    >"$build/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; failed=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/${targets[$i]}.log" | grep -o '[0-9]*$' || echo "?")
  echo "${targets[$i]}: $result, $runs executions (log: $build/${targets[$i]}.log)"
done
exit "$failed"
