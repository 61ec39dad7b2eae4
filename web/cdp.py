"""A small client of Chromium's DevTools protocol over its WebSocket, with nothing
but Python's standard library: starts Debian's chromium headless in a fresh profile,
sends commands and waits for their answers and for events."""
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.request


class ProtocolError(Exception):
    pass


class WebSocket:
    """The client side of RFC 6455, as much of it as the DevTools protocol uses."""

    def __init__(self, url, timeout=60):
        assert url.startswith("ws://")
        host_port, _, path = url[5:].partition("/")
        host, _, port = host_port.partition(":")
        self.sock = socket.create_connection((host, int(port)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ProtocolError("the browser closed the connection during the handshake")
            head += chunk
        head, _, self.buffer = head.partition(b"\r\n\r\n")
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ProtocolError("the browser refused the WebSocket: " + head.split(b"\r\n")[0].decode())

    def send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        n = len(data)
        header = bytes([0x81])
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", n)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.sock.sendall(header + mask + masked)

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ProtocolError("the browser closed the connection")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def recv(self):
        message = b""
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(n)
            opcode = b0 & 0x0F
            if opcode == 8:
                raise ProtocolError("the browser closed the connection")
            if opcode == 9:  # ping: answer, keep reading
                continue
            message += payload
            if b0 & 0x80:
                return message.decode()

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Page:
    """One tab: commands with their answers, and the events seen since."""

    def __init__(self, ws_url):
        self.ws = WebSocket(ws_url)
        self.next_id = 0
        self.events = []

    def send(self, method, params=None, timeout=60, **kw):
        params = dict(params or {}, **kw)
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        self.ws.sock.settimeout(timeout)
        while True:
            try:
                msg = json.loads(self.ws.recv())
            except socket.timeout:
                raise ProtocolError(f"{method}: no answer from the browser in {timeout} s")
            if msg.get("id") == my_id:
                if "error" in msg:
                    raise ProtocolError(f"{method}: {msg['error'].get('message')}")
                return msg.get("result", {})
            if "method" in msg:
                self.events.append(msg)

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression; a Promise is waited for."""
        r = self.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True, "returnByValue": True,
                                           "timeout": timeout * 1000}, timeout=timeout + 5)
        if "exceptionDetails" in r:
            d = r["exceptionDetails"]
            text = d.get("exception", {}).get("description") or d.get("text")
            raise ProtocolError(f"in the page: {text}")
        return r.get("result", {}).get("value")

    def wait_for(self, expression, timeout=60, what=None):
        end = time.time() + timeout
        while time.time() < end:
            if self.evaluate(expression, timeout=30):
                return
            time.sleep(0.1)
        raise ProtocolError(f"waited {timeout} s for {what or expression}")

    def close(self):
        self.ws.close()


class Chromium:
    """Debian's chromium, headless, in a fresh profile that is removed afterwards."""

    FLAGS = ["--headless=new", "--disable-gpu", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
             "--disable-quic", "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--disable-extensions", "--mute-audio",
             "--remote-debugging-port=0"]

    def __init__(self, profile=None, attempts=3, log=print, extra_flags=()):
        self.extra_flags = list(extra_flags)
        self.binary = shutil.which("chromium") or shutil.which("chromium-browser")
        if not self.binary:
            raise ProtocolError("Debian's chromium is not installed (apt-get install chromium)")
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="delverdom-chromium-")
        last = None
        for attempt in range(attempts):
            try:
                self._start()
                return
            except ProtocolError as e:
                last = e
                self.stop(remove=False)
                log(f"chromium did not start (try {attempt + 1} of {attempts}): {e}")
                time.sleep(2)
        raise ProtocolError(f"chromium would not start: {last}")

    def _start(self):
        flags = list(self.FLAGS) + self.extra_flags + [f"--user-data-dir={self.profile}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.log_file = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.proc = subprocess.Popen([self.binary] + flags + ["about:blank"], stdout=self.log_file,
                                     stderr=subprocess.STDOUT, start_new_session=True)
        end = time.time() + 60
        while time.time() < end:
            if self.proc.poll() is not None:
                raise ProtocolError(f"chromium exited with status {self.proc.returncode}: {self.log_tail()}")
            if os.path.exists(port_file):
                lines = open(port_file).read().split()
                if len(lines) >= 1 and lines[0].isdigit():
                    self.port = int(lines[0])
                    return
            time.sleep(0.1)
        raise ProtocolError("no DevTools port after 60 s: " + self.log_tail())

    def log_tail(self):
        try:
            return open(os.path.join(self.profile, "chromium.log"), errors="replace").read()[-1500:]
        except OSError:
            return ""

    def _json(self, path, method="GET"):
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", method=method)
        with urllib.request.urlopen(req, timeout=30) as r:
            return json.loads(r.read())

    def new_page(self):
        target = self._json("/json/new?about:blank", method="PUT")
        return Page(target["webSocketDebuggerUrl"]), target["id"]

    def kill_page(self, target_id):
        """Ends the tab's renderer at once, as a crash or a swiped-away app would."""
        self._json(f"/json/close/{target_id}")

    def kill(self):
        """Ends the whole browser at once, as a crash or a phone's low memory would:
        no page is told, nothing is written on the way out."""
        proc = getattr(self, "proc", None)
        if proc and proc.poll() is None:
            os.killpg(proc.pid, 9)
            proc.wait(10)
        if getattr(self, "log_file", None):
            self.log_file.close()
            self.log_file = None

    def stop(self, remove=True):
        proc = getattr(self, "proc", None)
        if proc and proc.poll() is None:
            try:
                os.killpg(proc.pid, 15)
                proc.wait(10)
            except (subprocess.TimeoutExpired, ProcessLookupError):
                try:
                    os.killpg(proc.pid, 9)
                except ProcessLookupError:
                    pass
                proc.wait(10)
        if getattr(self, "log_file", None):
            self.log_file.close()
        if remove and self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)
