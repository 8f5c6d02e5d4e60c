"""A loopback update server for the end-to-end tests, reached as the clock's
HTTP proxy, so that the clock asks for its fixed address unchanged.

Files of the document folder are served under any path by their base name,
slowly enough that progress can be watched. Some names behave as a hostile
server would:
  loop-*   redirects to itself for ever
  drip-*   promises a megabyte and sends a few bytes now and then
  cut-*    promises 20000 bytes and closes the connection after 10000
  huge-*   promises 100 MB and sends 1000 bytes
Anything else missing is a 404 error page. Every request is logged, one path
a line, to requests.log in the document folder.

Usage: update_server.py <document folder> <file to write the port to>
"""
import http.server
import os
import sys
import time
import urllib.parse

DOCS = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        with open(os.path.join(DOCS, "requests.log"), "a") as log:
            log.write(path + "\n")
        name = os.path.basename(path)
        try:
            if name.startswith("loop-"):
                self.send_response(302)
                self.send_header("Location", self.path)
                self.send_header("Content-Length", "0")
                self.end_headers()
            elif name.startswith("drip-"):
                self.head(1000000)
                for _ in range(3000):
                    self.wfile.write(b"x" * 10)
                    self.wfile.flush()
                    time.sleep(0.1)
            elif name.startswith("cut-"):
                self.head(20000)
                self.wfile.write(b"x" * 10000)
                self.close_connection = True
            elif name.startswith("huge-"):
                self.head(100000000)
                self.wfile.write(b"x" * 1000)
                self.close_connection = True
            elif os.path.isfile(os.path.join(DOCS, name)) and name != "requests.log":
                with open(os.path.join(DOCS, name), "rb") as f:
                    body = f.read()
                self.head(len(body))
                for i in range(0, len(body), 32768):
                    self.wfile.write(body[i:i + 32768])
                    self.wfile.flush()
                    time.sleep(0.1)
            else:
                page = b"<html><body><h1>404 Not Found</h1></body></html>\n"
                self.send_response(404)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(page)))
                self.end_headers()
                self.wfile.write(page)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def head(self, length):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(length))
        self.end_headers()


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(sys.argv[2] + ".new", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(sys.argv[2] + ".new", sys.argv[2])
server.serve_forever()
