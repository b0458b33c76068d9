#!/usr/bin/env python3
"""Serves a folder over http on 127.0.0.1 only: serve.py DIR PORT (0: any free port).

Prints the address on its first line of output."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass  # quiet: the page's console says what matters


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: serve.py DIR PORT")
    handler = functools.partial(Handler, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
