#!/usr/bin/env python3
"""A fake of the three photo services on 127.0.0.1 for the sharing tests.

Serves their routes on an ephemeral port (printed as "PORT <n>" on stdout),
records every request as one JSON line in the file given, checks each OAuth
1.0 signature with its own code and stops by itself after --life seconds or
--max requests. --mode picks how it answers: "ok", "closed" (the socket is
closed unanswered), "stall" (nothing is ever sent), "html", "missing" (replies
lack what is read), "badjson", "status401" and "status500" (every route answers so),
"refuse" (the services say no).  With --cert and --key it speaks https.
"""
import argparse
import base64
import hashlib
import hmac
import http.server
import json
import socketserver
import ssl
import sys
import threading
import time
from urllib.parse import parse_qsl, quote, urlsplit

CONSUMER_SECRET = "cs"
TOKEN_SECRETS = {"reqtok": "reqsecret", "acctok": "accsecret"}


def enc(s):
    return quote(s, safe="-._~")


def signature(method, url, params, consumer_secret, token_secret):
    pairs = sorted((enc(k), enc(v)) for k, v in params)
    text = "&".join(f"{k}={v}" for k, v in pairs)
    base = "&".join([method.upper(), enc(url), enc(text)])
    key = f"{enc(consumer_secret)}&{enc(token_secret)}"
    return base64.b64encode(hmac.new(key.encode(), base.encode(), hashlib.sha1).digest()).decode()


def parse_authorization(value):
    out = {}
    if not value.startswith("OAuth "):
        return out
    for item in value[6:].split(", "):
        if "=" in item:
            k, v = item.split("=", 1)
            from urllib.parse import unquote
            out[unquote(k)] = unquote(v.strip('"'))
    return out


def parse_multipart(body, content_type):
    boundary = content_type.split("boundary=", 1)[1].strip('"').encode()
    parts = []
    for chunk in body.split(b"--" + boundary)[1:]:
        if chunk.startswith(b"--"):
            break
        head, _, data = chunk.lstrip(b"\r\n").partition(b"\r\n\r\n")
        data = data[:-2] if data.endswith(b"\r\n") else data
        headers = head.decode("utf-8", "replace")
        name = headers.split('name="', 1)[1].split('"', 1)[0]
        filename = None
        if 'filename="' in headers:
            filename = headers.split('filename="', 1)[1].split('"', 1)[0]
        parts.append({"name": name, "filename": filename, "bytes": len(data),
                      "text": data.decode("utf-8", "replace") if filename is None else None,
                      "sha1": hashlib.sha1(data).hexdigest()})
    return parts


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle_one(self, method):
        server = self.server
        server.count += 1
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length else b""
        split = urlsplit(self.path)
        record = {"method": method, "path": split.path, "query": split.query,
                  "headers": {k: v for k, v in self.headers.items()}}
        params = parse_qsl(split.query, keep_blank_values=True)
        ctype = self.headers.get("Content-Type", "")
        if ctype.startswith("multipart/form-data"):
            record["parts"] = parse_multipart(body, ctype)
            texts = [(p["name"], p["text"]) for p in record["parts"] if p["filename"] is None]
            # Text parts are signed only where the OAuth fields travel among them.
            if any(k == "oauth_signature" for k, _ in texts):
                params += texts
        elif body:
            record["body"] = body.decode("utf-8", "replace")
            params += parse_qsl(record["body"], keep_blank_values=True)
        auth = parse_authorization(self.headers.get("Authorization", ""))
        oauth = dict(auth)
        oauth.update({k: v for k, v in params if k.startswith("oauth_")})
        if "oauth_signature" in oauth:
            signed = [(k, v) for k, v in auth.items() if k != "oauth_signature"]
            signed += [(k, v) for k, v in params if k != "oauth_signature"]
            url = f"{server.scheme}://127.0.0.1:{server.server_address[1]}{split.path}"
            token_secret = TOKEN_SECRETS.get(oauth.get("oauth_token", ""), "")
            want = signature(method, url, signed, CONSUMER_SECRET, token_secret)
            record["signature_ok"] = want == oauth["oauth_signature"]
            record["oauth"] = {k: v for k, v in oauth.items() if k != "oauth_signature"}
        with server.lock:
            with open(server.record, "a") as f:
                f.write(json.dumps(record) + "\n")
        mode = server.mode
        if mode == "closed":
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if mode == "stall":
            time.sleep(server.life)
            return
        status, kind, text = self.route(method, split.path, params)
        data = text.encode()
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        if split.path.endswith("/oauth/authorize"):
            self.send_header("Set-Cookie", "sid=1; Max-Age=3600; Path=/")
        self.end_headers()
        self.wfile.write(data)

    def route(self, method, path, params):
        mode = self.server.mode
        if mode == "html":
            return 200, "text/html", "<html><body>Service page</body></html>"
        if mode == "badjson":
            return 200, "application/json", "{not json"
        if mode == "status401":
            return 401, "text/html", "<html><body>Unauthorized</body></html>"
        if mode == "status500":
            return 500, "text/plain", "Internal error"
        form = "application/x-www-form-urlencoded"
        if path.endswith("/oauth/request_token"):
            if mode == "missing":
                return 200, form, "oauth_token=reqtok&oauth_token_secret=reqsecret"
            return 200, form, "oauth_token=reqtok&oauth_token_secret=reqsecret&oauth_callback_confirmed=true"
        if path.endswith("/oauth/access_token"):
            if mode == "missing":
                return 200, form, "oauth_problem=denied"
            return 200, form, "oauth_token=acctok&oauth_token_secret=accsecret&user_id=7"
        if path.endswith("/oauth/authorize"):
            return 200, "text/html", ('<html><body><div id="oauth_pin">Your PIN:'
                                      '<code>1234567</code></div></body></html>')
        if path.endswith("/account/verify_credentials.json"):
            return 200, "application/json", '{"id": 7}' if mode == "ok" else '{"error": "Could not authenticate you."}'
        if path.endswith("/statuses/update_with_media.json"):
            return 200, "application/json", '{"id_str": "99"}' if mode == "ok" else '{"error": "Status is a duplicate."}'
        if path.endswith("/services/rest"):
            return 200, "application/json", '{"stat": "ok"}' if mode == "ok" else '{"stat": "fail", "code": 98, "message": "Invalid auth token"}'
        if path.endswith("/services/upload"):
            if mode == "ok":
                return 200, "text/xml", '<?xml version="1.0" encoding="utf-8" ?>\n<rsp stat="ok">\n<photoid>5150</photoid>\n</rsp>'
            return 200, "text/xml", '<?xml version="1.0" encoding="utf-8" ?>\n<rsp stat="fail">\n<err code="3" msg="General upload failure"/>\n</rsp>'
        if path.endswith("/me/photos"):
            return 200, "application/json", '{"id": "424242"}' if mode == "ok" else '{"error": {"message": "Invalid OAuth access token."}}'
        if path == "/echo":
            return 200, "text/plain", "echo"
        return 404, "text/plain", "no such route"

    def do_GET(self):
        self.handle_one("GET")

    def do_POST(self):
        self.handle_one("POST")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--record", required=True)
    a.add_argument("--mode", default="ok")
    a.add_argument("--life", type=float, default=20)
    a.add_argument("--max", type=int, default=50)
    a.add_argument("--cert")
    a.add_argument("--key")
    args = a.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.record, server.mode, server.life = args.record, args.mode, args.life
    server.count, server.lock, server.scheme = 0, threading.Lock(), "http"
    if args.cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(args.cert, args.key)
        server.socket = ctx.wrap_socket(server.socket, server_side=True)
        server.scheme = "https"
    print(f"PORT {server.server_address[1]}", flush=True)
    deadline = time.time() + args.life
    server.timeout = 0.2
    while time.time() < deadline and server.count < args.max:
        server.handle_request()
    sys.exit(0)


if __name__ == "__main__":
    main()
