/*
 * Checks TrophySender end to end against a local HTTP server. Send starts a worker that builds the
 * trophy document from a copy of the data, enciphers it, posts it and interprets the reply, while
 * the caller calls Poll, as the scripts do, until done. The tests cover the exact request form and
 * the result codes and log lines for many replies. They also cover failed connections, time-outs,
 * refused hosts and paths, data the cipher refuses, overlapping sends, deleting a sender mid-send
 * and a bad cipher table. Workers can outlive a test, so TearDown waits for RunningWorkers to
 * reach zero.
 */
#include "net/trophy_sender.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "local_http_server.h"
#include "net/hall_of_fame_data.h"
#include "net/password_digest.h"
#include "net/trophy_cipher.h"
#include "net/trophy_document.h"
#include "net/trophy_result.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Collects every logged text in one string; the mutex is needed because the sender's worker logs
// while the test thread reads.
class RecordingLogger : public net::ILogger {
 public:
  void log(const std::string& text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    text_ += text;
  }
  std::string text() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
  }

 private:
  mutable std::mutex mutex_;
  std::string text_;
};

class TrophySenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.InitLogin("bob", "secret", "g1", "extra");
    data_.AddTrophy({"t1", "", "", "", "10", ""});
  }
  void TearDown() override {
    // No worker of one test may run on into the next.
    EXPECT_TRUE(
        WaitFor([] { return TrophySender::RunningWorkers() == 0; }, 5s));
  }

  // Checks the condition every 5 ms, returns true as soon as it holds, and returns false once the
  // bound has passed without it holding.
  template <typename Condition>
  static bool WaitFor(Condition condition, Clock::duration bound) {
    const auto end = Clock::now() + bound;
    while (!condition()) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }

  // Polls as the scripts do until the send ends.
  static TrophySender::Response WaitDone(TrophySender& sender,
                                         Clock::duration bound = 8s) {
    // Returns the last polled response even when the bound ends first, so callers check done
    // themselves.
    TrophySender::Response response;
    WaitFor(
        [&] {
          response = sender.Poll();
          return response.done;
        },
        bound);
    return response;
  }

  // trophy_result::Name gives null for codes outside its table, and mapping that to text lets
  // tests compare names with EXPECT_EQ.
  static std::string Name(int code) {
    const char* name = trophy_result::Name(code);
    return name ? name : "(out of range)";
  }

  std::shared_ptr<RecordingLogger> logger_ =
      std::make_shared<RecordingLogger>();
  HallOfFameData data_;
};

TEST_F(TrophySenderTest, BeforeAnySendNothingIsDone) {
  TrophySender sender(logger_);
  const TrophySender::Response response = sender.Poll();
  EXPECT_FALSE(response.done);
  EXPECT_EQ(Name(response.code), "SUCCESS");
  EXPECT_EQ(response.url, "");
  EXPECT_EQ(sender.State(), TrophySender::kIdle);
}

TEST_F(TrophySenderTest, PostsTheEncipheredDocumentAndLogsItWithoutTheDigest) {
  LocalHttpServer server({{LocalHttpServer::Response(
      200, "OK\nCODE=2&URL=http://scores.example/page7")}});
  TrophySender sender(logger_);
  // The last argument is the time-out in seconds, as the one-second case below shows by ending
  // near one second.
  ASSERT_TRUE(sender.Send(data_, server.host(), "/trophy", 5));
  const TrophySender::Response response = WaitDone(sender);
  ASSERT_TRUE(response.done);
  EXPECT_EQ(Name(response.code), "WRONGPASSWORD");
  EXPECT_EQ(response.url, "http://scores.example/page7");
  EXPECT_EQ(sender.State(), TrophySender::kDone);

  ASSERT_EQ(server.requests().size(), 1u);
  const std::string request = server.requests()[0];
  const std::string document = *net::BuildTrophyDocument(data_);
  const std::string head_end = "\r\n\r\n";
  EXPECT_EQ(request.rfind("POST /trophy HTTP/1.1\r\n", 0), 0u) << request;
  const std::vector<std::string> fields = {
      "\r\nAccept: */*\r\n",
      "\r\nContent-Type: application/x-www-form-urlencoded\r\n",
      "\r\nHost: " + server.host() + "\r\n",
      "\r\nContent-Length: " + std::to_string(document.size()) + "\r\n"};
  for (const std::string& field : fields)
    EXPECT_NE(request.find(field), std::string::npos) << field;
  // Everything after the blank line that ends the head is the body, and it must equal the default
  // cipher's output for the same document.
  EXPECT_EQ(request.substr(request.find(head_end) + head_end.size()),
            *TrophyCipher().Encipher(document));

  const std::string log = logger_->text();
  EXPECT_NE(
      log.find("\n----DATA-BEGIN------------------------------------------"
               "---\n<DATA><GAME id=\"g1\"/><USER login=\"bob\" "
               "pass=\"(hidden)\" /><TROPHY param0=\"t1\" "
               "param4=\"10\"/></DATA>\n----DATA-END-----------------"
               "------------------------------\n"),
      std::string::npos)
      << log;
  // Neither the digest nor the password itself may appear anywhere in the log.
  EXPECT_EQ(log.find(net::PasswordDigest("secret")), std::string::npos);
  EXPECT_EQ(log.find("secret"), std::string::npos);
  EXPECT_NE(log.find("\nserver return(status): 200\nserver message(body): "
                     "OK\nCODE=2&URL=http://scores.example/page7\n"),
            std::string::npos)
      << log;
}

struct ServerCase {
  const char* what;
  std::string raw;  // the server's whole reply
  std::string code;
  std::string url;
  std::string logged;  // a piece of the log
};

class ServerReplies : public TrophySenderTest,
                      public ::testing::WithParamInterface<ServerCase> {};

TEST_P(ServerReplies, GiveTheResultAndALogLine) {
  const ServerCase& c = GetParam();
  LocalHttpServer server({{c.raw}});
  TrophySender sender(logger_);
  ASSERT_TRUE(sender.Send(data_, server.host(), "/trophy", 5));
  const TrophySender::Response response = WaitDone(sender);
  ASSERT_TRUE(response.done) << c.what;
  EXPECT_EQ(Name(response.code), c.code) << c.what;
  EXPECT_EQ(response.url, c.url) << c.what;
  EXPECT_NE(logger_->text().find(c.logged), std::string::npos)
      << c.what << "\n"
      << logger_->text();
}

// 8 << 20 is 8,388,608 bytes of padding after the code line, far past the 65536-byte limit the log
// reports.
const std::string kHugeBody =
    "OK\nCODE=1&URL=http://s/p\n" + std::string(8 << 20, 'x');

INSTANTIATE_TEST_SUITE_P(
    Replies, ServerReplies,
    ::testing::Values(
        ServerCase{"relative URL",
                   LocalHttpServer::Response(200, "OK\nCODE=2&URL=page7"),
                   "WRONGPASSWORD", "", "not an http or https address"},
        ServerCase{"not found",
                   LocalHttpServer::Response(404, "OK\nCODE=2&URL=page7"),
                   "SYSTEMERROR", "", "server return(status): 404"},
        ServerCase{"server error", LocalHttpServer::Response(500, ""),
                   "SYSTEMERROR", "", "server return(status): 500"},
        ServerCase{"no code", LocalHttpServer::Response(200, "hello"),
                   "SUCCESS", "", "server message(body): hello\n"},
        ServerCase{"unknown code", LocalHttpServer::Response(200, "\nCODE=12"),
                   "SYSTEMERROR", "", "incorrect return code 12"},
        ServerCase{"garbage", "hello there\r\n\r\n", "SYSTEMERROR", "",
                   "server return(status): 1000"},
        ServerCase{"closed without a reply", "", "SYSTEMERROR", "",
                   "server return(status): 1000"},
        ServerCase{
            "chunked",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
            "3\r\nOK\n\r\nC\r\nCODE=4&URL=h\r\n8\r\nttp://s/\r\n0\r\n\r\n",
            "NOTACCEPTED", "http://s/", "server return(status): 200"},
        // Read until the limit, then cut: the code at its start still
        // counts, and the log shows only the beginning.
        ServerCase{"huge", "HTTP/1.1 200 OK\r\n\r\n" + kHugeBody,
                   "NEEDAUTHENTICATION", "http://s/p",
                   "the reply is longer than 65536 bytes"}));

TEST_F(TrophySenderTest, NoServerGivesNoConnection) {
  TrophySender sender(logger_);
  // ClosedPort gives a port with no listener, so the connect fails and the result is NOCONNECTION
  // with a log line naming the address.
  const std::string host =
      "127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort());
  ASSERT_TRUE(sender.Send(data_, host, "/trophy", 5));
  const TrophySender::Response response = WaitDone(sender);
  ASSERT_TRUE(response.done);
  EXPECT_EQ(Name(response.code), "NOCONNECTION");
  EXPECT_NE(logger_->text().find("can't connect to 127.0.0.1"),
            std::string::npos);
}

TEST_F(TrophySenderTest, HostsAndPathsThatCouldAlterTheRequestAreRefused) {
  LocalHttpServer server({{LocalHttpServer::Response(200, "")}}, 2s);
  // Each pair would change the request if used: a line break in the host, an https scheme the host
  // parser refuses, a path carrying its own request line and headers, and a path with a blank. All
  // end as NOCONNECTION before any connection is opened.
  for (const auto& [host, path] :
       {std::pair<std::string, std::string>{server.host() + "\r\nX: y", "/t"},
        {"https://" + server.host(), "/t"},
        {server.host(), "/t HTTP/1.0\r\nX: y\r\n\r\n"},
        {server.host(), "/a b"}}) {
    TrophySender sender(logger_);
    ASSERT_TRUE(sender.Send(data_, host, path, 5));
    EXPECT_EQ(Name(WaitDone(sender).code), "NOCONNECTION") << host << path;
  }
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(TrophySenderTest, AReplySlowerThanTheTimeOutEndsTheSendAtTheTimeOut) {
  // The server answers after four seconds, while the send allows one.
  LocalHttpServer server({{LocalHttpServer::Response(200, "OK\nCODE=0"), 4s}});
  TrophySender sender(logger_);
  const auto start = Clock::now();
  ASSERT_TRUE(sender.Send(data_, server.host(), "/trophy", 1));
  const TrophySender::Response response = WaitDone(sender, 4s);
  const auto took = Clock::now() - start;
  ASSERT_TRUE(response.done);
  EXPECT_EQ(Name(response.code), "NOCONNECTION");
  // Ending between 0.9 and 3 seconds shows that the time-out, not the server's delay, ended the
  // send.
  EXPECT_GE(took, 900ms);
  EXPECT_LT(took, 3s);
  EXPECT_NE(logger_->text().find("no complete reply from 127.0.0.1"),
            std::string::npos)
      << logger_->text();
}

TEST_F(TrophySenderTest, DeletingTheSenderDoesNotWaitForASilentServer) {
  LocalHttpServer server({{"", 0ms, true}});
  auto sender = std::make_unique<TrophySender>(logger_);
  // A 60-second time-out keeps the worker waiting, so the sender is still in kSending when it is
  // deleted.
  ASSERT_TRUE(sender->Send(data_, server.host(), "/trophy", 60));
  ASSERT_TRUE(WaitFor([&] { return server.requests().size() == 1; }, 5s));
  EXPECT_EQ(sender->State(), TrophySender::kSending);

  const auto start = Clock::now();
  // Deleting must return at once, leave the worker running on its own and log a last line saying
  // so.
  sender.reset();  // the game exits
  EXPECT_LT(Clock::now() - start, 500ms);
  const std::string log = logger_->text();
  const std::string deleted =
      "error: trophy sender is deleted, but thread still sending data to "
      "server.";
  ASSERT_GE(log.size(), deleted.size());
  EXPECT_EQ(log.substr(log.size() - deleted.size()), deleted);
  // The abandoned worker ends soon and logs nothing more.
  EXPECT_TRUE(WaitFor([] { return TrophySender::RunningWorkers() == 0; }, 2s));
  EXPECT_EQ(logger_->text(), log);
}

TEST_F(TrophySenderTest, DataTheCipherRefusesIsInvalidAndNeverSent) {
  LocalHttpServer server({{LocalHttpServer::Response(200, "")}}, 2s);
  // A byte above ASCII passes the document builder but not the cipher, so the send ends as
  // INVALIDDATA, logs the message and never connects.
  data_.InitLogin("bob\xc8", "secret", "g1", "");
  TrophySender sender(logger_);
  ASSERT_TRUE(sender.Send(data_, server.host(), "/trophy", 5));
  const TrophySender::Response response = WaitDone(sender);
  ASSERT_TRUE(response.done);
  EXPECT_EQ(Name(response.code), "INVALIDDATA");
  EXPECT_EQ(response.url, "");
  EXPECT_NE(logger_->text().find("Can't generate or crypt data.\n"),
            std::string::npos);
  EXPECT_EQ(server.connections(), 0);

  data_.InitLogin("bob\x01", "secret", "g1", "");  // not even a document
  // The same sender can start again once the earlier send is done.
  ASSERT_TRUE(sender.Send(data_, server.host(), "/trophy", 5));
  EXPECT_EQ(Name(WaitDone(sender).code), "INVALIDDATA");
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(TrophySenderTest, ASecondSendWhileSendingChangesNothing) {
  // The second reply is delayed 500 ms so that the third Send surely arrives while the second is
  // still running.
  LocalHttpServer server(
      {{LocalHttpServer::Response(200, "OK\nCODE=2&URL=http://s/a")},
       {LocalHttpServer::Response(200, "OK\nCODE=1&URL=http://s/b"), 500ms}});
  TrophySender sender(logger_);
  ASSERT_TRUE(sender.Send(data_, server.host(), "/trophy", 5));
  ASSERT_EQ(Name(WaitDone(sender).code), "WRONGPASSWORD");

  ASSERT_TRUE(sender.Send(data_, server.host(), "/trophy", 5));
  // A Send while another runs returns false, logs a warning and leaves the running send untouched,
  // so no request for /other is ever made.
  EXPECT_FALSE(sender.Send(data_, server.host(), "/other", 5));
  EXPECT_NE(logger_->text().find("\nWarning: already sending data!\n"),
            std::string::npos);
  // While the second send runs, the first one's result stays readable.
  const TrophySender::Response during = sender.Poll();
  EXPECT_FALSE(during.done);
  EXPECT_EQ(Name(during.code), "WRONGPASSWORD");
  EXPECT_EQ(during.url, "http://s/a");

  const TrophySender::Response after = WaitDone(sender);
  EXPECT_EQ(Name(after.code), "NEEDAUTHENTICATION");
  EXPECT_EQ(after.url, "http://s/b");
  EXPECT_EQ(server.connections(), 2);
  for (const std::string& request : server.requests())
    EXPECT_EQ(request.find("/other"), std::string::npos);
}

TEST_F(TrophySenderTest, SendsACopyOfTheDataTakenWhenTheSendStarts) {
  LocalHttpServer server({{LocalHttpServer::Response(200, ""), 300ms}});
  TrophySender sender(logger_);
  ASSERT_TRUE(sender.Send(data_, server.host(), "/trophy", 5));
  // Computed from the data before Clear; the request must end with it, showing that Send's copy,
  // not the cleared data_, was sent.
  const std::string sent =
      *TrophyCipher().Encipher(*net::BuildTrophyDocument(data_));
  data_.Clear();  // the scripts go on while the worker sends
  WaitDone(sender);
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string request = server.requests()[0];
  EXPECT_EQ(request.substr(request.size() - sent.size()), sent);
}

TEST_F(TrophySenderTest, AnInvalidCipherTableGivesTheDefaultAndAWarning) {
  LocalHttpServer server({{LocalHttpServer::Response(200, "")}});
  // A table that fails the cipher's checks is replaced by the default with a log warning, and the
  // body below matches the default cipher's output.
  TrophySender sender(logger_, "too short");
  EXPECT_NE(logger_->text().find("the built-in one is used"),
            std::string::npos);
  ASSERT_TRUE(sender.Send(data_, server.host(), "/trophy", 5));
  WaitDone(sender);
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string sent =
      *TrophyCipher().Encipher(*net::BuildTrophyDocument(data_));
  const std::string request = server.requests()[0];
  EXPECT_EQ(request.substr(request.size() - sent.size()), sent);
}

}  // namespace
