// LoadFromUrl against a loopback HTTP server: content comes back byte for
// byte, failures are NIL (not ""), and only http and https are fetched.
#include <gtest/gtest.h>

#include <mutex>

#include "platform/net/NetSettings.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/Functions.h"
#include "tests/net/LoopbackServer.h"

namespace kad {
namespace {

// Answers GET /ok with a body, /empty with nothing, /big with more than the cap,
// /loop by redirecting to itself, /file by redirecting to file://, else 404.
void http(test::Connection& c, std::string& lastPath, std::mutex& lock) {
    const std::string request = c.line();
    while (c.line().size() > 2) {}
    const auto sp = request.find(' ');
    const std::string path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
    {
        std::lock_guard lk(lock);
        lastPath = path;
    }
    auto reply = [&](const std::string& status, const std::string& headers, const std::string& body) {
        c.write("HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n" + headers + "\r\n" + body);
    };
    if (path == "/ok") return reply("200 OK", "", std::string("kurs\0EUR\xA5", 9));
    if (path == "/empty") return reply("200 OK", "", "");
    if (path == "/big") return reply("200 OK", "", std::string(4096, 'x'));
    if (path == "/loop") return reply("302 Found", "Location: /loop\r\n", "");
    if (path == "/file") return reply("302 Found", "Location: file:///etc/passwd\r\n", "");
    reply("404 Not Found", "", "brak");
}

class Loader : public ::testing::Test {
protected:
    Loader() : server_([this](test::Connection& c) { http(c, lastPath_, lock_); }, 16) {
        NetSettings s;
        s.maxDownloadBytes = 1024;
        s.timeoutSeconds = 10;
        NetSettings::set(s);
    }
    ~Loader() override { NetSettings::set({}); }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_.port()) + path;
    }
    test::LoopbackServer server_;
    std::string lastPath_;
    std::mutex lock_;
};

TEST_F(Loader, ReturnsTheLoopbackBodyExactly) {
    EXPECT_EQ(UrlLoader::LoadFromUrl(url("/ok")), std::string("kurs\0EUR\xA5", 9));
    const Value empty = callFunction("LoadFromUrl", url("/empty"));
    ASSERT_TRUE(empty.isText());
    EXPECT_EQ(empty.asText(), "");
}

TEST_F(Loader, FailuresAreNil) {
    EXPECT_TRUE(callFunction("LoadFromUrl", url("/brak")).isNil());  // 404
    EXPECT_TRUE(callFunction("LoadFromUrl", url("/big")).isNil());   // over the size cap
    EXPECT_TRUE(callFunction("LoadFromUrl", url("/loop")).isNil());  // too many redirects
    EXPECT_TRUE(callFunction("LoadFromUrl", url("/file")).isNil());  // redirect to another scheme
    EXPECT_FALSE(UrlLoader::lastError().empty());
}

TEST(LoadFromUrl, RefusesOtherSchemesWithoutConnecting) {
    for (const char* u : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1", "", "FILE:///etc/hosts"})
        EXPECT_TRUE(callFunction("LoadFromUrl", u).isNil()) << u;
    EXPECT_TRUE(callFunction("LoadFromUrl", "https://127.0.0.1:1/").isNil());  // nothing listens there
}

}  // namespace
}  // namespace kad
