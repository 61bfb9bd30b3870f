"""Serves the browser build's site folder over HTTP (Python 3 standard library only).

Usage: serve.py FOLDER HOST PORT

Plain static files with the types a browser needs for them (application/wasm for the program,
the manifest's type), and "no-cache" so that a rebuilt site is fetched again (the service
worker keeps the offline copy). Only files inside FOLDER are served: the standard handler
refuses paths that climb out of it. Port 0 picks a free port; the first line printed is
"serving http://HOST:PORT/" once the socket listens.
"""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        sys.stderr.write("serve: %s\n" % (format % args))


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: serve.py FOLDER HOST PORT")
    folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer((host, port), handler) as server:
        bound_host, bound_port = server.server_address[:2]
        print(f"serving http://{bound_host}:{bound_port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
