#!/usr/bin/env python3
"""Serves a built site over http on 127.0.0.1 only: serve.py DIR PORT (0: any free port).

Prints the address on its first line of output. What any static host of the
site needs (this server does each):
- a file that has a precompressed copy beside it (NAME.br, NAME.gz) is sent
  as that copy with "Content-Encoding: br" (or gzip) when the browser's
  Accept-Encoding takes it, with the original's Content-Type and
  "Vary: Accept-Encoding";
- .wasm as application/wasm (browsers compile it while it downloads);
- index.html, sw.js, the manifest and the icons with "Cache-Control:
  no-cache" (asked again each time, so a new build is seen), and the files
  whose names hold a hash of their bytes (NAME.0123456789ab.EXT) with
  "Cache-Control: public, max-age=31536000, immutable"."""
import functools
import http.server
import os
import re
import sys

HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".pack": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".play": "text/plain; charset=utf-8"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/") or not os.path.isfile(index):
                return super().send_head()
            path = index
        if not os.path.isfile(path):
            return super().send_head()
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        sent, encoding = path, None
        for enc, ext in (("br", ".br"), ("gzip", ".gz")):
            if enc in accepted and os.path.isfile(path + ext):
                sent, encoding = path + ext, enc
                break
        try:
            f = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if os.path.isfile(path + ".br") or os.path.isfile(path + ".gz"):
            self.send_header("Vary", "Accept-Encoding")
        if HASHED.search(os.path.basename(path)):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f

    def log_message(self, *args):
        pass  # quiet: the page's console says what matters


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that stops a download (a new page, a test's cut line)
        # is no error of the server's.
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: serve.py DIR PORT")
    handler = functools.partial(Handler, directory=sys.argv[1])
    server = Server(("127.0.0.1", int(sys.argv[2])), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
