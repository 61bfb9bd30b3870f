#!/usr/bin/env bash
# Builds the browser version into build/web/site/: installs what it needs (Debian's emscripten
# and the header-only libraries), builds SDL2 and Bullet for WebAssembly once (cached under
# build/web/libs/), compiles the game with emscripten, packs content/ into the page's content
# package and puts the page, its service worker, manifest and icons beside it.
# Usage: scripts/build-web.sh [--jobs N]   (default: every core)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
while [ $# -gt 0 ]; do
    case "$1" in
        --jobs) jobs="$2"; shift 2 ;;
        --jobs=*) jobs="${1#--jobs=}"; shift ;;
        *) echo "build-web: unknown option '$1' (takes --jobs N)" >&2; exit 2 ;;
    esac
done
web="$root/build/web"
site="$web/site"
started=$(date +%s)

packages=(emscripten binaryen cmake make python3 gzip dpkg-dev
          libglm-dev nlohmann-json3-dev libfmt-dev libstb-dev libgl-dev fonts-dejavu-core)
missing=()
for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "build-web: installing ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Debian's emscripten runs its JavaScript tools with node and needs its modules from here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

bash "$root/scripts/web/build-libs.sh" "$jobs"

# Copies of the header-only libraries: /usr/include itself never reaches emcc.
include="$web/include"
if [ ! -f "$include/.done" ]; then
    rm -rf "$include"
    mkdir -p "$include"
    cp -r /usr/include/glm /usr/include/nlohmann /usr/include/fmt /usr/include/stb "$include/"
    # The GL types and constants the renderer names (entry points are loaded at run time).
    mkdir -p "$include/GL" "$include/KHR"
    cp /usr/include/GL/glcorearb.h "$include/GL/"
    cp /usr/include/KHR/khrplatform.h "$include/KHR/"
    touch "$include/.done"
fi

echo "build-web: the game for wasm"
emcmake cmake -S "$root" -B "$web/game" -DCMAKE_BUILD_TYPE=Release \
    -DSPLICE_WEB_LIBS="$web/libs" -DSPLICE_WEB_INCLUDE="$include" >"$web/game-configure.log" 2>&1 \
    || { tail -n 40 "$web/game-configure.log"; exit 1; }
if ! cmake --build "$web/game" -j"$jobs" >"$web/game-build.log" 2>&1; then
    grep -E "error|warning" "$web/game-build.log" | head -n 60
    echo "build-web: the game did not build (all of it in $web/game-build.log)" >&2
    exit 1
fi
[ -f "$web/game/splice-sprint.wasm" ] || { echo "build-web: no splice-sprint.wasm" >&2; exit 1; }

echo "build-web: the site"
rm -rf "$site"
mkdir -p "$site/icons"
cp "$web/game/splice-sprint.js" "$web/game/splice-sprint.wasm" "$site/"
cp "$root/web/page/index.html" "$root/web/page/page.js" "$root/web/page/manifest.webmanifest" \
    "$site/"
# The content package, preloaded under the path the game reads (/content); the interface's
# font is the bundled content/fonts/Comfortaa-Bold.ttf, packed with the rest.
[ -f "$root/content/fonts/Comfortaa-Bold.ttf" ] ||
    { echo "build-web: content/fonts/Comfortaa-Bold.ttf is missing" >&2; exit 1; }
(cd "$site" && python3 /usr/share/emscripten/tools/file_packager.py content.data \
    --preload "$root/content@/content" \
    --js-output=content.js 2>&1 | grep -v "FORCE_FILESYSTEM" || true)
python3 "$root/tools/web/make_icons.py" "$site/icons"
build_id="$(cat "$site/splice-sprint.wasm" "$site/splice-sprint.js" "$site/content.data" \
    "$site/index.html" "$site/page.js" | sha256sum | cut -c1-16)"
sed "s/@BUILD_ID@/$build_id/" "$root/web/page/sw.js" >"$site/sw.js"

echo "build-web: site in $site (build $build_id), $(( $(date +%s) - started )) s"
total_raw=0
total_gzip=0
for file in splice-sprint.wasm splice-sprint.js content.data content.js; do
    raw=$(stat -c %s "$site/$file")
    zipped=$(gzip -9 -c "$site/$file" | wc -c)
    total_raw=$((total_raw + raw))
    total_gzip=$((total_gzip + zipped))
    printf '  %-20s %9d bytes, %9d gzip\n' "$file" "$raw" "$zipped"
done
printf '  %-20s %9d bytes, %9d gzip\n' "download" "$total_raw" "$total_gzip"
