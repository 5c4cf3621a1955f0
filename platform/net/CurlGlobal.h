// libcurl's process-wide start, done once before the first transfer.
#pragma once

namespace kad {

void ensureCurlGlobal();

}  // namespace kad
