# A test SMTP sink on 127.0.0.1 offering STARTTLS with the test's certificate,
# and AUTH (one user) only over TLS. Each message it takes is written to the
# output folder as N.eml, with N.tls holding "1" when it came over TLS and
# N.auth the login used. Prints "PORT n" once it listens; the test that started
# it stops it by its pid.
import asyncio
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

out, cert, key, user, password = sys.argv[1:6]
count = 0
last_login = ""


class Handler:
    async def handle_DATA(self, server, session, envelope):
        global count
        count += 1
        base = os.path.join(out, str(count))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or b"")
        with open(base + ".tls", "w") as f:
            f.write("1" if session.ssl else "0")
        with open(base + ".auth", "w") as f:
            f.write(last_login)
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    global last_login
    ok = auth_data.login.decode() == user and auth_data.password.decode() == password
    if ok:
        last_login = auth_data.login.decode()
    return AuthResult(success=ok, handled=False)


async def main():
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(Handler(), tls_context=context, require_starttls=False, authenticator=authenticator,
                     auth_require_tls=True, auth_exclude_mechanism=["LOGIN"]),
        "127.0.0.1", 0)
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(main())
