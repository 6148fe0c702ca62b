// One HTTP/1.1 POST over an SFML TCP socket, bounded in time and size:
// the whole exchange (connection, request and reply) ends by a deadline or
// when its caller gives up, and at most kMaxHttpReply bytes of a reply are
// kept. The statuses of a failed exchange are those of SFML's HTTP client.
// Runs on the trophy sender's worker thread; touches no shared state.
#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

constexpr int kHttpInvalidResponse = 1000;
constexpr int kHttpConnectionFailed = 1001;
constexpr std::size_t kMaxHttpReply = 64 * 1024;

struct HttpReply {
  int status = kHttpConnectionFailed;
  std::string body;
  // Why the exchange failed or was cut short, for the log; empty when it
  // went well.
  std::string problem;
};

struct HttpHost {
  std::string name;
  unsigned short port = 80;
};

// "name", "name:port" or the same after "http://" and before a final "/".
// Nothing for https (there is no TLS here), an empty or odd name, or a
// port outside 1..65535.
std::optional<HttpHost> ParseHttpHost(std::string_view text);

struct HttpPostRequest {
  std::string host;  // as ParseHttpHost reads it
  std::string uri;   // "/" is put in front when missing
  std::vector<std::pair<std::string, std::string>> fields;
  std::string body;
};

// Status line, header fields and body of a raw reply; a chunked body is
// joined. kHttpInvalidResponse when there is no "HTTP/x.y nnn" status
// line. A reply cut short keeps what arrived.
HttpReply ParseHttpResponse(std::string_view raw);

// Sends the request and reads the reply until the server closes the
// connection, the reply's Content-Length is reached or kMaxHttpReply
// bytes arrived. kHttpConnectionFailed when the host is not valid or not
// found, the connection fails, or the deadline passes or `cancelled`
// becomes true first.
HttpReply HttpPost(const HttpPostRequest& request,
                   std::chrono::steady_clock::time_point deadline,
                   const std::atomic<bool>& cancelled);

}  // namespace net
