#!/usr/bin/env python3
"""A small local stand-in for the maker's web and statistics hosts, on
python's http.server at 127.0.0.1.

Usage: stub_server.py start DIR | stop DIR

DIR/port       the port it listens on (written once it listens)
DIR/pid        its process id
GET  /version.txt   DIR/version.txt with 200, or 404 when there is none;
                    each GET appends "GET path" to DIR/requests.log
POST /p/a/p.php     appends the exact body and a line feed to DIR/posts.log,
                    its Cookie header ("-" for none) to DIR/cookies.log, and
                    answers with the status in DIR/post_status (200 when
                    there is none; "silent": a minute without an answer;
                    "trickle": a status line, then a byte of a header every
                    half second for two minutes; "redirect": 302 to another
                    path, with a cookie)
"""
import http.server
import os
import signal
import sys
import time


def serve(folder):
    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def answer(self, status, body=b''):
            self.send_response(status)
            self.send_header('Content-Type', 'text/plain')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            with open(os.path.join(folder, 'requests.log'), 'ab') as f:
                f.write(b'GET ' + self.path.encode() + b'\n')
            path = os.path.join(folder, 'version.txt')
            if self.path == '/version.txt' and os.path.exists(path):
                with open(path, 'rb') as f:
                    self.answer(200, f.read())
            else:
                self.answer(404, b'not found')

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get('Content-Length', '0')))
            with open(os.path.join(folder, 'posts.log'), 'ab') as f:
                f.write(self.path.encode() + b' ' + self.headers.get('Accept', '').encode() + b' ' + body + b'\n')
            with open(os.path.join(folder, 'cookies.log'), 'ab') as f:
                f.write(self.headers.get('Cookie', '-').encode() + b'\n')
            status = '200'
            try:
                with open(os.path.join(folder, 'post_status')) as f:
                    status = f.read().strip()
            except OSError:
                pass
            if status == 'trickle':
                # Never quiet long enough for a time-out of the client's.
                try:
                    self.wfile.write(b'HTTP/1.0 200 OK\r\nX-Slow: ')
                    self.wfile.flush()
                    for _ in range(240):
                        time.sleep(0.5)
                        self.wfile.write(b'z')
                        self.wfile.flush()
                except OSError:
                    pass
                self.close_connection = True
                return
            if status == 'redirect':
                self.send_response(302)
                self.send_header('Location', '/p/a/elsewhere.php')
                self.send_header('Set-Cookie', 'visit=1; Path=/')
                self.send_header('Content-Length', '0')
                self.end_headers()
                return
            if status == 'silent':
                # A host that takes the request and never answers in time.
                time.sleep(60)
                status = '200'
            self.answer(int(status), b'ok')

    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    with open(os.path.join(folder, 'port.tmp'), 'w') as f:
        f.write(str(server.server_address[1]))
    os.replace(os.path.join(folder, 'port.tmp'), os.path.join(folder, 'port'))
    server.serve_forever()


def main(verb, folder):
    pid_file = os.path.join(folder, 'pid')
    if verb == 'stop':
        try:
            with open(pid_file) as f:
                os.kill(int(f.read()), signal.SIGTERM)
        except (OSError, ValueError):
            pass
        return 0
    os.makedirs(folder, exist_ok=True)
    for name in ('port', 'posts.log', 'cookies.log', 'post_status', 'version.txt', 'requests.log'):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    pid = os.fork()
    if pid == 0:
        os.setsid()
        devnull = os.open(os.devnull, os.O_RDWR)
        for fd in (0, 1, 2):
            os.dup2(devnull, fd)
        serve(folder)
        os._exit(0)
    with open(pid_file, 'w') as f:
        f.write(str(pid))
    for _ in range(100):
        if os.path.exists(os.path.join(folder, 'port')):
            return 0
        time.sleep(0.1)
    return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
