// The digest of the player's password that the score server expects in
// place of the password itself. Its constants are shared with the server:
// changing any of them locks every player out.
#pragma once

#include <string>

namespace net {

// Lower-case hexadecimal text of the four state words, each without
// leading zeros. Only the first 64 bytes of the password count.
std::string PasswordDigest(const std::string& password);

}  // namespace net
