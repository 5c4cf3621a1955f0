// curl_global_init once, thread-safely; never cleaned up, as other threads may
// still hold handles while the process ends.
#include "platform/net/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace kad {

void ensureCurlGlobal() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace kad
