# An FTP server on the loopback address for the upload tests.
#   ftp_server.py <folder> plain|tls|drop
# Account kim / secret, home <folder>/home (with the folder "upload").
# "tls" offers explicit TLS with a fresh self-signed certificate; "drop"
# closes the data link after the first 1500 bytes of a file.
# Prints the port on the first line.
import os, subprocess, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.servers import FTPServer

folder, mode = sys.argv[1], sys.argv[2]
home = os.path.join(folder, "home")
os.makedirs(os.path.join(home, "upload"), exist_ok=True)
auth = DummyAuthorizer()
auth.add_user("kim", "secret", home, perm="elradfmw")

class Breaking:
    """A file that fails once 1500 bytes were written: the transfer aborts."""
    def __init__(self, f):
        self.f, self.n = f, 0
    def write(self, data):
        self.n += len(data)
        if self.n > 1500:
            raise OSError(5, "dropped")
        return self.f.write(data)
    def __getattr__(self, name):
        return getattr(self.f, name)

class DroppingFS(AbstractedFS):
    def open(self, filename, mode):
        f = super().open(filename, mode)
        return Breaking(f) if "w" in mode else f

if mode == "tls":
    cert = os.path.join(folder, "cert.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                    "-subj", "/CN=127.0.0.1", "-keyout", cert, "-out", cert], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    handler = TLS_FTPHandler
    handler.certfile = cert
    handler.tls_control_required = False
    handler.tls_data_required = False
else:
    handler = FTPHandler
if mode == "drop":
    handler.abstracted_fs = DroppingFS
handler.authorizer = auth
handler.passive_ports = None
import logging
logging.basicConfig(level=logging.ERROR)
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
server.serve_forever()
