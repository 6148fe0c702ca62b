// Sends the hall-of-fame data to the score server: one HTTP POST of the
// enciphered trophy document per send, made on a worker thread so that the
// game keeps running while it waits. The scripts poll for the outcome.
//
// Threads: every member function is for the main thread. The worker works
// on its own copy of the data and shares only the outcome of its send; it
// publishes the result code and URL before it marks the send done. The
// worker never outlives its welcome: it gives up by the time-out, and when
// the sender is deleted first it is abandoned (it co-owns what it uses,
// writes nothing more to the logger and ends at its next look at the
// clock), so neither deleting the sender nor leaving the game waits for it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "net/ilogger.h"
#include "net/trophy_cipher.h"

class HallOfFameData;

class TrophySender {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kSending = 1;
  static constexpr int kDone = 2;
  // Used for a time-out that is not positive; longer ones are cut to
  // kMaxTimeOut.
  static constexpr float kDefaultTimeOut = 5.0f;
  static constexpr float kMaxTimeOut = 3600.0f;

  // A null logger discards the diagnostics. A cipher table that is not
  // valid (TrophyCipher::IsValidTable) is replaced by the default one with
  // a warning.
  explicit TrophySender(
      std::shared_ptr<net::ILogger> logger = nullptr,
      std::string_view cipher_table = TrophyCipher::kDefaultTable);
  // Never waits for a running send: logs "error: trophy sender is deleted,
  // but thread still sending data to server." and abandons it.
  ~TrophySender();
  TrophySender(const TrophySender&) = delete;
  TrophySender& operator=(const TrophySender&) = delete;

  // Starts sending a copy of `data` to `host` ("name", "name:port",
  // "http://name") at `path`, the whole exchange bounded by the time-out in
  // seconds. While a send is running the call only logs "\nWarning: already
  // sending data!\n" and returns false.
  bool Send(const HallOfFameData& data, const std::string& host,
            const std::string& path, float time_out_seconds);

  struct Response {
    bool done = false;  // the last send has ended
    int code = 0;       // trophy_result code
    std::string url;    // http(s) URL from the server, or empty
  };
  // The state of the last send with the code and URL of the last one that
  // ended: they stay readable until the next send ends. Before any send:
  // not done, SUCCESS and no URL.
  Response Poll();
  // kIdle before the first send, else kSending or kDone.
  int State();

  // Worker threads still running, abandoned ones included.
  static int RunningWorkers();

 private:
  struct Exchange;
  static void Work(Exchange& exchange);
  // Ends a send whose worker has not ended well past its deadline (a name
  // server that never answers): NOCONNECTION, and the worker is told to
  // give up.
  void EndOverdueSend();

  std::shared_ptr<net::ILogger> logger_;
  TrophyCipher cipher_;
  std::shared_ptr<Exchange> exchange_;  // the last send; null before one
  int code_ = 0;
  std::string url_;
};
