// A small HTTP server for the trophy tests: it listens on 127.0.0.1 at a
// free port, serves one scripted reply per connection it accepts (no more
// connections than replies), records the requests, and stops by itself
// after its lifetime or when destroyed.
#pragma once

#include <SFML/Network/TcpListener.hpp>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
 public:
  struct Reply {
    std::string raw;  // the bytes sent back, then the connection closes
    // Waited before replying, after the whole request arrived.
    std::chrono::milliseconds delay{0};
    // Accept and answer nothing, until the server stops.
    bool silent = false;
  };

  explicit LocalHttpServer(
      std::vector<Reply> replies,
      std::chrono::seconds lifetime = std::chrono::seconds(20));
  ~LocalHttpServer();

  // "127.0.0.1:port", as the sender takes its host.
  std::string host() const;
  unsigned short port() const { return port_; }
  int connections() const { return connections_; }
  std::vector<std::string> requests() const;

  // A complete reply with the status and a Content-Length.
  static std::string Response(int status, const std::string& body);
  // A port nothing listens on (one that was free a moment ago).
  static unsigned short ClosedPort();

 private:
  void Serve(std::chrono::steady_clock::time_point end);
  bool SleepUntil(std::chrono::steady_clock::time_point when) const;

  sf::TcpListener listener_;
  unsigned short port_ = 0;
  std::vector<Reply> replies_;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};
