// Reading the score server's reply: the body carries "CODE=%d&URL=%s"
// after its first line, and the HTTP status can override the code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace net {

// At most this many characters of the body after its first line are read.
constexpr std::size_t kMaxReplyText = 259;

struct TrophyReply {
  int code = 0;
  std::string url;
};

// The code and URL as the server wrote them: the text after the first line
// feed (the whole body when there is none), cut to kMaxReplyText when it is
// longer than 260, read as "CODE=%d&URL=%s". The code is 0 when the pattern
// does not match and the URL empty when absent. A code beyond the range of
// int reads as the nearest int.
TrophyReply ParseTrophyReplyBody(std::string_view body);

// True for an absolute http or https URL of visible ASCII characters: the
// only kind the game may hand on to be opened.
bool IsTrustedUrl(std::string_view url);

// The result for the scripts: an HTTP status, and the body of a reply.
struct TrophyOutcome {
  int code = 0;
  std::string url;
  std::vector<std::string> warnings;  // log lines, each ending in "\n"
};

// Reads the body, then lets the status decide: connection failure
// (1001) gives NOCONNECTION; 201, 202, 204, 300, 301, 302, 304, 400, 401,
// 403, 404, 500, 501, 502, 503 and an invalid response (1000) give
// SYSTEMERROR; any other status keeps the code of the body. A body code
// outside the known codes gives SYSTEMERROR and a URL that is not trusted
// is dropped, each with a warning.
TrophyOutcome InterpretTrophyReply(int status, std::string_view body);

}  // namespace net
