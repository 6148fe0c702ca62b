/*
 * Maps a trophy upload result code to the upper-case name the scripts see, or to null for a code
 * outside the table.
 */
#include "net/trophy_result.h"

namespace trophy_result {

const char* Name(int code) {
  static const char* const kNames[kCount] = {
      "SUCCESS",          "NEEDAUTHENTICATION", "WRONGPASSWORD",
      "NOCONNECTION",     "NOTACCEPTED",        "INVALIDDATA",
      "SOCKETNOTCREATED", "SYSTEMERROR",        "TIMEOUT"};
  return code >= 0 && code < kCount ? kNames[code] : nullptr;
}

}  // namespace trophy_result
