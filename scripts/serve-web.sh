#!/usr/bin/env bash
# Serves the browser build (build/web/site/, made by scripts/build-web.sh) over HTTP.
# Usage: scripts/serve-web.sh [--host HOST] [--port PORT]   (default 127.0.0.1:8080)
# Another device (a phone on the same network) needs --host 0.0.0.0 and this machine's address.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
    case "$1" in
        --host) host="$2"; shift 2 ;;
        --host=*) host="${1#--host=}"; shift ;;
        --port) port="$2"; shift 2 ;;
        --port=*) port="${1#--port=}"; shift ;;
        -h|--help) sed -n 2,4p "$0"; exit 0 ;;
        *) echo "serve-web: unknown option '$1' (takes --host HOST, --port PORT)" >&2; exit 2 ;;
    esac
done
case "$port" in
    ''|*[!0-9]*) echo "serve-web: --port needs a number, not '$port'" >&2; exit 2 ;;
esac
site="$root/build/web/site"
if [ ! -f "$site/index.html" ]; then
    echo "serve-web: no site in $site; build it first: bash scripts/build-web.sh" >&2
    exit 1
fi
exec python3 "$root/tools/web/serve.py" "$site" "$host" "$port"
