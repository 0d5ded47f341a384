#!/usr/bin/env python3
"""Local stand-in for the API server, the discovery storage and the public-IP lookup.

Listens on 127.0.0.1 only and prints "PORT <n>" on standard output once it accepts
connections. Routes:

  GET  /discovery/{us,eu,ca,kr}/cookie.txt   discovery file (made with orv-cookie)
  GET  /ip                                   public-IP lookup (JSON)
  GET  /probe                                reachability page
  POST /api/...                              the API endpoints, signature checked
  GET  /__records                            every request seen so far, as JSON
  POST /__reset                              forget the records, back to the start scenario
  POST /__scenario                           merge a scenario object into the current one

Scenario (JSON object, every key optional):

  {"discovery": {"kr": {"base": "...", "raw": "...", "fault": "...", "delayMs": 0}},
   "publicIp":  [{"body": {"ip": "..."}}, {"fault": "http500"}],
   "probe":     {"fault": "..."},
   "endpoints": {"/api/system/region": {"body": {...}, "fault": "...", "delayMs": 0}}}

A fault is one of "delay" (answer after delayMs), "http500", "notjson", "empty" ({}),
"drop" (close the connection without an answer), "endless" (a body without length that
never ends; the record of the request notes "bytesSent" once the client has gone),
"stall" (headers with the full length and half the body, then silence until the client
goes), "redirect" (302 to the entry's "location", which may name another host or plain
HTTP), "gzipbomb" (a small gzip body with "Content-Encoding: gzip" that inflates to
"inflatedMb" MiB of zeros, default 1024), "headerflood" (a status line, then header
lines that never end), "trickle" (a body announced at "length" bytes, default 1 MiB, sent
one byte every "intervalMs", default 50), "html" (200 with a captive-portal HTML page),
"echo" (an error envelope whose "msg" repeats the request's "_session" header and its
"password" form field), "echoencoded" (a text page that repeats them percent-encoded and
JSON-escaped, every character), "chunks" (a chunked body of one-byte chunks without end),
"headerline" (a status line, then one header line that never ends), "lies" (a body without
end that announces "length" bytes, default 16). The record of an endless, stalled,
flooding, trickling, chunked, endless-header or lying answer notes "closedAfterMs", the
time from the request to the client closing the connection. "publicIp" entries are used
in order; the last one repeats. A discovery "raw" text is served as it is instead of a file made
for "base". An "endpoints" entry also makes the server answer a path outside the API.
An "endpoints" entry with "generateLines": n answers with a line list of n servers
(gen_lines.py). "downloads" maps paths to files served by GET (downloads.py).

With --release-keys (a folder with the build's test keys test.pem, second.pem and
other.pem) the update replies ("/api/system/hot_update" of type 1 or 2, and
"/api/system/updateInfo") carry the "signature" of the download their "url" names, made
with tools/sign_release.sh and the key test.pem, unless their data has one already. An
endpoint entry's "sign" changes that: "none" (no signature), "wrong" (a signature of
other bytes), "otherkey" (made with other.pem, which no build trusts), "otherkind" (made
for another kind of file), "second" (made with second.pem, the second pinned test key).
"""

import argparse
import email.parser
import email.policy
import hashlib
import json
import os
import zlib
import select
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import downloads
import gen_lines

ENDPOINTS = [
    "/api/account/login", "/api/account/third_login", "/api/account/visitor_login",
    "/api/account/register", "/api/account/register_active", "/api/account/forget",
    "/api/account/getemailcode", "/api/account/get_info", "/api/system/index",
    "/api/system/region", "/api/system/log", "/api/system/operation",
    "/api/system/push_language", "/api/system/updateInfo", "/api/system/hot_update",
    "/api/server/get_all_v2", "/api/system/feedback", "/api/system/questions",
    "/api/article/list", "/api/system/send_download_link", "/api/system/log_action",
    "/api/server/push_connect_state", "/api/server/push_search_word",
    "/api/server/upload_client_run_log",
]

LOCATIONS = ("us", "eu", "ca", "kr")

DEFAULT_BODIES = {
    "/api/system/region": {"code": 0, "msg": "ok", "data": {"ip": "203.0.113.7", "wl": 0}},
    "/api/system/index": {"code": 0, "msg": "ok", "data": {
        "private_agreement": "/privacy", "service_agreement": "/terms",
        "wap_article_help_list": "/help", "wap_article_notice_list": "/notice",
        "email_verification_switch": "1", "default_mode": "zarn2-udp", "p2p_switch": "0",
        "srv_ports": {"tcp": "3102", "upd": "3101", "wss": "3103", "orv": "5000",
                      "driver": "5000", "kcp": "2000"}}},
    # The run-log upload reports success with code 1.
    "/api/server/upload_client_run_log": {"code": 1, "msg": "ok", "data": {}},
}

DEFAULT_IP = {"ip": "203.0.113.7", "country": "Example", "area": "", "province": "Region",
              "city": "City", "isp": "Example ISP", "cityid": 1}

RECORD_CONTENT_LIMIT = 65536
ENDLESS_CHUNK = b"x" * 65536
ENDLESS_PAUSE = 0.001
# An endless body stops here even if the client never goes away.
ENDLESS_CAP = 1 << 30
# Compressed bodies by inflated size in MiB: slow to make, so made once.
GZIP_BOMBS = {}
GZIP_BOMBS_LOCK = threading.Lock()
# A stalled answer waits this long at most for the client to go away.
STALL_CAP_SECONDS = 120
# The kind of file an update reply announces, by path (and hot-update type).
SIGNED_KINDS = {"/api/system/updateInfo": {None: "package"},
                "/api/system/hot_update": {1: "client", 2: "protocol-engine"}}
OTHER_KIND = {"client": "protocol-engine", "protocol-engine": "client", "package": "client"}
KEY_FILES = {"test": "test.pem", "wrong": "test.pem", "otherkind": "test.pem", "second": "second.pem",
             "otherkey": "other.pem"}
SIGN_TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sign_release.sh")
# Header lines of a flood, sent in batches paced like the endless body.
FLOOD_BATCH = b"".join(b"X-Flood-%05d: %s\r\n" % (i, b"f" * 48) for i in range(1000))


def log(*parts):
    print("standin:", *parts, file=sys.stderr, flush=True)


def signed_string(headers, key):
    """The text the client hashes: sorted non-empty "_" headers, "&"-joined, key appended."""
    pairs = sorted((n, v) for n, v in headers if n and v)
    return b"&".join(n + b"=" + v for n, v in pairs) + key


def parse_multipart(content_type, body):
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    fields = []
    if not message.is_multipart():
        return fields
    for part in message.iter_parts():
        payload = part.get_payload(decode=True) or b""
        field = {"name": part.get_param("name", header="content-disposition") or ""}
        filename = part.get_filename()
        if filename is not None:
            field["filename"] = filename
            field["contentType"] = part.get_content_type()
            field["size"] = len(payload)
        field["value"] = payload[:RECORD_CONTENT_LIMIT].decode("utf-8", "replace")
        fields.append(field)
    return fields


class State:
    def __init__(self, scenario, key, cookie_tool, release_keys=None):
        self.lock = threading.Lock()
        self.release_keys = release_keys
        self.signatures = {}
        self.initial = json.dumps(scenario)
        self.reset_scenario()
        self.key = key
        self.cookie_tool = cookie_tool
        self.records = []
        self.cookies = {}
        self.port = 0

    def reset_scenario(self):
        with self.lock:
            self.scenario = {"discovery": {}, "publicIp": [], "probe": {}, "endpoints": {}}
            self.ip_index = 0
        self.merge(json.loads(self.initial))

    def merge(self, update):
        with self.lock:
            for name, value in update.items():
                if name in ("discovery", "endpoints", "downloads") and isinstance(value, dict):
                    self.scenario.setdefault(name, {}).update(value)
                elif name == "publicIp":
                    self.scenario["publicIp"] = list(value)
                    self.ip_index = 0
                else:
                    self.scenario[name] = value
        self.presign()

    def next_ip_entry(self):
        with self.lock:
            entries = self.scenario.get("publicIp") or []
            if not entries:
                return {"body": DEFAULT_IP}
            entry = entries[min(self.ip_index, len(entries) - 1)]
            self.ip_index += 1
            return entry

    def cookie_for(self, base):
        with self.lock:
            if base in self.cookies:
                return self.cookies[base]
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "cookie.txt")
            env = dict(os.environ, ORV_SIGN_KEY=self.key.decode("utf-8"))
            subprocess.run([self.cookie_tool, "--base", base, "--out", out], check=True, env=env)
            with open(out, "rb") as f:
                text = f.read()
        with self.lock:
            self.cookies[base] = text
        return text


    def sign(self, mode, content, kind):
        """A release signature of `content` as `kind`, by the key `mode` names."""
        if mode == "wrong":
            content += b"not the file"
        if mode == "otherkind":
            kind = OTHER_KIND[kind]
        key = os.path.join(self.release_keys, KEY_FILES[mode])
        cache = (key, hashlib.sha256(content).hexdigest(), kind)
        with self.lock:
            if cache in self.signatures:
                return self.signatures[cache]
        with tempfile.NamedTemporaryFile() as f:
            f.write(content)
            f.flush()
            signature = subprocess.run([SIGN_TOOL, key, f.name, kind], check=True, stdout=subprocess.PIPE,
                                       text=True).stdout.strip()
        with self.lock:
            self.signatures[cache] = signature
        return signature

    def presign(self):
        """Signs what the update replies of the scenario name now: signing takes several
        tool runs, more than a client's short request time-out allows on a busy machine."""
        with self.lock:
            entries = [(p, e) for p, e in self.scenario.get("endpoints", {}).items() if p in SIGNED_KINDS]
        for path, entry in entries:
            self.signed(path, entry, entry.get("body"))

    def signed(self, path, entry, body):
        """`body` with the signature of the file an update reply names, as `entry` asks."""
        mode = entry.get("sign", "test")
        data = body.get("data") if isinstance(body, dict) else None
        if not self.release_keys or mode == "none" or path not in SIGNED_KINDS or not isinstance(data, dict) \
                or "signature" in data or not isinstance(data.get("url"), str):
            return body
        kind = SIGNED_KINDS[path].get(data.get("type") if path.endswith("hot_update") else None)
        download = self.scenario.get("downloads", {}).get(urllib.parse.urlsplit(data["url"].replace(" ", "")).path)
        if kind is None or download is None or mode not in KEY_FILES:
            return body
        body = json.loads(json.dumps(body))
        body["data"]["signature"] = self.sign(mode, downloads.body_of(download), kind)
        return body


class Handler(BaseHTTPRequestHandler):
    server_version = "OrvStandIn/1.0"

    def log_message(self, fmt, *args):
        log(self.address_string(), fmt % args)

    # -- plumbing ---------------------------------------------------------------------
    def reply(self, status, body, content_type="application/json"):
        if isinstance(body, (dict, list)):
            body = json.dumps(body, ensure_ascii=False).encode("utf-8")
        elif isinstance(body, str):
            body = body.encode("utf-8")
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            log("client gone before the answer to", self.path)

    def drop(self):
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def client_gone(self, wait):
        """Waits up to `wait` seconds; true once the client has closed the connection."""
        readable, _, _ = select.select([self.connection], [], [], wait)
        if not readable:
            return False
        try:
            return self.connection.recv(1, socket.MSG_PEEK) == b""
        except OSError:
            return True

    def note_closed(self):
        self.note(closedAfterMs=int((time.monotonic() - self.started) * 1000))

    def until_gone(self, head, chunk):
        """Sends `head`, then `chunk` again and again until the client goes."""
        self.close_connection = True
        try:
            self.wfile.write(head)
            while not self.client_gone(ENDLESS_PAUSE):
                self.wfile.write(chunk)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.note_closed()

    @staticmethod
    def head(status, *headers):
        return b"HTTP/1.1 %d OK\r\n" % status + b"".join(h.encode("latin-1") + b"\r\n" for h in headers)

    def header_flood(self, status):
        self.until_gone(self.head(status), FLOOD_BATCH)

    def trickle(self, status, content_type, length, interval):
        self.close_connection = True
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(length))
            self.end_headers()
            self.wfile.flush()
            for _ in range(length):
                if self.client_gone(interval):
                    break
                self.wfile.write(b"{")
                self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.note_closed()

    def endless(self, status, content_type):
        self.close_connection = True
        sent = 0
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.end_headers()
            while sent < ENDLESS_CAP:
                self.wfile.write(ENDLESS_CHUNK)
                sent += len(ENDLESS_CHUNK)
                # Paced like a fast link: a loopback flood would keep the client's network
                # thread reading for ever, where a real network lets it breathe.
                time.sleep(ENDLESS_PAUSE)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.note(bytesSent=sent)
        self.note_closed()

    def one_byte_chunks(self, status, content_type):
        self.until_gone(self.head(status, "Content-Type: " + content_type, "Transfer-Encoding: chunked", ""),
                        b"1\r\nx\r\n" * 4096)

    def header_line(self, status):
        self.until_gone(self.head(status) + b"X-Endless: ", b"h" * 65536)

    def lies(self, status, content_type, length):
        self.until_gone(self.head(status, "Content-Type: " + content_type, "Content-Length: %d" % length, ""),
                        ENDLESS_CHUNK)

    def stall(self, status, body, content_type):
        self.close_connection = True
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            # Readable means the client closed (or sent more, which nobody here does).
            select.select([self.connection], [], [], STALL_CAP_SECONDS)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.note_closed()

    def gzip_bomb(self, status, content_type, inflated_mb):
        with GZIP_BOMBS_LOCK:
            if inflated_mb not in GZIP_BOMBS:
                packer = zlib.compressobj(9, zlib.DEFLATED, 31)
                zeros = bytes(1 << 20)
                GZIP_BOMBS[inflated_mb] = b"".join(packer.compress(zeros) for _ in range(inflated_mb)) + packer.flush()
            body = GZIP_BOMBS[inflated_mb]
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def apply(self, entry, body, content_type="application/json"):
        """Answers with `body` unless `entry` names a fault."""
        fault = entry.get("fault")
        if entry.get("delayMs"):
            time.sleep(entry["delayMs"] / 1000.0)
        if isinstance(body, (dict, list)):
            body = json.dumps(body, ensure_ascii=False).encode("utf-8")
        elif isinstance(body, str):
            body = body.encode("utf-8")
        if fault == "endless":
            self.endless(entry.get("status", 200), content_type)
        elif fault == "stall":
            self.stall(entry.get("status", 200), body, content_type)
        elif fault == "headerflood":
            self.header_flood(entry.get("status", 200))
        elif fault == "trickle":
            self.trickle(entry.get("status", 200), content_type, entry.get("length", 1 << 20),
                         entry.get("intervalMs", 50) / 1000.0)
        elif fault == "chunks":
            self.one_byte_chunks(entry.get("status", 200), content_type)
        elif fault == "headerline":
            self.header_line(entry.get("status", 200))
        elif fault == "lies":
            self.lies(entry.get("status", 200), content_type, entry.get("length", 16))
        elif fault == "echoencoded":
            form = getattr(self, "current_record", {}).get("form", {})
            secrets = self.headers.get("_session", "") + " " + form.get("password", "")
            encoded = "".join("%%%02X" % b for b in secrets.encode("utf-8"))
            escaped = "".join("\\u%04x" % ord(c) for c in secrets)
            self.reply(200, "<html>rejected: %s or %s</html>" % (encoded, escaped), "text/html")
        elif fault == "html":
            self.reply(200, "<html>captive portal</html>", "text/html")
        elif fault == "echo":
            form = getattr(self, "current_record", {}).get("form", {})
            self.reply(200, {"code": 1, "msg": "session %s rejected for %s" % (
                self.headers.get("_session", ""), form.get("password", ""))})
        elif fault == "gzipbomb":
            self.gzip_bomb(entry.get("status", 200), content_type, entry.get("inflatedMb", 1024))
        elif fault == "redirect":
            self.redirect(entry.get("location", "/"))
        elif fault == "drop":
            self.drop()
        elif fault == "http500":
            self.reply(500, {"code": 500, "msg": "injected failure"})
        elif fault == "notjson":
            self.reply(200, "<html>not json</html>", "text/html")
        elif fault == "empty":
            self.reply(200, {})
        else:
            self.reply(entry.get("status", 200), body, content_type)

    def record(self, **extra):
        self.started = time.monotonic()
        entry = {"method": self.command, "path": self.path,
                 "headers": {n: v for n, v in self.headers.items()}}
        entry.update(extra)
        with self.server.state.lock:
            self.server.state.records.append(entry)
        self.current_record = entry

    def note(self, **extra):
        """Adds to the record of the request being answered."""
        with self.server.state.lock:
            getattr(self, "current_record", {}).update(extra)

    # -- routes -----------------------------------------------------------------------
    def do_GET(self):
        state = self.server.state
        if self.path == "/__records":
            with state.lock:
                records = list(state.records)
            return self.reply(200, records)
        if self.path == "/__health":
            return self.reply(200, {"ok": True})
        self.record()
        parts = self.path.strip("/").split("/")
        if len(parts) == 3 and parts[0] == "discovery" and parts[1] in LOCATIONS \
                and parts[2] == "cookie.txt":
            entry = state.scenario["discovery"].get(parts[1], {})
            if "raw" in entry:
                return self.apply(entry, entry["raw"], "text/plain")
            base = entry.get("base", "http://127.0.0.1:%d" % state.port)
            return self.apply(entry, state.cookie_for(base), "text/plain")
        if self.path == "/ip":
            entry = state.next_ip_entry()
            return self.apply(entry, entry.get("body", DEFAULT_IP))
        if self.path == "/probe":
            return self.apply(state.scenario.get("probe", {}), "<html>reachable</html>", "text/html")
        if self.path in state.scenario.get("downloads", {}):
            return downloads.serve(self, state.scenario["downloads"][self.path])
        self.reply(404, {"code": 404, "msg": "not found"})

    def do_POST(self):
        state = self.server.state
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        if self.path == "/__reset":
            with state.lock:
                state.records.clear()
            state.reset_scenario()
            return self.reply(200, {"ok": True})
        if self.path == "/__scenario":
            try:
                state.merge(json.loads(body or b"{}"))
            except (ValueError, AttributeError) as e:
                return self.reply(400, {"ok": False, "error": str(e)})
            return self.reply(200, {"ok": True})

        signature = self.check_signature()
        content_type = self.headers.get("Content-Type", "")
        extra = {"signature": signature}
        if content_type.startswith("multipart/"):
            try:
                fields = parse_multipart(content_type, body)
            except Exception as e:  # a malformed body is recorded, not fatal
                fields = []
                extra["parseError"] = str(e)
            extra["fields"] = fields
            extra["form"] = {f["name"]: f["value"] for f in fields}
        elif content_type.startswith("application/json"):
            try:
                extra["json"] = json.loads(body or b"null")
            except ValueError:
                extra["body"] = body[:RECORD_CONTENT_LIMIT].decode("utf-8", "replace")
        else:
            extra["body"] = body[:RECORD_CONTENT_LIMIT].decode("utf-8", "replace")
        self.record(**extra)

        if signature != "ok":
            log("403", self.path, "signature", signature)
            return self.reply(403, {"code": 403, "msg": "signature " + signature})
        entry = state.scenario["endpoints"].get(self.path)
        if entry is None and self.path not in ENDPOINTS:
            return self.reply(404, {"code": 404, "msg": "unknown endpoint"})
        entry = entry or {}
        default = DEFAULT_BODIES.get(self.path, {"code": 0, "msg": "ok", "data": {}})
        if "generateLines" in entry:
            default = gen_lines.reply(entry["generateLines"])
        self.apply(entry, state.signed(self.path, entry, entry.get("body", default)))

    def check_signature(self):
        sent = self.headers.get("_sign")
        if not sent:
            return "missing"
        headers = [(n.encode("latin-1"), v.encode("latin-1")) for n, v in self.headers.items()
                   if n.startswith("_") and n != "_sign"]
        expected = hashlib.md5(signed_string(headers, self.server.state.key)).hexdigest()
        return "ok" if sent == expected else "bad"


def find_key(args):
    if args.key:
        return args.key
    if os.environ.get("ORV_SIGN_KEY"):
        return os.environ["ORV_SIGN_KEY"]
    config = os.path.join(os.path.dirname(os.path.abspath(args.cookie_tool)), "OrvConfig.json")
    try:
        with open(config, encoding="utf-8") as f:
            return json.load(f).get("signKey") or ""
    except (OSError, ValueError):
        return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cookie-tool", required=True, help="path of the orv-cookie program")
    parser.add_argument("--key", help="signing key (default: ORV_SIGN_KEY, then signKey of "
                                      "OrvConfig.json beside the cookie tool)")
    parser.add_argument("--scenario", help="scenario JSON file")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file", help="also write the port number to this file")
    parser.add_argument("--release-keys", help="folder of the test keys that update replies are signed with")
    args = parser.parse_args()

    key = find_key(args)
    if not key:
        parser.error("no signing key: pass --key or set ORV_SIGN_KEY")
    scenario = {}
    if args.scenario:
        with open(args.scenario, encoding="utf-8") as f:
            scenario = json.load(f)

    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.state = State(scenario, key.encode("utf-8"), args.cookie_tool, args.release_keys)
    server.state.port = server.server_address[1]
    if args.port_file:
        with open(args.port_file, "w", encoding="utf-8") as f:
            f.write("%d\n" % server.state.port)
    print("PORT %d" % server.state.port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
