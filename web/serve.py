#!/usr/bin/python3
"""Serves the site folder on 127.0.0.1 as a well-set static host would: the
precompressed copy the browser accepts (.br, else .gz, else the file itself), the
right type for each file, files named by their content's hash kept for a year, and
the page, its service worker and manifest asked for again at each visit (answered
"not modified" when they did not change).

    serve.py [--port N] SITE
"""
import argparse
import email.utils
import functools
import hashlib
import http.server
import os
import re
import sys
import threading
import time

TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".js": "text/javascript",
         ".data": "application/octet-stream", ".pack": "application/octet-stream", ".json": "application/json",
         ".html": "text/html; charset=utf-8", ".txt": "text/plain; charset=utf-8", ".png": "image/png"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


def cache_control(path):
    if HASHED.search(path):
        return "public, max-age=31536000, immutable"
    return "no-cache"


class Link:
    """One network link between the host and the phone, shared by every answer the
    host sends (the page's requests and the service worker's alike): each answer waits
    one round trip before its first byte, and the bytes of all answers go down one
    pipe of the link's speed, a slice at a time, in the order they were sent."""

    SLICE = 16 * 1024

    def __init__(self, mbps, rtt_ms):
        self.bytes_per_s = mbps * 1e6 / 8
        self.rtt = rtt_ms / 1000
        self.free_at = 0.0  # when the pipe has sent everything queued so far
        self.lock = threading.Lock()

    def round_trip(self):
        time.sleep(self.rtt)

    def send(self, out, data):
        for at in range(0, len(data), self.SLICE):
            part = data[at:at + self.SLICE]
            with self.lock:
                start = max(time.monotonic(), self.free_at)
                self.free_at = start + len(part) / self.bytes_per_s
                done = self.free_at
            time.sleep(max(0.0, done - time.monotonic()))
            out.write(part)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    # Called with each request's path, the file sent and whether only "not modified"
    # went back (tests and the benchmark count what crossed).
    on_request = None
    # A Link to shape what is sent as a phone's network would, or None for loopback speed.
    link = None

    def log_message(self, fmt, *args):
        if os.environ.get("DELVERDOM_SERVE_LOG"):
            super().log_message(fmt, *args)

    def send_head(self):
        if self.link:
            self.link.round_trip()
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                self.send_response(301)
                self.send_header("Location", self.path.split("?")[0] + "/")
                self.end_headers()
                return None
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        accepted = self.headers.get("Accept-Encoding", "")
        sent, encoding = path, None
        for enc, ext in (("br", ".br"), ("gzip", ".gz")):
            if re.search(rf"\b{enc}\b", accepted) and os.path.isfile(path + ext):
                sent, encoding = path + ext, enc
                break
        st = os.stat(sent)
        etag = '"' + hashlib.sha1(f"{sent}:{st.st_size}:{st.st_mtime_ns}".encode()).hexdigest()[:20] + '"'
        unchanged = etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]
        if self.on_request:
            self.on_request(self.path, sent, unchanged)
            if not os.path.isfile(sent):  # taken away while the request waited (a new version went up)
                self.send_error(404, "File not found")
                return None
        if unchanged:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", cache_control(path))
            self.end_headers()
            return None
        f = open(sent, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(st.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
        self.send_header("ETag", etag)
        self.send_header("Cache-Control", cache_control(path))
        self.end_headers()
        return f

    def copyfile(self, source, outputfile):
        if not self.link:
            return super().copyfile(source, outputfile)
        self.link.send(outputfile, source.read())


def make_server(site, port, handler_class=None):
    handler = functools.partial(handler_class or Handler, directory=site)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("site")
    a = ap.parse_args()
    try:
        server = make_server(a.site, a.port)
    except OSError as e:
        sys.exit(f"serve: cannot listen on 127.0.0.1:{a.port}: {e.strerror}; try --port with another number")
    print(f"serving {a.site} on http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
