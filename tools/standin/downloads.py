"""File downloads of the stand-in: GET of a path listed under "downloads" in the scenario.

  {"downloads": {"/files/ORVTemp": {"bodyBase64": "...", "status": 200, "fault": "..."}}}

"bodyBase64" is the file (default: 64 KiB of a fixed pattern); "status" the HTTP status
(with a non-2xx status the body is served as an error page would be). Faults: those of
the API endpoints, and "dropmid" (announce the full length, send half, close). With
"encoding": "gzip" the file is sent compressed, with "Content-Encoding: gzip" (whole, or
half of it with "dropmid"). With "tamper": true the last byte served differs from the
file's (the stand-in's signatures are made over the file as "bodyBase64" gives it).
"""

import base64
import gzip
import socket
import time

DEFAULT_BODY = bytes(range(256)) * 256


def body_of(entry):
    if "bodyBase64" in entry:
        return base64.b64decode(entry["bodyBase64"])
    return DEFAULT_BODY


def serve(handler, entry):
    body = body_of(entry)
    if entry.get("tamper") and body:
        body = body[:-1] + bytes([body[-1] ^ 1])
    fault = entry.get("fault")
    compressed = entry.get("encoding") == "gzip"
    if fault not in (None, "dropmid") or (fault is None and not compressed):
        return handler.apply(entry, body, "application/octet-stream")
    if compressed:
        body = gzip.compress(body)
    if entry.get("delayMs"):
        time.sleep(entry["delayMs"] / 1000.0)
    handler.send_response(entry.get("status", 200))
    handler.send_header("Content-Type", "application/octet-stream")
    if compressed:
        handler.send_header("Content-Encoding", "gzip")
    handler.send_header("Content-Length", str(len(body)))
    handler.end_headers()
    if fault is None:
        handler.wfile.write(body)
        return
    handler.wfile.write(body[: len(body) // 2])
    handler.wfile.flush()
    handler.close_connection = True
    try:
        handler.connection.shutdown(socket.SHUT_RDWR)
    except OSError:
        pass
