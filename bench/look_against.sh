#!/usr/bin/env bash
# The look's budgets, measured in one run against a build of an older main:
#   bench/look_against.sh OLD_COMMIT [NEW_BUILD_DIR]   (default: build)
# - draw calls of the busiest scene: at most 150 at graphics level 0 and 400 at level 3;
# - a frame's CPU with the null renderer: the busiest scene's whole frame (look_bench) at most
#   1.5 times the old render_bench frame of the same level;
# - the garage-to-ride switch (look_bench BM_GarageToRide) at most 3 times the old one.
# The old tree is exported from git (not a worktree) into $LOOK_OLD_DIR (default
# /tmp/look_old_<commit>) and built once; each run gives it today's bench/look_bench.cpp and
# brings its two benchmarks up to date. Old and new programs then run in turns, $LOOK_ROUNDS rounds (default 2),
# so a busy machine weighs on both alike; the figures are the medians.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
old="${1:?usage: bench/look_against.sh OLD_COMMIT [NEW_BUILD_DIR]}"
new="${2:-$root/build}/bench"
rounds="${LOOK_ROUNDS:-2}"
short="$(git -C "$root" rev-parse --short "$old")"
dir="${LOOK_OLD_DIR:-/tmp/look_old_$short}"
for b in look_bench render_bench; do
  [ -x "$new/$b" ] || { echo "look_against: no $new/$b (build with GAME_BENCH on)" >&2; exit 1; }
done

if [ ! -f "$dir/build/build.ninja" ]; then
  echo "look_against: exporting $short to $dir" >&2
  mkdir -p "$dir"
  git -C "$root" archive "$short" | tar -x -C "$dir"
  launch=()
  command -v ccache >/dev/null && launch=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$dir" -B "$dir/build" -G Ninja "${launch[@]}" >"$dir/configure.log"
fi
cmp -s "$root/bench/look_bench.cpp" "$dir/bench/look_bench.cpp" ||
  cp "$root/bench/look_bench.cpp" "$dir/bench/look_bench.cpp"
echo "look_against: building $short's benchmarks in $dir" >&2
cmake --build "$dir/build" -j5 --target look_bench render_bench >"$dir/build.log"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for ((r = 1; r <= rounds; r++)); do
  for side in old new; do
    bin="$new"
    [ "$side" = old ] && bin="$dir/build/bench"
    echo "look_against: round $r, $side" >&2
    for b in render look; do
      "$bin/${b}_bench" --benchmark_out="$out/$side-$b-$r.json" --benchmark_out_format=json \
        >/dev/null 2>&1
    done
  done
done

python3 - "$out" "$short" <<'EOF'
import glob, json, statistics, sys
out, short = sys.argv[1], sys.argv[2]

def runs(side, kind):
    got = {}
    for f in sorted(glob.glob("%s/%s-%s-*.json" % (out, side, kind))):
        for b in json.load(open(f))["benchmarks"]:
            got.setdefault(b["name"], []).append(b)
    return got

def cpu_us(rows):
    unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3}
    return statistics.median(b["cpu_time"] * unit[b["time_unit"]] for b in rows)

old_render, new_render = runs("old", "render"), runs("new", "render")
old_look, new_look = runs("old", "look"), runs("new", "look")
print("| figure | old (%s) | now | goal | met? |" % short)
print("|---|---|---|---|---|")
for level, budget in ((0, 150), (3, 400)):
    scenes = {n: r for n, r in new_look.items()
              if n.startswith("BM_SceneFrame/") and n.endswith("/%d" % level)}
    calls = {n: max(b["drawCalls"] for b in r) for n, r in scenes.items()}
    busiest = max(calls, key=calls.get)
    old_calls = max((max(b["drawCalls"] for b in r) for n, r in old_look.items()
                     if n.startswith("BM_SceneFrame/") and n.endswith("/%d" % level)), default=0)
    print("| draw calls, busiest scene, level %d | %d | %d (%s) | at most %d | %s |" % (
        level, old_calls, calls[busiest], scenes[busiest][0].get("label", busiest), budget,
        "yes" if calls[busiest] <= budget else "no"))
    frame = {n: cpu_us(r) for n, r in scenes.items()}
    dearest = max(frame, key=frame.get)
    ref = cpu_us(old_render["BM_Frame/%d" % level])
    print("| frame CPU, dearest scene, level %d (µs) | render_bench %.0f | %.0f (%s): %.2fx | at most 1.5x | %s |" % (
        level, ref, frame[dearest], scenes[dearest][0].get("label", dearest), frame[dearest] / ref,
        "yes" if frame[dearest] <= 1.5 * ref else "no"))
    main = "BM_SceneFrame/1/%d" % level
    if main in old_look and main in new_look:
        o, n = cpu_us(old_look[main]), cpu_us(new_look[main])
        print("| frame CPU, main ride, level %d (µs) | %.0f | %.0f: %.2fx | (same benchmark) | |" % (level, o, n, n / o))
    o, n = cpu_us(old_render["BM_Frame/%d" % level]), cpu_us(new_render["BM_Frame/%d" % level])
    print("| render_bench frame, level %d (µs) | %.0f | %.0f: %.2fx | (same scene) | |" % (level, o, n, n / o))
for name in sorted(n for n in new_look if n.startswith("BM_SceneFrameWithoutScreen")):
    full = name.replace("WithoutScreen", "")
    if full not in new_look:
        continue
    level = name.split("/")[2]
    bare, whole = cpu_us(new_look[name]), cpu_us(new_look[full])
    was = "%.0f of %.0f" % (cpu_us(old_look[name]), cpu_us(old_look[full])) \
        if name in old_look and full in old_look else ""
    print("| frame CPU without the screen's widgets, %s, level %s (µs) | %s | %.0f of %.0f | | |" % (
        new_look[name][0].get("label", name), level, was, bare, whole))
for name in sorted(n for n in new_look if n.startswith("BM_GarageToRide")):
    if name not in old_look:
        continue
    o, n = cpu_us(old_look[name]) / 1e3, cpu_us(new_look[name]) / 1e3
    level = name.split("/")[1]
    print("| garage-to-ride switch, level %s (ms) | %.2f | %.2f: %.2fx | at most 3x | %s |" % (
        level, o, n, n / o, "yes" if n <= 3 * o else "no"))
EOF
