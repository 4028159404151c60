#!/usr/bin/python3
"""A stand-in for the maker's KSeF hub on loopback.

ksef_hub.py SCHEME CERT KEY LOG STATUS PDF
SCHEME http or https (CERT/KEY used for https). Prints the port on the first
line and runs until stdin closes. Every request is logged to LOG as
"GET <scheme>://<host>:<port><path>" and its "Accept: ..." line.
  <base>/document-service/check-status          answers STATUS with body "hub status STATUS"
  <base>/document-printer-service/documents/print/<key>
                                                answers the bytes of the file PDF, or 404 for a
                                                key of the nil UUID ("AAAAAAAAAAAAAAAAAAAAAA")
"""
import http.server
import ssl
import sys
import threading


def main():
    scheme, cert, key, log, status, pdf = sys.argv[1:7]
    status = int(status)

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_GET(self):
            port = self.server.server_address[1]
            with open(log, "a") as f:
                f.write("GET %s://127.0.0.1:%d%s\n" % (scheme, port, self.path))
                f.write("Accept: %s\n" % self.headers.get("Accept", ""))
            if self.path.endswith("/document-service/check-status"):
                self.answer(status, b"hub status %d" % status, "text/plain")
            elif "/document-printer-service/documents/print/" in self.path:
                key = self.path.rsplit("/", 1)[1]
                if key == "AAAAAAAAAAAAAAAAAAAAAA":
                    self.answer(404, b"nie ma", "text/plain")
                else:
                    with open(pdf, "rb") as f:
                        self.answer(200, f.read(), "application/pdf")
            else:
                self.answer(404, b"", "text/plain")

        def answer(self, code, body, kind):
            self.send_response(code)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    if scheme == "https":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
