#!/usr/bin/env bash
# Memory of screenshot runs (offscreen drawing) at each graphics level: the peak resident size
# after 300 frames and after 3000 frames of the ride of scene 1, and their ratio (goal: at most
# 1.10, memory stays flat). Usage: bench/screenshot_memory.sh [build dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
moped="${1:-$root/build}/app/moped"
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
"$moped" --headless --frames 5 --save "$save" >/dev/null 2>&1
rss() {  # frames -> peak resident KB
  /usr/bin/time -f "%M" "$moped" --screenshot "$save/shot.png" --frames "$1" --scene 1 \
    --save "$save" 2>&1 >/dev/null | tail -1
}
for level in 0 1 2 3; do
  sqlite3 "$save/prefs.sqlite" "update prefs set value=$level where key='shadow2'"
  a=$(rss 300)
  b=$(rss 3000)
  awk -v l="$level" -v a="$a" -v b="$b" \
    'BEGIN { printf "level %d: %d MB at frame 300, %d MB at frame 3000: %.2fx\n", l, a/1024, b/1024, b/a }'
done
