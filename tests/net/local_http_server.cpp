#include "local_http_server.h"

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/SocketSelector.hpp>
#include <SFML/Network/TcpSocket.hpp>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// Polling slice for every wait, a 1 MiB cap on a recorded request, and the longest time spent
// reading one request.
constexpr std::chrono::milliseconds kSlice{20};
constexpr std::size_t kMaxRequest = 1 << 20;
constexpr std::chrono::seconds kRequestTime{3};

// True once the head and the Content-Length bytes of the body arrived.
bool IsRequestComplete(const std::string& request) {
  // The match is case-sensitive, and a Content-Length found after the blank line is ignored; 16 is
  // the length of "Content-Length: ". With the head ending at 40 and a length of 5, the request is
  // complete once 49 bytes have arrived.
  const std::size_t head_end = request.find("\r\n\r\n");
  if (head_end == std::string::npos) return false;
  std::size_t length = 0;
  const std::size_t field = request.find("Content-Length: ");
  if (field != std::string::npos && field < head_end)
    length = std::strtoul(request.c_str() + field + 16, nullptr, 10);
  return request.size() >= head_end + 4 + length;
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::vector<Reply> replies,
                                 std::chrono::seconds lifetime)
    : replies_(std::move(replies)) {
  if (listener_.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost) !=
      sf::Socket::Done)
    throw std::runtime_error("the test server can't listen on 127.0.0.1");
  port_ = listener_.getLocalPort();
  // The thread starts last, so port_ and replies_ are already set when Serve runs.
  thread_ = std::thread(&LocalHttpServer::Serve, this, Clock::now() + lifetime);
}

LocalHttpServer::~LocalHttpServer() {
  // Serve sees stop_ within one slice, so the join waits at most about 20 ms beyond the current
  // step.
  stop_ = true;
  thread_.join();
}

std::string LocalHttpServer::host() const {
  return "127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> LocalHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::string LocalHttpServer::Response(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) +
         " Reason\r\nContent-Type: text/plain\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The listener closes when the function returns, leaving the port free.
unsigned short LocalHttpServer::ClosedPort() {
  sf::TcpListener listener;
  listener.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost);
  return listener.getLocalPort();
}

// Returns false if stop_ was set before the time was reached, which tells the caller to stop
// serving.
bool LocalHttpServer::SleepUntil(Clock::time_point when) const {
  while (Clock::now() < when) {
    if (stop_) return false;
    std::this_thread::sleep_for(
        std::min<Clock::duration>(kSlice, when - Clock::now()));
  }
  return !stop_;
}

void LocalHttpServer::Serve(Clock::time_point end) {
  sf::SocketSelector selector;
  selector.add(listener_);
  for (const Reply& reply : replies_) {
    sf::TcpSocket client;
    bool accepted = false;
    while (!accepted && !stop_ && Clock::now() < end)
      accepted = selector.wait(sf::milliseconds(kSlice.count())) &&
                 listener_.accept(client) == sf::Socket::Done;
    // Giving up on accepting also drops the remaining replies.
    if (!accepted) break;
    ++connections_;

    std::string request;
    // Non-blocking, so receive returns NotReady instead of stalling past the deadlines.
    client.setBlocking(false);
    sf::SocketSelector reader;
    reader.add(client);
    // A request gets at most three seconds, and never runs past the server's lifetime.
    const auto request_end = std::min(end, Clock::now() + kRequestTime);
    while (!IsRequestComplete(request) && request.size() < kMaxRequest &&
           !stop_ && Clock::now() < request_end) {
      if (!reader.wait(sf::milliseconds(kSlice.count()))) continue;
      char buffer[4096];
      std::size_t received = 0;
      const sf::Socket::Status status =
          client.receive(buffer, sizeof buffer, received);
      if (status == sf::Socket::Done)
        request.append(buffer, received);
      else if (status != sf::Socket::NotReady)
        break;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(request);
    }

    // Holds the connection open without answering until the server stops; the replies after it are
    // never served.
    if (reply.silent) {
      SleepUntil(end);
      break;
    }
    if (!SleepUntil(std::min(end, Clock::now() + reply.delay))) break;
    // The client may stop reading a long reply and close: sending then
    // fails (SFML keeps SIGPIPE away).
    std::size_t sent = 0;
    while (sent < reply.raw.size() && !stop_ && Clock::now() < end) {
      std::size_t now_sent = 0;
      const sf::Socket::Status status = client.send(
          reply.raw.data() + sent, reply.raw.size() - sent, now_sent);
      // A partial send still advances by the bytes taken; NotReady retries after a 1 ms pause.
      sent += now_sent;
      if (status == sf::Socket::NotReady)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      else if (status != sf::Socket::Done && status != sf::Socket::Partial)
        break;
    }
    client.disconnect();
  }
}
