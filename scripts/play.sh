#!/usr/bin/env bash
# Sets the machine up, builds and starts the game. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" -DGAME_BENCH=OFF
exec "${BUILD_DIR:-$root/build}/app/moped" "$@"
