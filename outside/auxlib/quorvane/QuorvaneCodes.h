// The result codes every export of Quorvane.dll returns.
#pragma once

#include <cstdint>

namespace kad::quorvane {

constexpr std::int32_t kOk = 0;
constexpr std::int32_t kException = 1;  // described by GetLastException
constexpr std::int32_t kNoData = 2;
constexpr std::int32_t kInvalidData = 3;
constexpr std::int32_t kNotLoggedIn = 4;
constexpr std::int32_t kInvalidPath = 5;

}  // namespace kad::quorvane
