#!/usr/bin/python3
"""A mail server for the e-mail tests, on loopback.

smtp_peer.py MODE CERT KEY OUTDIR
MODE: implicit (TLS from the start), starttls (offers STARTTLS), plain (no
STARTTLS), reject (STARTTLS, then refuses every message). Accepts any login
over TLS. Prints the port on the first line, writes each message to OUTDIR as
<n>.eml and each login's user name to OUTDIR/auth.log; runs until stdin closes.
"""
import os
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, SMTP


def main():
    mode, cert, key, outdir = sys.argv[1:5]
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    count = [0]

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            if mode == "reject":
                return "554 5.7.1 Odrzucono"
            count[0] += 1
            with open(os.path.join(outdir, "%d.eml" % count[0]), "wb") as f:
                f.write(envelope.original_content or envelope.content)
            return "250 OK"

    def authenticator(server, session, envelope, mechanism, auth_data):
        with open(os.path.join(outdir, "auth.log"), "a") as f:
            f.write("%s %s\n" % (mechanism, auth_data.login.decode()))
        return AuthResult(success=True)

    # start() returns once the server answered its own probe; on a loaded
    # machine that may take longer than aiosmtpd's default of 5 s.
    kwargs = dict(hostname="127.0.0.1", authenticator=authenticator, auth_require_tls=True,
                  decode_data=False, ready_timeout=30)
    if mode == "implicit":
        kwargs["ssl_context"] = context
        # Already encrypted from the first byte; the server cannot tell by itself.
        kwargs["auth_require_tls"] = False
    elif mode in ("starttls", "reject"):
        kwargs["tls_context"] = context
        kwargs["require_starttls"] = True
    else:
        kwargs["auth_require_tls"] = False

    class Ctl(Controller):
        def _trigger_server(self):
            # The controller's own readiness probe would speak plain SMTP to a TLS port.
            if mode != "implicit":
                return super()._trigger_server()
            import socket
            with socket.create_connection((self.hostname, self.port)) as s:
                c = ssl.create_default_context()
                c.check_hostname = False
                c.verify_mode = ssl.CERT_NONE
                with c.wrap_socket(s) as t:
                    t.recv(1024)

    import socket
    # A free port is found by binding and releasing it, so another program may
    # take it before the server binds it: then another one.
    for attempt in range(5):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        ctl = Ctl(Handler(), port=port, **kwargs)
        try:
            ctl.start()
            break
        except OSError:
            if attempt == 4:
                raise
    print(port, flush=True)
    sys.stdin.read()
    ctl.stop()


if __name__ == "__main__":
    main()
