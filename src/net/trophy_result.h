// The result codes of a trophy upload and their names for the scripts.
#pragma once

namespace trophy_result {

constexpr int kSuccess = 0;
constexpr int kNeedAuthentication = 1;
constexpr int kWrongPassword = 2;
constexpr int kNoConnection = 3;
constexpr int kNotAccepted = 4;
constexpr int kInvalidData = 5;
constexpr int kSocketNotCreated = 6;
constexpr int kSystemError = 7;
constexpr int kTimeout = 8;
constexpr int kCount = 9;

// "SUCCESS", "NEEDAUTHENTICATION", ... "TIMEOUT"; null outside 0..8.
const char* Name(int code);

}  // namespace trophy_result
