#!/usr/bin/env bash
# The screenshot gallery of docs/gallery: every picture is a frame the game itself draws with
# --screenshot, from scripted input (--input) on a save made for the shot. Run it after a change
# to the look: tools/gallery/make_gallery.sh [build dir] (default: build).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
moped="${1:-$root/build}/app/moped"
out="$root/docs/gallery"
[ -x "$moped" ] || { echo "gallery: no game program at $moped (build first)" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "gallery: needs sqlite3 (scripts/setup.sh)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rm -f "$out"/*.png

# shot NAME FRAMES SAVE [more game options]: one picture; FRAMES "shown" takes it once the
# scene has loaded (the game's own wait for its loading overlay to leave).
shot() {
  local name="$1" frames="$2" save="$3" length=()
  shift 3
  [ "$frames" = shown ] || length=(--frames "$frames")
  "$moped" --screenshot "$out/$name.png" "${length[@]}" --save "$save" "$@" >"$work/$name.log" 2>&1 ||
    { echo "gallery: $name failed:" >&2; tail -5 "$work/$name.log" >&2; exit 1; }
  echo "gallery: $name"
}
# input NAME JSON-EVENTS: a timeline file for --input.
input() {
  printf '{"events": [%s]}\n' "$2" >"$work/$1.json"
  echo "$work/$1.json"
}
# fresh NAME: an empty save folder; played NAME: a save whose garage has been started once (the
# first start writes the moped's statistics a ride needs).
fresh() { mkdir -p "$work/$1"; echo "$work/$1"; }
played() {
  local dir
  dir="$(fresh "$1")"
  "$moped" --headless --frames 120 --save "$dir" >/dev/null 2>&1
  echo "$dir"
}
setkey() {  # SAVE KEY VALUE: an integer key of the save
  sqlite3 "$1/prefs.sqlite" "update prefs set value=$3 where key='$2'; insert into prefs(key, value) select '$2', $3 where changes() = 0;"
}

into_ride='{"t": 2.0, "click": "gotoplay"}, {"t": 2.3, "click": "launch311311"}'

shot garage-first-start shown "$(fresh first)"
shot moped-list 200 "$(played list)" --input "$(input list '{"t": 1.5, "click": "alamenu0"}')"
shot ride-start 420 "$(fresh ride)" --input "$(input ride "$into_ride")"
# A rider past the first ride's notes: gas under the right thumb, the lean button and the
# steering stick pulled back lift the front wheel.
ridden() {
  local dir
  dir="$(played "$1")"
  setkey "$dir" controlinfo 1
  echo "$dir"
}
wheelie="$into_ride,
  {\"t\": 5.5, \"touch\": \"down\", \"id\": 0, \"x\": 440, \"y\": -170},
  {\"t\": 8.0, \"touch\": \"down\", \"id\": 1, \"x\": 250, \"y\": -270},
  {\"t\": 8.0, \"touch\": \"down\", \"id\": 2, \"x\": -440, \"y\": -170},
  {\"t\": 8.1, \"touch\": \"move\", \"id\": 2, \"x\": -440, \"y\": -280}"
shot wheelie-popup "${WHEELIE_FRAMES:-660}" "$(ridden wheelie)" --input "$(input wheelie "$wheelie")"
# Held on, the wheelie goes over and the ride ends in its crash summary.
shot crash-summary "${CRASH_FRAMES:-1500}" "$(ridden crash)" --input "$(input crash "$wheelie")"
shot portrait-ride 420 "$(fresh portrait)" --size 720x1280 --input "$(input portrait "$into_ride")"
shot portrait-garage shown "$(fresh portraitg)" --size 720x1280
shot tablet-ride 420 "$(fresh tablet)" --size 1024x768 --input "$(input tablet "$into_ride")"

levels="$(played levels)"
for level in 0 1 2 3; do
  setkey "$levels" shadow2 "$level"
  shot "graphics-level-$level" shown "$levels" --scene 1
done

# Every scene but the placeholders of rides still to come (tools/gallery/scene_kinds.py).
scenes="$(played scenes)"
placeholders=()
while read -r s name kind; do
  if [ "$kind" = placeholder ]; then
    placeholders+=("$s")
    continue
  fi
  shot "scene-$(printf %02d "$s")-$name" shown "$scenes" --scene "$s"
done < <(python3 "$root/tools/gallery/scene_kinds.py" "$root/assets/scenes")

python3 "$root/tools/gallery/gallery_page.py" "$out" "${placeholders[@]}"
