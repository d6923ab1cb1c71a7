# A mail server for the tests on 127.0.0.1: requires STARTTLS and a login before it takes a
# message ("starttls"), or offers no STARTTLS at all ("plain"). Each accepted message is written
# to OUTDIR/<n>.eml; OUTDIR/ready appears once it listens. Runs until SIGTERM.
#   smtp_server.py PORT OUTDIR MODE USER PASSWORD CERT KEY
import os
import signal
import ssl
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

port, outdir, mode, user, password, cert, key = sys.argv[1:8]


class Keep:
    def __init__(self):
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(outdir, "%d.eml" % self.count)
        with open(path + ".part", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        os.rename(path + ".part", path)
        return "250 Message accepted"


def check(server, session, envelope, mechanism, auth_data):
    good = (isinstance(auth_data, LoginPassword) and auth_data.login == user.encode()
            and auth_data.password == password.encode())
    return AuthResult(success=good, handled=False)


options = dict(authenticator=check, auth_required=True)
if mode == "starttls":
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    options.update(tls_context=context, require_starttls=True, auth_require_tls=True)
else:
    options.update(auth_require_tls=False)

# A busy machine (tests run side by side) can take more than the default few seconds.
controller = Controller(Keep(), hostname="127.0.0.1", port=int(port), ready_timeout=15, **options)
controller.start()
open(os.path.join(outdir, "ready"), "w").close()


def stop(*_):
    controller.stop()
    sys.exit(0)


signal.signal(signal.SIGTERM, stop)
while True:
    time.sleep(1)
