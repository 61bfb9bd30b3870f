#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent and quiet when everything is present; refreshes the package lists
# only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  clang clang-format libclang-rt-14-dev
  libsdl2-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev nlohmann-json3-dev libfmt-dev libstb-dev fonts-dejavu-core
  libimgui-dev libbullet-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: done"
