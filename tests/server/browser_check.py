#!/usr/bin/env python3
"""The menu pages in a real browser: Debian's chromium, headless, driven over
its DevTools pipe (no driver from outside Debian). Publishes the demo
canteen's three kinds with vedorin-cli to a vedorin-server started here on
the loopback, then checks that the organisation's page at 390 px and the
board at 1920x1080 have no sideways overflow and show the dish names.

browser_check.py SERVER CLI [SCREENSHOT_DIR]
"""
import base64
import fcntl
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

SERVER, CLI = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
SHOTS = sys.argv[3] if len(sys.argv) > 3 else None
DAY = "05.03.2025"
KINDS = ["Завтрак", "Обед", "Полдник"]
PASSWORD = "демо-пароль"


def fail(text):
    print("FAIL:", text)
    sys.exit(1)


class Browser:
    """chromium --remote-debugging-pipe: JSON messages ended by NUL on fds 3 and 4."""

    def __init__(self, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()

        def fds():
            # Out of the way first: either end may already be fd 3 or 4.
            r = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10)
            w = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)
            os.dup2(r, 3)
            os.dup2(w, 4)

        self.process = subprocess.Popen(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--hide-scrollbars", "--remote-debugging-pipe", "--user-data-dir=" + profile, "about:blank"],
            close_fds=False, preexec_fn=fds,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self.receive()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    fail(method + ": " + str(reply["error"]))
                return reply.get("result", {})
            self.events.append(reply)

    def receive(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                fail("the browser ended")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def wait_event(self, method, session):
        while True:
            for e in self.events:
                if e.get("method") == method and e.get("sessionId") == session:
                    self.events.remove(e)
                    return e
            self.events.append(self.receive())

    def open(self, url, width, height, mobile):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.send("Page.enable", session=session)
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile}, session)
        self.send("Page.navigate", {"url": url}, session)
        self.wait_event("Page.loadEventFired", session)
        return session

    def evaluate(self, session, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True}, session)
        return result["result"]["value"]

    def screenshot(self, session, path):
        data = self.send("Page.captureScreenshot", {"format": "png"}, session)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        self.process.kill()
        self.process.wait()


def start_server(folder):
    database = os.path.join(folder, "server.sqlite")
    subprocess.run([SERVER, "--database", database, "account", "add", "cook", "--organisation", "school1",
                    "--title", "МБОУ «Средняя школа № 1»"], input=PASSWORD + "\n", text=True, check=True,
                   capture_output=True)
    server = subprocess.Popen([SERVER, "--database", database, "--listen", "127.0.0.1:0", "--http", "127.0.0.1:0"],
                              stderr=subprocess.PIPE, text=True)
    ports = {}
    while len(ports) < 2:
        line = server.stderr.readline()
        if not line:
            fail("the server did not start")
        found = re.search(r"(protocol|pages) listening on 127\.0\.0\.1:(\d+)", line)
        if found:
            ports[found.group(1)] = int(found.group(2))
    return server, ports


def publish_demo(folder, port):
    canteen = os.path.join(folder, "canteen")
    os.mkdir(canteen)
    for args in (["demo", "."], ["--yes", "day", "create", DAY]):
        subprocess.run([CLI] + args, cwd=canteen, check=True, capture_output=True)
    with sqlite3.connect(os.path.join(canteen, "base", DAY, "data.bcs")) as db:
        for row, value in ((2, "1"), (3, "127.0.0.1"), (4, str(port)), (5, "cook")):
            db.execute('UPDATE Setting SET set_1 = ? WHERE id = ?', (value, row))
    env = dict(os.environ, VEDORIN_SERVER_PASSWORD=PASSWORD)
    dishes = []
    for kind in KINDS:
        subprocess.run([CLI, "--yes", "publish", "--day", DAY, "--kind", kind], cwd=canteen, env=env, check=True,
                       capture_output=True)
    with sqlite3.connect(os.path.join(canteen, "base", DAY, "data.bcs")) as db:
        for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 'BS_R_%'"):
            dishes += [name for (name,) in db.execute('SELECT "Название" FROM "%s" WHERE "Выбор" = \'1\''
                                                      % table.replace('"', '""'))]
    return dishes


def check(browser, url, width, height, mobile, dishes, shot):
    session = browser.open(url, width, height, mobile)
    metrics = browser.evaluate(session, "JSON.stringify({scroll: document.documentElement.scrollWidth, "
                                        "client: document.documentElement.clientWidth, "
                                        "scrollHeight: document.documentElement.scrollHeight, "
                                        "text: document.body.textContent})")
    m = json.loads(metrics)
    if m["scroll"] > m["client"] or m["client"] != width:
        fail("%s scrolls sideways at %d px: %d wide" % (url, width, m["scroll"]))
    missing = [d for d in dishes if d not in m["text"]]
    if missing:
        fail("%s misses %s" % (url, missing))
    if SHOTS:
        browser.screenshot(session, os.path.join(SHOTS, shot))
    return m


def main():
    folder = tempfile.mkdtemp(prefix="vedorin-browser-")
    server = browser = None
    try:
        server, ports = start_server(folder)
        dishes = publish_demo(folder, ports["protocol"])
        if not dishes:
            fail("the demo day has no chosen dishes")
        base = "http://127.0.0.1:%d/o/school1/" % ports["pages"]
        browser = Browser(os.path.join(folder, "profile"))
        check(browser, base + "?date=2025-03-05", 390, 844, True, dishes, "server-phone.png")
        board = check(browser, base + "board?date=2025-03-05", 1920, 1080, False, dishes, "server-board.png")
        if board["scrollHeight"] > 1080:
            fail("the board scrolls down: %d px high" % board["scrollHeight"])
        print("ok: %d dishes on the page at 390 px and on the board at 1920x1080" % len(dishes))
    finally:
        if browser:
            browser.close()
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(folder, ignore_errors=True)


main()
