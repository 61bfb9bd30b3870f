#!/usr/bin/env bash
# Builds the browser version, serves it on 127.0.0.1 and plays it in headless Chromium on a
# phone-sized touch screen (tests/web/play-in-browser.mjs): first start without console
# errors, a flask picked by a real touch, one level of self-play, the level kept across a
# reload. Screenshots go to build/web/test-output/. Exits non-zero on any failure; the server
# is stopped however the script ends.
# Usage: scripts/test-web.sh [--jobs N] [--no-build]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
build=1
while [ $# -gt 0 ]; do
    case "$1" in
        --jobs) jobs="$2"; shift 2 ;;
        --jobs=*) jobs="${1#--jobs=}"; shift ;;
        --no-build) build=0; shift ;;
        *) echo "test-web: unknown option '$1' (takes --jobs N, --no-build)" >&2; exit 2 ;;
    esac
done
web="$root/build/web"
started=$(date +%s)

if [ "$build" -eq 1 ]; then
    bash "$root/scripts/build-web.sh" --jobs "$jobs"
fi
built=$(date +%s)

# The browser and its driver: Debian's Chromium, puppeteer-core from npm.
for pkg in chromium nodejs npm; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        if [ "$pkg" != chromium ] && command -v "$pkg" >/dev/null; then
            continue  # node or npm from another package
        fi
        echo "test-web: installing $pkg"
        sudo_cmd=()
        [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
        export DEBIAN_FRONTEND=noninteractive
        "${sudo_cmd[@]}" apt-get update -qq
        "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$pkg" >/dev/null
    fi
done
driver="$web/node"
mkdir -p "$driver"
if [ ! -d "$driver/node_modules/puppeteer-core" ]; then
    echo "test-web: installing puppeteer-core"
    (cd "$driver" && [ -f package.json ] || echo '{"private": true}' >"$driver/package.json")
    (cd "$driver" && npm install --no-audit --no-fund --loglevel=error puppeteer-core@24 >/dev/null)
fi
# The test runs from beside its driver so that its import finds it.
cp "$root/tests/web/play-in-browser.mjs" "$driver/"

out="$web/test-output"
rm -rf "$out"
mkdir -p "$out"
server_log="$out/server.log"
python3 "$root/tools/web/serve.py" "$web/site" 127.0.0.1 0 >"$out/server.out" 2>"$server_log" &
server=$!
cleanup() {
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
}
trap cleanup EXIT
url=""
for _ in $(seq 1 100); do
    url="$(sed -n 's/^serving //p' "$out/server.out" | head -n 1)"
    [ -n "$url" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$server_log"; echo "test-web: the server stopped" >&2; exit 1; }
    sleep 0.1
done
[ -n "$url" ] || { echo "test-web: the server did not start" >&2; exit 1; }

echo "test-web: playing $url in headless Chromium"
status=0
SPLICE_WEB_SITE="$web/site" node "$driver/play-in-browser.mjs" "$url" "$out" || status=$?
echo "test-web: build $((built - started)) s, browser test $(( $(date +%s) - built )) s"
if [ "$status" -ne 0 ]; then
    echo "test-web: FAILED (screenshots and server log in $out)" >&2
    exit "$status"
fi
echo "test-web: passed (screenshots in $out)"
