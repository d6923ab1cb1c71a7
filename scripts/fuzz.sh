#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ (or $FUZZ_BUILD_DIR) and
# runs each for a while, all at once; fails when any target finds a crash, a hang or undefined
# behaviour (the input that did it is kept in build-fuzz/artifacts/).
#
#   scripts/fuzz.sh                    every target for 300 seconds
#   scripts/fuzz.sh -t 20              every target for 20 seconds (what CI runs)
#   scripts/fuzz.sh -t 600 scene_file  one target for ten minutes
#
# Each target's corpus grows in build-fuzz/corpus/<target> from run to run; it starts from the
# folders named on the target's "// seeds:" line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds=300
while getopts "t:" opt; do
  case "$opt" in
    t) seconds="$OPTARG" ;;
    *) echo "usage: $0 [-t SECONDS] [TARGET...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (scripts/setup.sh installs it); nothing fuzzed" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DGAME_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_targets --parallel "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/fuzz/targets/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

# The store target starts from a real save file.
mkdir -p "$build/seeds/prefs_file"
python3 - "$build/seeds/prefs_file/store.sqlite" <<'PY'
import os, sqlite3, sys
path = sys.argv[1]
if os.path.exists(path):
    os.remove(path)
db = sqlite3.connect(path)
db.executescript("""
PRAGMA journal_mode=WAL;
CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
PRAGMA application_id=1299148901;
PRAGMA user_version=1;
""")
db.executemany("INSERT INTO prefs VALUES(?, ?)",
               [("coins", 1200), ("myname", "Zireze42"), ("myrecord", 31.5), ("mopo", 3)])
db.commit()
db.close()
PY

mkdir -p "$build/artifacts" "$build/logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
pids=()
for t in "${targets[@]}"; do
  src="$root/fuzz/targets/$t.cpp"
  if [ ! -f "$src" ]; then echo "fuzz: no target $t" >&2; exit 2; fi
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  seeds=()
  for dir in $(sed -n 's|^// seeds:||p' "$src"); do
    [ -d "$root/$dir" ] && seeds+=("$root/$dir")
  done
  [ -d "$build/seeds/$t" ] && seeds+=("$build/seeds/$t")
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" \
    "$corpus" "${seeds[@]}" >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
printf '%-16s %12s %8s  %s\n' target executions seconds result
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  status=0
  wait "${pids[$i]}" || status=$?
  log="$build/logs/$t.log"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  took="$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)"
  if [ "$status" -eq 0 ]; then
    result=ok
  else
    result="FAILED (status $status, see $log)"
    failed=1
  fi
  printf '%-16s %12s %8s  %s\n' "$t" "${runs:-?}" "${took:-?}" "$result"
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: a target failed; the inputs that did it are in $build/artifacts/" >&2
  grep -h -A3 -E "ERROR: |runtime error|fuzz: " "$build"/logs/*.log | head -40 >&2 || true
fi
exit "$failed"
