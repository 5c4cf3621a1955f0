// The commands of the console tool that need more than a listing.
#pragma once

#include <string>
#include <vector>

namespace kadtool {

int evalCommand(const std::vector<std::string>& args);
int snapshotCommand(const std::vector<std::string>& args);

}  // namespace kadtool
