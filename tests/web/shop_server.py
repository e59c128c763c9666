# A loopback stand-in for a shop's admin pages in the web window tests:
#   POST /login   writes the body and its content type into <folder>/post<n>.txt
#                 and answers the admin page (title "관리자 메인") with a link
#                 that opens "/new" in a new window
#   GET  /new     title "새 창" with a link that opens "/newer" in another one
#   GET  /newer   title "또 새 창"
# Prints its port once it listens.
import os, sys
from http.server import BaseHTTPRequestHandler, HTTPServer

out = sys.argv[1]
count = [0]

def page(title, link):
    # the link fills the page's top left corner, where a test clicks it
    a = ('<a id="a" href="%s" target="_blank" style="display:block;width:300px;height:120px">open</a>' % link) if link else ""
    return ('<html><head><meta charset="utf-8"><title>%s</title></head><body style="margin:0">%s</body></html>' % (title, a)).encode("utf-8")

class H(BaseHTTPRequestHandler):
    def log_message(self, *a):
        pass
    def answer(self, body):
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def do_POST(self):
        n = int(self.headers.get("Content-Length", 0))
        body = self.rfile.read(n)
        count[0] += 1
        with open(os.path.join(out, "post%d.txt" % count[0]), "wb") as f:
            f.write(self.headers.get("Content-Type", "").encode() + b"\n" + body)
        self.answer(page("관리자 메인", "/new"))
    def do_GET(self):
        if self.path.startswith("/newer"):
            self.answer(page("또 새 창", ""))
        elif self.path.startswith("/new"):
            self.answer(page("새 창", "/newer"))
        else:
            self.answer(page("빈 페이지", ""))

server = HTTPServer(("127.0.0.1", 0), H)
print(server.server_address[1], flush=True)
server.serve_forever()
