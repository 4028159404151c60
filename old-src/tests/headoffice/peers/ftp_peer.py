#!/usr/bin/python3
"""An FTP server for the FTP tests, on loopback.

ftp_peer.py ROOT USER PASSWORD COMMANDS
Serves ROOT to that one user with every right and writes each command it is
sent (the password's argument left out) as a line of COMMANDS. Prints the
port on the first line once it listens; runs until stdin closes.
"""
import logging
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    root, user, password, commands = sys.argv[1:5]
    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")
    class Handler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            with open(commands, "a") as f:
                f.write((cmd if cmd == "PASS" else line) + "\n")
            return super().pre_process_command(line, cmd, arg)

    handler = Handler
    handler.authorizer = authorizer
    handler.permit_foreign_addresses = True
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    threading.Thread(target=server.serve_forever, kwargs={"timeout": 0.2}, daemon=True).start()
    sys.stdin.read()
    server.close_all()


if __name__ == "__main__":
    main()
