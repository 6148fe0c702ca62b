/*
 * Sends one HTTP/1.1 POST and reads its reply within a deadline and a size cap. HttpPost checks
 * the host and the path, resolves and connects with the time left, and writes the request on a
 * non-blocking socket. It then gathers reply bytes through a selector until the server closes,
 * IsReplyComplete finds the Content-Length reached, or kMaxHttpReply bytes are held. ReadHead
 * parses the status line and length fields, and ParseHttpResponse turns the final bytes into
 * status and body, joining chunks. The caller's `cancelled` flag is the only outside state it
 * reads.
 */
#include "net/http_post.h"

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/SocketSelector.hpp>
#include <SFML/Network/TcpSocket.hpp>
#include <SFML/System/Sleep.hpp>
#include <algorithm>
#include <cctype>

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks at the deadline and at `cancelled`.
constexpr std::chrono::milliseconds kWaitSlice{100};
constexpr std::size_t kMaxHostName = 253;

// The cast through unsigned char keeps bytes of 128 and above from reaching std::tolower as
// negative values, which it does not accept.
char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// A decimal or hexadecimal count, saturating at `limit` so that no reply
// can make it overflow. Nothing when there is no digit.
std::optional<std::size_t> ReadCount(std::string_view text, int base,
                                     std::size_t limit) {
  std::size_t value = 0, digits = 0;
  for (char c : text) {
    int digit;
    if (IsDigit(c)) {
      digit = c - '0';
    } else if (base == 16 && Lower(c) >= 'a' && Lower(c) <= 'f') {
      digit = Lower(c) - 'a' + 10;
    } else {
      // Reading stops at the first non-digit, so "1a;x" in base 16 gives 26 and "12 ;" in base 10
      // gives 12.
      break;
    }
    ++digits;
    // Once value passes limit it stops changing, so it cannot wrap; with limit 1000, "123456" goes
    // 1, 12, 123, 1234, then holds and returns 1000.
    value = value > limit ? value : value * base + digit;
  }
  if (digits == 0) return std::nullopt;
  return std::min(value, limit);
}

// The head of a reply as far as it arrived.
struct ResponseHead {
  int status = kHttpInvalidResponse;
  bool complete = false;  // the blank line after the fields arrived
  // Offset of the first body byte; it equals the raw size until the blank line is seen, so an
  // unfinished head yields an empty body.
  std::size_t body_start = 0;
  bool chunked = false;
  std::optional<std::size_t> content_length;
};

// Takes the line starting at `pos` without its "\r\n" or "\n"; false when
// no complete line is left.
bool NextLine(std::string_view raw, std::size_t& pos, std::string_view& line) {
  const std::size_t end = raw.find('\n', pos);
  if (end == std::string_view::npos) return false;
  line = raw.substr(pos, end - pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos = end + 1;
  return true;
}

// "HTTP/x.y nnn" and anything after a blank.
int ReadStatusLine(std::string_view line) {
  // Positions are fixed: "HTTP/1.1 200 OK" gives 200 from indexes 9 to 11, while "HTTP/1.1 2000"
  // fails because index 12 must be a blank, and a version such as 1.10 fails too.
  if (line.size() < 12 || !StartsWithNoCase(line, "http/") ||
      !IsDigit(line[5]) || line[6] != '.' || !IsDigit(line[7]) ||
      line[8] != ' ' || !IsDigit(line[9]) || !IsDigit(line[10]) ||
      !IsDigit(line[11]) || (line.size() > 12 && line[12] != ' '))
    return kHttpInvalidResponse;
  return (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
}

ResponseHead ReadHead(std::string_view raw) {
  ResponseHead head;
  std::size_t pos = 0;
  std::string_view line;
  const bool has_status_line = NextLine(raw, pos, line);
  // A reply cut short inside its status line still shows its status.
  head.status = ReadStatusLine(has_status_line ? line : raw);
  head.body_start = raw.size();
  if (!has_status_line || head.status == kHttpInvalidResponse) return head;
  while (NextLine(raw, pos, line)) {
    if (line.empty()) {
      head.complete = true;
      head.body_start = pos;
      return head;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    // The length test turns the prefix compare into an exact name match, so a field whose name
    // only begins with these letters is ignored.
    if (name.size() == 17 && StartsWithNoCase(name, "transfer-encoding")) {
      std::string lower(value);
      std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
      // Any value holding "chunked", such as "gzip, chunked", counts; a later field of this name
      // replaces the earlier result.
      head.chunked = lower.find("chunked") != std::string::npos;
    } else if (name.size() == 14 && StartsWithNoCase(name, "content-length")) {
      // With the limit one past kMaxHttpReply, a larger length can never be reached by the capped
      // raw text, so reading goes on until close, cap or deadline; a length without digits leaves
      // this empty.
      head.content_length = ReadCount(value, 10, kMaxHttpReply + 1);
    }
  }
  return head;
}

// Joins the chunks of a chunked body; a body cut short keeps what arrived.
std::string JoinChunks(std::string_view body) {
  std::string out;
  std::size_t pos = 0;
  std::string_view size_line;
  while (NextLine(body, pos, size_line)) {
    // No chunk can be larger than the whole body, so body.size() bounds the count; extensions
    // after the hex digits, as in "1a;x", are ignored.
    const auto size = ReadCount(Trim(size_line), 16, body.size());
    if (!size || *size == 0) break;
    const std::size_t take = std::min(*size, body.size() - pos);
    out.append(body.substr(pos, take));
    pos += take;
    if (pos < body.size() && body[pos] == '\r') ++pos;
    if (pos < body.size() && body[pos] == '\n') ++pos;
  }
  return out;
}

bool IsReplyComplete(std::string_view raw) {
  const ResponseHead head = ReadHead(raw);
  // Only a reply with Content-Length and no chunked coding can end early; the subtraction cannot
  // wrap because body_start never exceeds raw.size().
  return head.complete && !head.chunked && head.content_length &&
         raw.size() - head.body_start >= *head.content_length;
}

HttpReply Failure(std::string problem) {
  HttpReply reply;
  reply.status = kHttpConnectionFailed;
  reply.problem = std::move(problem);
  return reply;
}

// The time left until the deadline, at least a millisecond (SFML reads a
// zero time as "wait for ever") and at most `most`.
sf::Time TimeLeft(Clock::time_point deadline, Clock::duration most) {
  const auto left = std::clamp<Clock::duration>(
      deadline - Clock::now(), std::chrono::milliseconds(1), most);
  return sf::microseconds(
      std::chrono::duration_cast<std::chrono::microseconds>(left).count());
}

std::string BuildRequestText(const HttpPostRequest& request,
                             const HttpHost& host, const std::string& uri) {
  // Caller fields go first, then Host, Content-Length and Connection: close, which makes the
  // server end the connection after its reply. With port 8080 the Host line reads "Host:
  // name:8080"; port 80 is left out.
  std::string text = "POST " + uri + " HTTP/1.1\r\n";
  for (const auto& [name, value] : request.fields)
    text += name + ": " + value + "\r\n";
  text += "Host: " + host.name;
  if (host.port != 80) text += ":" + std::to_string(host.port);
  text += "\r\nContent-Length: " + std::to_string(request.body.size()) +
          "\r\nConnection: close\r\n\r\n";
  return text + request.body;
}

}  // namespace

std::optional<HttpHost> ParseHttpHost(std::string_view text) {
  if (StartsWithNoCase(text, "https://")) return std::nullopt;
  if (StartsWithNoCase(text, "http://")) text.remove_prefix(7);
  if (!text.empty() && text.back() == '/') text.remove_suffix(1);
  HttpHost host;
  // The last colon splits off the port; a name holding another colon is then refused by the
  // character check below.
  const std::size_t colon = text.rfind(':');
  if (colon != std::string_view::npos) {
    const std::string_view port = text.substr(colon + 1);
    // One to five digits only, so ReadCount below always has a digit and its limit of 99999 is
    // never hit; "70000" still fails the range test.
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), IsDigit))
      return std::nullopt;
    const std::size_t value = *ReadCount(port, 10, 99999);
    if (value == 0 || value > 65535) return std::nullopt;
    host.port = static_cast<unsigned short>(value);
    text = text.substr(0, colon);
  }
  if (text.empty() || text.size() > kMaxHostName) return std::nullopt;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' &&
        c != '_')
      return std::nullopt;
  host.name = std::string(text);
  return host;
}

HttpReply ParseHttpResponse(std::string_view raw) {
  const ResponseHead head = ReadHead(raw);
  HttpReply reply;
  reply.status = head.status;
  if (head.status == kHttpInvalidResponse) return reply;
  const std::string_view body = raw.substr(head.body_start);
  reply.body = head.chunked ? JoinChunks(body) : std::string(body);
  return reply;
}

HttpReply HttpPost(const HttpPostRequest& request, Clock::time_point deadline,
                   const std::atomic<bool>& cancelled) {
  const auto host = ParseHttpHost(request.host);
  if (!host) return Failure("the host is not valid: '" + request.host + "'");
  std::string uri = request.uri;
  if (uri.empty() || uri[0] != '/') uri.insert(0, "/");
  // Blanks, control characters and DEL would end or split the request line, so they are refused;
  // bytes of 128 and above pass.
  for (char c : uri)
    if (static_cast<unsigned char>(c) <= 32 || c == '\x7f')
      return Failure("the path is not valid: '" + request.uri + "'");
  const std::string where = host->name + ":" + std::to_string(host->port);

  const sf::IpAddress address(host->name);  // may wait for a name server
  if (address == sf::IpAddress::None)
    return Failure("can't find the host " + host->name);
  // Name resolution may have used up the time; without this check TimeLeft would still allow a 1
  // ms connection attempt.
  if (Clock::now() >= deadline || cancelled)
    return Failure("no connection to " + where + " within the time-out");
  sf::TcpSocket socket;
  if (socket.connect(address, host->port,
                     TimeLeft(deadline, Clock::duration::max())) !=
      sf::Socket::Done)
    return Failure("can't connect to " + where);
  // From here on send and receive return NotReady instead of blocking, so each loop can check the
  // deadline and `cancelled`.
  socket.setBlocking(false);

  const std::string text = BuildRequestText(request, *host, uri);
  std::size_t sent = 0;
  while (sent < text.size()) {
    if (cancelled || Clock::now() >= deadline)
      return Failure("the request to " + where + " was not sent in time");
    std::size_t now_sent = 0;
    const sf::Socket::Status status =
        socket.send(text.data() + sent, text.size() - sent, now_sent);
    sent += now_sent;
    if (status == sf::Socket::NotReady) {
      sf::sleep(sf::milliseconds(1));
    } else if (status != sf::Socket::Done && status != sf::Socket::Partial) {
      return Failure("the connection to " + where + " broke while sending");
    }
  }

  sf::SocketSelector selector;
  selector.add(socket);
  std::string raw;
  bool cut_short = false;
  char buffer[4096];
  while (true) {
    if (cancelled)
      return Failure("the exchange with " + where + " was given up");
    if (Clock::now() >= deadline)
      return Failure("no complete reply from " + where +
                     " within the time-out");
    // Waits at most 100 ms at a time, so cancellation is seen within about that long; a time-out
    // just loops back to the checks.
    if (!selector.wait(TimeLeft(deadline, kWaitSlice))) continue;
    std::size_t received = 0;
    const sf::Socket::Status status =
        socket.receive(buffer, sizeof buffer, received);
    if (status == sf::Socket::NotReady) continue;
    if (status != sf::Socket::Done) break;  // closed: the reply is complete
    // raw never grows past kMaxHttpReply, so room cannot wrap; with 65530 bytes held and 10
    // received, 6 are kept and the reply is marked cut short.
    const std::size_t room = kMaxHttpReply - raw.size();
    raw.append(buffer, std::min(received, room));
    if (received >= room) {
      cut_short = true;
      break;
    }
    if (IsReplyComplete(raw)) break;
  }
  socket.disconnect();

  // Whatever arrived is parsed even after an early close; without a status line the result carries
  // kHttpInvalidResponse.
  HttpReply reply = ParseHttpResponse(raw);
  if (cut_short)
    reply.problem = "the reply is longer than " +
                    std::to_string(kMaxHttpReply) +
                    " bytes; the rest is ignored";
  return reply;
}

}  // namespace net
