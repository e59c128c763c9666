# A loopback stand-in for the maker's web server in the mail tests:
#   POST /member/check              id, password -> {"result": "ok", ...} for the
#                                   members below, {"result": "fail"} otherwise
#   POST /manage/sendmailpro3.php   the web mail form: writes the fields and the
#                                   uploaded file as JSON into the folder given
#                                   and answers "OK" (or "ERR" for the subject "fail")
# Prints its port once it listens.
import base64, json, os, sys
from email.parser import BytesParser
from email.policy import default
from http.server import BaseHTTPRequestHandler, HTTPServer

out = sys.argv[1]
members = {"kim": ("pa'ss\\", "벼루상사", "김철수"), "lee": ("pw", "", "이영희"), "none": ("pw", "", "")}

def form(handler):
    n = int(handler.headers.get("Content-Length", 0))
    raw = b"Content-Type: " + handler.headers["Content-Type"].encode() + b"\r\n\r\n" + handler.rfile.read(n)
    msg = BytesParser(policy=default).parsebytes(raw)
    fields, files = {}, {}
    for part in msg.iter_parts():
        name = part.get_param("name", header="content-disposition")
        if part.get_filename():
            files[name] = {"name": part.get_filename(), "data": base64.b64encode(part.get_payload(decode=True)).decode()}
        else:
            fields[name] = part.get_payload(decode=True).decode("utf-8")
    return fields, files

class H(BaseHTTPRequestHandler):
    def log_message(self, *a):
        pass

    def answer(self, body):
        data = body.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        fields, files = form(self)
        if self.path == "/member/check":
            m = members.get(fields.get("id"))
            if m and m[0] == fields.get("password"):
                self.answer(json.dumps({"result": "ok", "company": m[1], "name": m[2]}))
            else:
                self.answer(json.dumps({"result": "fail"}))
        elif self.path == "/manage/sendmailpro3.php":
            with open(os.path.join(out, "webmail.json"), "w", encoding="utf-8") as f:
                json.dump({"fields": fields, "files": files}, f, ensure_ascii=False)
            self.answer("ERR subject" if fields.get("subject") == "fail" else "OK")
        else:
            self.send_response(404)
            self.end_headers()

s = HTTPServer(("127.0.0.1", 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
