// The trophy functions of the script library, against a local server.
#include <gtest/gtest.h>

#include <chrono>
#include <lua.hpp>
#include <string>
#include <thread>

#include "app/globals.h"
#include "local_http_server.h"
#include "net/trophies.h"
#include "script/lua_support.h"
#include "support/game_harness.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class TrophyScriptTest : public ::testing::Test {
 protected:
  // Resets the shared g_trophies before starting the scripted harness, so each test begins with no
  // pending send, then loads a login with one trophy through the script functions.
  void SetUp() override {
    g_trophies.Destroy();
    g_trophies = {};
    g_trophies.Create();
    harness_.Start(GameHarness::Options().Script());
    L = harness_.L;
    Run("hge.hall_of_fame_data_clear() "
        "hge.hall_of_fame_data_init_login('bob', 'secret', 'g1', '') "
        "hge.hall_of_fame_data_add_trophy('t1', '', '', '', '10', '')");
  }
  // Stops the harness and tears down g_trophies, then waits up to five seconds for sender workers
  // to finish so none runs on into the next test.
  void TearDown() override {
    harness_.Stop();
    g_trophies.Destroy();
    g_trophies = {};
    const auto end = Clock::now() + 5s;
    while (TrophySender::RunningWorkers() > 0 && Clock::now() < end)
      std::this_thread::sleep_for(5ms);
  }

  // Compiles and runs the chunk in protected mode; on failure the assertion prints the Lua error
  // left on top of the stack.
  void Run(const std::string& code) {
    ASSERT_EQ(luaL_loadstring(L, code.c_str()), 0) << lua_tostring(L, -1);
    ASSERT_EQ(script::protected_call(L, 0, 0), 0) << lua_tostring(L, -1);
  }
  // is_server_respond's three results joined by ",".
  std::string Respond() {
    Run("local done, code, url = hge.is_server_respond() "
        "result = tostring(done) .. ',' .. code .. ',' .. url");
    lua_getglobal(L, "result");
    std::string text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return text;
  }
  // Polls every 5 ms until the first result reads "true" or the bound passes, and returns the last
  // text either way.
  std::string WaitRespond(Clock::duration bound = 8s) {
    const auto end = Clock::now() + bound;
    std::string text = Respond();
    while (text.rfind("true", 0) != 0 && Clock::now() < end) {
      std::this_thread::sleep_for(5ms);
      text = Respond();
    }
    return text;
  }

  GameHarness harness_;
  lua_State* L = nullptr;
};

TEST_F(TrophyScriptTest, ASendReportsTheServersCodeAndUrl) {
  // Before any send, the script sees done as false and the code as SUCCESS.
  EXPECT_EQ(Respond(), "false,SUCCESS,");
  LocalHttpServer server(
      {{LocalHttpServer::Response(200, "OK\nCODE=2&URL=https://s/p7")}});
  Run("hge.async_send_data_to_server('" + server.host() + "', '/trophy')");
  EXPECT_EQ(WaitRespond(), "true,WRONGPASSWORD,https://s/p7");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].rfind("POST /trophy HTTP/1.1\r\n", 0), 0u);
}

TEST_F(TrophyScriptTest, ErrorStatusAndGarbageAreSystemErrors) {
  LocalHttpServer server(
      {{LocalHttpServer::Response(404, "OK\nCODE=0")}, {"garbage\r\n\r\n"}});
  Run("hge.async_send_data_to_server('" + server.host() + "', '/trophy')");
  EXPECT_EQ(WaitRespond(), "true,SYSTEMERROR,");
  Run("hge.async_send_data_to_server('" + server.host() + "', '/trophy')");
  EXPECT_EQ(WaitRespond(), "true,SYSTEMERROR,");
}

TEST_F(TrophyScriptTest, TheTimeOutSettingBoundsASlowServer) {
  LocalHttpServer server({{LocalHttpServer::Response(200, "OK\nCODE=0"), 4s}});
  // Only the first setting takes effect: 0 and -3 leave the time-out at one second.
  Run("hge.set_time_out_for_server(1) hge.set_time_out_for_server(0) "
      "hge.set_time_out_for_server(-3)");
  EXPECT_EQ(g_trophies.time_out_seconds, 1);
  const auto start = Clock::now();
  Run("hge.async_send_data_to_server('" + server.host() + "', '/trophy')");
  // The server waits four seconds, but the one-second time-out ends the send as NOCONNECTION well
  // before that.
  EXPECT_EQ(WaitRespond(4s), "true,NOCONNECTION,");
  EXPECT_LT(Clock::now() - start, 3s);
}

TEST_F(TrophyScriptTest, ASilentServerNeverHoldsUpTheExit) {
  LocalHttpServer server({{"", 0ms, true}});
  Run("hge.async_send_data_to_server('" + server.host() + "', '/trophy')");
  Run("hge.async_send_data_to_server('" + server.host() + "', '/trophy')");
  const auto end = Clock::now() + 5s;
  while (server.requests().empty() && Clock::now() < end)
    std::this_thread::sleep_for(5ms);
  EXPECT_EQ(server.connections(), 1);  // the second call was ignored
  // No result is reported while the first send still waits on the silent server.
  EXPECT_EQ(Respond(), "false,SUCCESS,");
  const auto start = Clock::now();
  // Stopping the harness and destroying g_trophies must both return within 500 ms even though the
  // worker is still waiting.
  harness_.Stop();
  g_trophies.Destroy();  // as the game's teardown does
  EXPECT_LT(Clock::now() - start, 500ms);
}

// The text of the error that ends the program, fatal or standard.
template <typename Action>
std::string ErrorText(Action action) {
  // Returns the message of any std::exception the action throws, or "<no error>" when nothing is
  // thrown, so a test can search the text.
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "<no error>";
}

TEST_F(TrophyScriptTest, ArgumentsAreChecked) {
  // A non-numeric cost passed from a script surfaces as an error carrying the same message
  // HallOfFameData throws.
  EXPECT_NE(ErrorText([&] {
              Run("hge.hall_of_fame_data_add_trophy('a','b','c','d','x','f')");
            }).find("\"cost\" parameter must have a numeric format"),
            std::string::npos);
  // Calling the send with only a host, which leaves the path nil, is refused with this message.
  EXPECT_NE(ErrorText([&] {
              Run("hge.async_send_data_to_server('h')");
            }).find("Nil value occure"),
            std::string::npos);
}

}  // namespace
