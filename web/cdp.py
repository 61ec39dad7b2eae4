"""A small client of Chromium's DevTools protocol: starts Debian's chromium headless in
a fresh profile, sends commands and waits for their answers and for events. The
WebSocket under it is Debian's python3-websocket, which checks the handshake and
answers the browser's pings; the protocol on top is ours."""
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

try:
    import websocket
except ImportError as e:  # pragma: no cover - the set-up installs it
    raise SystemExit("the browser test needs Debian's python3-websocket (apt-get install python3-websocket)") from e


class ProtocolError(Exception):
    pass


class WebSocket:
    """One DevTools connection: text messages out and in, each whole."""

    def __init__(self, url, timeout=60):
        try:
            # The DevTools endpoint refuses a connection that names an origin it was
            # not started to allow; a test client is no web page, so it names none.
            self.conn = websocket.create_connection(url, timeout=timeout, suppress_origin=True,
                                                    enable_multithread=False)
        except (websocket.WebSocketException, OSError) as e:
            raise ProtocolError(f"the browser refused the WebSocket: {e}") from e

    def settimeout(self, seconds):
        self.conn.settimeout(seconds)

    def send(self, text):
        try:
            self.conn.send(text)
        except (websocket.WebSocketConnectionClosedException, OSError) as e:
            raise ProtocolError("the browser closed the connection") from e

    def recv(self):
        """The next text message; pings are answered on the way."""
        try:
            message = self.conn.recv()
        except websocket.WebSocketTimeoutException as e:
            raise socket.timeout(str(e)) from e
        except (websocket.WebSocketConnectionClosedException, ConnectionError) as e:
            raise ProtocolError("the browser closed the connection") from e
        if isinstance(message, bytes):
            message = message.decode()
        if message == "":
            raise ProtocolError("the browser closed the connection")
        return message

    def close(self):
        try:
            self.conn.close()
        except (websocket.WebSocketException, OSError):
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
        self.ws.settimeout(timeout)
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
