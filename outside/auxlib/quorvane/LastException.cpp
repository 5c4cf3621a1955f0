// The last-exception slot. The library's exports run one at a time under the
// library's lock, so the slot needs none of its own.
#include "outside/auxlib/quorvane/LastException.h"

#include <regex>

namespace kad::quorvane {

namespace {

std::string& slot() {
    static std::string s;
    return s;
}

std::string& secret() {
    static std::string s;
    return s;
}

}  // namespace

void LastException::clear() { slot().clear(); }

void LastException::set(std::string_view utf8) { slot() = sanitized(utf8, secret()); }

const std::string& LastException::text() { return slot(); }

void LastException::forget(std::string s) { secret() = std::move(s); }

std::string LastException::sanitized(std::string_view text, std::string_view pw) {
    // The user information runs to the last "@" of the address: a password
    // may hold "/" or "@" itself, and its end is not the first of them.
    static const std::regex userInfo(R"(([A-Za-z][A-Za-z0-9+.-]*://)\S*@)");
    static const std::regex query(R"(\?[^\s"']*)");
    std::string out = std::regex_replace(std::string(text), userInfo, "$1");
    out = std::regex_replace(out, query, "");
    if (pw.empty()) return out;
    for (std::size_t at; (at = out.find(pw)) != std::string::npos;) out.replace(at, pw.size(), "***");
    return out;
}

}  // namespace kad::quorvane
