// SmtpClient against a loopback SMTP sink: the 18.109 message arrives with its
// subject as one encoded word and its body in Windows-1250; addresses and
// subjects that could inject headers or recipients are refused.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "platform/net/MailAddress.h"
#include "platform/net/MimeMessage.h"
#include "platform/net/SmtpClient.h"
#include "platform/runtime/Base64.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "tests/net/LoopbackServer.h"

namespace kad {
namespace {

// What one server has heard, shared by two threads: the session writes it on the server's thread
// and the test reads it on its own, both under the lock. Commands are kept without their line end,
// messages as the raw lines between DATA and the closing dot.
struct Received {
    std::mutex lock;
    std::vector<std::string> commands;
    std::vector<std::string> messages;
};

// Plays one session until QUIT, the end of input or 100 commands; returning lets the server close
// the connection.
void smtp(test::Connection& c, Received& r, bool offersStartTls = false) {
    c.write("220 localhost ESMTP\r\n");
    for (int i = 0; i < 100; ++i) {
        const std::string line = c.line();
        // line() answers "" on a time-out or at the end of input; a blank line would still hold
        // its "\r\n".
        if (line.empty()) return;
        // Four characters tell the commands apart, so STARTTLS is matched below as "STAR".
        const std::string verb = line.substr(0, 4);
        {
            // Recorded before the answer is written, so a client that has its reply can count on
            // the entry being there.
            std::lock_guard lk(r.lock);
            r.commands.push_back(line.substr(0, line.size() - 2));
        }
        if (verb == "EHLO" || verb == "HELO") {
            // A hyphen after the code announces a further line and a space marks the last, so
            // STARTTLS is offered in a middle line.
            c.write(offersStartTls ? "250-localhost\r\n250-STARTTLS\r\n250 8BITMIME\r\n" : "250-localhost\r\n250 8BITMIME\r\n");
        } else if (verb == "STAR") {
            // The session goes on after the refusal, so anything the client then sent in clear
            // would be recorded.
            c.write("454 TLS not available due to temporary reason\r\n");
        } else if (verb == "DATA") {
            c.write("354 go on\r\n");
            std::string data;
            // The lone dot ends the message and is not kept. Doubled dots are left as they came,
            // so the test sees the form on the wire.
            for (std::string l = c.line(); !l.empty() && l != ".\r\n"; l = c.line()) data += l;
            {
                std::lock_guard lk(r.lock);
                r.messages.push_back(data);
            }
            c.write("250 queued\r\n");
        } else if (verb == "QUIT") {
            c.write("221 bye\r\n");
            return;
        } else {
            // MAIL, RCPT and NOOP end up here: every sender and recipient is accepted.
            c.write("250 ok\r\n");
        }
    }
}

Value address(const std::string& text) { return send(callFunction("MailAddress"), "new", text); }

TEST(SmtpClient, DeliversTheDirectMailMessage) {
    // Declared before the server, so it outlives the server's thread, which is joined in the
    // server's destructor.
    Received r;
    test::LoopbackServer server([&](test::Connection& c) { smtp(c, r); });
    // The literal is in code page 852, and the message has to carry Windows-1250 bytes, so the
    // text is converted before it is encoded.
    const std::string subject1250 = convert("Faktura żółta"_cp, CodePage::Cp852, CodePage::Cp1250);
    const std::string word = "=?Windows-1250?B?" + ToBase64(subject1250) + "?=";
    // The second line begins with a dot, which the client has to double, since a lone dot would
    // end the message.
    const std::string body = convert("Zażółć gęślą jaźń\r\n.kropka\r\n"_cp, CodePage::Cp852, CodePage::Cp1250);

    const Value client = send(callFunction("SmtpClient"), "new", "127.0.0.1:" + std::to_string(server.port()));
    const Value from = address("biuro@firma.pl"), to = address("klient@example.pl");
    const Value msg = send(callFunction("MimeMessage"), "new");
    send(msg, "setFrom", from);
    send(msg, "setSubject", word);
    send(msg, "setMessage", body);
    send(msg, "addRecipient", to);
    send(msg, "setContentType", "text/plain; charset=Windows-1250");
    ASSERT_TRUE(send(client, "connect").asLogical());
    EXPECT_TRUE(send(client, "send", msg).asLogical());
    send(client, "disconnect");

    // Locals go in reverse order, so the lock is given up before the server joins its thread,
    // which may still want it.
    std::lock_guard lk(r.lock);
    ASSERT_EQ(r.messages.size(), 1u);
    const std::string& m = r.messages[0];
    EXPECT_NE(m.find("\r\nSubject: " + word + "\r\n"), std::string::npos);
    EXPECT_NE(m.find("Content-Type: text/plain; charset=Windows-1250\r\n"), std::string::npos);
    // The blank line ends the headers, and the body's first line follows as plain Windows-1250
    // bytes, without a transfer encoding.
    EXPECT_NE(m.find("\r\n\r\n" + body.substr(0, body.find('\r')) + "\r\n"), std::string::npos);
    EXPECT_NE(m.find("\r\n..kropka\r\n"), std::string::npos);  // dot-stuffed on the wire
    bool rcpt = false;
    for (const auto& cmd : r.commands) rcpt = rcpt || cmd == "RCPT TO:<klient@example.pl>";
    EXPECT_TRUE(rcpt);
}

Value message() {
    const Value msg = send(callFunction("MimeMessage"), "new");
    send(msg, "setFrom", address("biuro@firma.pl"));
    send(msg, "setSubject", "Faktura");
    send(msg, "setMessage", "Tresc\r\n");
    send(msg, "addRecipient", address("klient@example.pl"));
    return msg;
}

// A server that offers STARTTLS and then refuses it (454) gets nothing in
// clear: the send fails, with TLS not required by the settings. The answer
// to the client's own NOOP stays inside, off the process's output.
TEST(SmtpClient, AStartTlsOfferedAndThenRefusedFailsTheSendAndNothingGoesOut) {
    Received r;
    test::LoopbackServer server([&](test::Connection& c) { smtp(c, r, true); });
    const Value client = send(callFunction("SmtpClient"), "new", "127.0.0.1:" + std::to_string(server.port()));
    testing::internal::CaptureStdout();
    const bool connected = send(client, "connect").asLogical();
    // Either step may report the refusal: a failed connect counts as not sent, and send is then
    // not tried.
    const bool sent = connected && send(client, "send", message()).asLogical();
    send(client, "disconnect");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(sent);
    std::lock_guard lk(r.lock);
    EXPECT_TRUE(r.messages.empty());
    // Not even the sender or a recipient may have been named after the refused STARTTLS.
    for (const auto& cmd : r.commands) EXPECT_FALSE(cmd.starts_with("MAIL") || cmd.starts_with("RCPT")) << cmd;
}

TEST(SmtpClient, TheNoopAnswerStaysOffTheOutput) {
    Received r;
    test::LoopbackServer server([&](test::Connection& c) { smtp(c, r); });
    const Value client = send(callFunction("SmtpClient"), "new", "127.0.0.1:" + std::to_string(server.port()));
    testing::internal::CaptureStdout();
    const bool connected = send(client, "connect").asLogical();
    const bool sent = send(client, "send", message()).asLogical();
    send(client, "disconnect");
    // Fetching the text also ends the capture, so it comes before the checks that could print a
    // failure.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(connected);
    EXPECT_TRUE(sent);
}

TEST(SmtpClient, RefusesInjectionAndUnreachableServers) {
    // In turn: a line break with a second header, two addresses in one, a space, no name, no
    // domain, a domain starting with a hyphen, and nothing at all.
    for (const char* bad : {"a@b.pl\r\nBcc: x@y.pl", "a@b.pl, c@d.pl", "a b@c.pl", "@b.pl", "a@", "a@-b.pl", ""})
        EXPECT_FALSE(MailAddress::isValidAddress(bad)) << bad;
    EXPECT_TRUE(MailAddress::isValidAddress("jan.kowalski+faktury@firma.com.pl"));

    MimeMessage msg;
    EXPECT_FALSE(msg.setSubject("Temat\r\nBcc: x@y.pl"));
    EXPECT_TRUE(msg.setFrom(std::make_shared<MailAddress>("a@b.pl")));
    // A bare "\n" is enough to be refused, without "\r".
    EXPECT_FALSE(msg.addRecipient(std::make_shared<MailAddress>("c@d.pl\nX: y")));
    // The refused subject and recipient left nothing behind, so a sender alone does not make the
    // message complete.
    EXPECT_FALSE(msg.complete());

    SmtpClient nowhere;
    // Counts on nothing listening on port 1 of this machine.
    nowhere.init("127.0.0.1:1");
    EXPECT_FALSE(nowhere.connect());
    SmtpClient badServer;
    badServer.init("host;rm -rf");
    EXPECT_FALSE(badServer.connect());
}

}  // namespace
}  // namespace kad
