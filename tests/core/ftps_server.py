# A test FTPS server on 127.0.0.1: explicit TLS required on control and data,
# one user with full rights below a root folder. Prints "PORT n" once it
# listens; the test that started it stops it by its pid.
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer



class DataChannel(TLS_DTPHandler):
    # libcurl starts TLS on a data connection before it sends the transfer
    # command; pyftpdlib would take that early traffic for a disconnect.
    def readable(self):
        if self._ssl_accepting or self._ssl_want_read:
            return True
        if not self.receive and not self._initialized:
            return False
        return super().readable()


root, cert, key, user, password = sys.argv[1:6]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
handler = TLS_FTPHandler
handler.certfile = cert
handler.keyfile = key
handler.tls_control_required = True
handler.tls_data_required = True
handler.authorizer = authorizer
handler.dtp_handler = DataChannel
server = FTPServer(("127.0.0.1", 0), handler)
print("PORT %d" % server.socket.getsockname()[1], flush=True)
server.serve_forever(timeout=0.5)
