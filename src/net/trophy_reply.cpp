/*
 * Turns the score server's HTTP status and reply body into the code and URL the scripts see.
 * ParseTrophyReplyBody reads the body with small scanf-like helpers, IsTrustedUrl filters the URL,
 * and InterpretTrophyReply combines these with the status, collecting a warning for each value it
 * replaces.
 */
#include "net/trophy_reply.h"

#include <cctype>
#include <climits>

#include "net/http_post.h"
#include "net/trophy_result.h"

namespace net {
namespace {

// The blanks of the C locale, as the scanf family skips them.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
}

bool SkipLiteral(std::string_view& text, std::string_view literal) {
  // The literal must match exactly, case included.
  if (text.substr(0, literal.size()) != literal) return false;
  text.remove_prefix(literal.size());
  return true;
}

// "%d": blanks, an optional sign and at least one digit.
bool ReadInt(std::string_view& text, int& value) {
  SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !IsDigit(text.front())) return false;
  long long magnitude = 0;
  while (!text.empty() && IsDigit(text.front())) {
    // Growth stops once the magnitude passes INT_MAX, so it fits in long long; later digits are
    // still consumed, and "-99999999999" clamps to INT_MIN.
    if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (text.front() - '0');
    text.remove_prefix(1);
  }
  if (negative) magnitude = -magnitude;
  value = static_cast<int>(magnitude < INT_MIN   ? INT_MIN
                           : magnitude > INT_MAX ? INT_MAX
                                                 : magnitude);
  return true;
}

// "%s": blanks, then the characters up to the next blank.
std::string ReadWord(std::string_view text) {
  SkipBlanks(text);
  std::size_t length = 0;
  while (length < text.size() && !IsBlank(text[length])) ++length;
  return std::string(text.substr(0, length));
}

bool IsSystemErrorStatus(int status) {
  switch (status) {
    case 201:
    case 202:
    case 204:
    case 300:
    case 301:
    case 302:
    case 304:
    case 400:
    case 401:
    case 403:
    case 404:
    case 500:
    case 501:
    case 502:
    case 503:
    case kHttpInvalidResponse:
      return true;
    default:
      return false;
  }
}

}  // namespace

TrophyReply ParseTrophyReplyBody(std::string_view body) {
  // Everything up to and including the first line feed is skipped.
  const std::size_t line_feed = body.find('\n');
  std::string_view text =
      line_feed == std::string_view::npos ? body : body.substr(line_feed + 1);
  // A text of exactly 260 characters is kept whole; 261 or more is cut to 259.
  if (text.size() > kMaxReplyText + 1) text = text.substr(0, kMaxReplyText);
  // The text is read as a C string would be: up to a zero byte.
  text = text.substr(0, text.find('\0'));

  TrophyReply reply;
  // A missing "CODE=" or a code without digits leaves the code at 0 and the URL empty.
  if (!SkipLiteral(text, "CODE=") || !ReadInt(text, reply.code)) return reply;
  // The URL is read only when "&URL=" follows the digits directly, and it ends at the first blank.
  if (SkipLiteral(text, "&URL=")) reply.url = ReadWord(text);
  return reply;
}

bool IsTrustedUrl(std::string_view url) {
  for (char c : url) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Any blank, control or non-ASCII byte refuses the URL, which also means std::tolower below
    // only sees non-negative chars.
    if (byte <= 32 || byte >= 127) return false;
  }
  std::string lower(url.substr(0, 8));
  for (char& c : lower) c = static_cast<char>(std::tolower(c));
  std::string_view rest;
  if (lower.rfind("http://", 0) == 0) rest = url.substr(7);
  if (lower.rfind("https://", 0) == 0) rest = url.substr(8);
  return !rest.empty() && rest.front() != '/';
}

TrophyOutcome InterpretTrophyReply(int status, std::string_view body) {
  TrophyOutcome outcome;
  TrophyReply reply = ParseTrophyReplyBody(body);
  outcome.code = reply.code;
  // A code that trophy_result::Name does not know becomes kSystemError with a warning.
  if (!trophy_result::Name(reply.code)) {
    outcome.warnings.push_back("WARNING: incorrect return code " +
                               std::to_string(reply.code) +
                               " from the server; SYSTEMERROR is reported.\n");
    outcome.code = trophy_result::kSystemError;
  }
  if (!reply.url.empty() && !IsTrustedUrl(reply.url)) {
    outcome.warnings.push_back(
        "WARNING: the server's URL is not an http or https address and is "
        "dropped: '" +
        reply.url + "'\n");
    reply.url.clear();
  }
  outcome.url = std::move(reply.url);
  // The status is applied last, so it overrides the body's code, while the warnings from the body
  // checks are kept.
  if (status == kHttpConnectionFailed)
    outcome.code = trophy_result::kNoConnection;
  else if (IsSystemErrorStatus(status))
    outcome.code = trophy_result::kSystemError;
  return outcome;
}

}  // namespace net
