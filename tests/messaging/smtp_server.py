# A loopback SMTP server for the mail tests: accepts the account "kim" /
# "secret" (when one logs in), refuses recipients "refuse@...", and writes each
# message it receives as JSON (decoded headers, body, attachments in base64,
# and the message as it came) into the folder given. Prints its port once it
# listens.
import base64, json, os, socket, sys, time
from email import message_from_bytes, policy
from email.header import decode_header, make_header
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

out = sys.argv[1]
count = 0

def text(h):
    return str(make_header(decode_header(h))) if h else ""

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refuse@"):
            return "550 5.1.1 no such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        global count
        msg = message_from_bytes(envelope.content)
        body, files = "", []
        for part in msg.walk():
            if part.is_multipart():
                continue
            if part.get_filename():
                files.append({"name": part.get_filename(), "data": base64.b64encode(part.get_payload(decode=True)).decode()})
            elif part.get_content_type() == "text/plain":
                body = part.get_payload(decode=True).decode(part.get_content_charset() or "ascii")
        count += 1
        rec = {"from": text(msg["From"]), "to": text(msg["To"]), "subject": text(msg["Subject"]),
               "mail_from": envelope.mail_from, "rcpt": envelope.rcpt_tos, "body": body, "files": files,
               "charset": msg.get_content_charset() or "",
               "raw": envelope.content.decode("latin-1"),
               "login": bool(getattr(session, "authenticated", False))}
        with open(os.path.join(out, "mail%d.json" % count), "w", encoding="utf-8") as f:
            json.dump(rec, f, ensure_ascii=False)
        return "250 Message accepted"

def auth(server, session, envelope, mechanism, auth_data):
    ok = auth_data.login == b"kim" and auth_data.password == b"secret"
    return AuthResult(success=ok, handled=False)

import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
port = s.getsockname()[1]
s.close()
c = Controller(Handler(), hostname="127.0.0.1", port=port, authenticator=auth, auth_require_tls=False)
c.start()
print(port, flush=True)
while True:
    time.sleep(3600)
