# A loopback server that greets as a mail server and hangs up at once, for
# the failure a user meets when a server drops the line. Prints its port.
import socket, sys

s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 0))
s.listen(8)
print(s.getsockname()[1], flush=True)
while True:
    c, _ = s.accept()
    c.sendall(b"220 127.0.0.1 ESMTP ready\r\n")
    c.close()
