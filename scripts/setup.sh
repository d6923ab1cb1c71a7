#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core fonts-material-design-icons-iconfont
  libopenal-dev libcurl4-openssl-dev libsqlite3-dev sqlite3 nlohmann-json3-dev
  libgl1-mesa-dri libegl-mesa0 libegl1 xvfb xauth
  libcpp-httplib-dev libssl-dev openssl redis-server libhiredis-dev
  clang libclang-rt-14-dev
  librecast-dev
  libenet-dev
  python3-aiosmtpd
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
    echo "setup: run this script as root (or install them with your package manager)." >&2
    exit 1
  fi
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
