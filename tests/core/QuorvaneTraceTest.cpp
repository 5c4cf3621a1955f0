// What the Quorvane operations put into the diagnostic trace: an address with
// no user information (a password may stand there), query or fragment.
#include <gtest/gtest.h>

#include "core/QuorvaneOperations.h"

namespace kad {
namespace {

TEST(QuorvaneTrace, TracedAddressCarriesNoCredentialsQueryOrFragment) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://jan:tajne@host:8443/api/p?token=x", "https://host:8443/api/p"},
        {"http://jan@host/p", "http://host/p"},
        {"https://a%40b:p@ss@host/x", "https://host/x"},
        {"https://host/p@q", "https://host/p@q"},
        {"https://host?next=u:p@h", "https://host"},
        {"https://host/p#frag", "https://host/p"},
        {"jan:tajne@host/p", "host/p"},
        {"https://host", "https://host"},
        {"", ""},
        {"https://jan:ta/jne@host/x", "https://host/x"},
        {"https://jan:ta?jne@host/x?q=1", "https://host/x"},
        {"https://jan:ta#jne@host/x", "https://host/x"},
        {"https://jan:a/b@c/d@host/x", "https://host/x"},
        {"ftp://jan:p/@ss@host", "ftp://host"},
        {"https://host/users/jan@firma.pl", "https://host/users/jan@firma.pl"},
    };
    for (const auto& [url, traced] : cases) EXPECT_EQ(QuorvaneOperations::addressForTrace(url), traced) << url;
}

}  // namespace
}  // namespace kad
