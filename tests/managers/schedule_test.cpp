// Delayed script calls: ids, parameters, per-screen countdown, cancelling,
// and the fatal errors of bad parameters and failing callbacks.
#include "support/screens_fixture.h"

namespace {

class ScheduleTest : public ScreensTest {
 protected:
  // Example log entry: f(true, 3) appends "f(boolean:0:true,number:3:3)", where the middle field
  // is the value printed with %.17g, or 0 for any value that is not a number.
  void SetUp() override {
    ScreensTest::SetUp();
    // Every call of f appends its arguments, typed, to `log`.
    Run("log = '' "
        "function f(...) "
        "  local parts = {} "
        "  for i = 1, select('#', ...) do "
        "    local v = select(i, ...) "
        "    parts[i] = type(v) .. ':' .. string.format('%.17g', "
        "      type(v) == 'number' and v or 0) .. ':' .. tostring(v) "
        "  end "
        "  log = log .. 'f(' .. table.concat(parts, ',') .. ')' "
        "end "
        "function g() log = log .. 'g' end");
  }
  // dt is in seconds while hge.schedule takes milliseconds: two updates of 0.25 cover a 500 ms
  // delay.
  void Update(float dt) { ScheduleEventManager::Instance().Update(dt); }
};

}  // namespace

// Cancelling id 2 does not free it for reuse; the next call gets 3.
TEST_F(ScheduleTest, IdsCountFromOneAndAreNeverReused) {
  Show("a");
  Exec(
      "id1 = hge.schedule(100, 'g') id2 = hge.schedule(100, 'g') "
      "hge.cancel(id2) id3 = hge.schedule(100, 'g')");
  EXPECT_EQ(GlobalText("id1"), "1");
  EXPECT_EQ(GlobalText("id2"), "2");
  EXPECT_EQ(GlobalText("id3"), "3");
}

TEST_F(ScheduleTest, ParametersArriveTypedWhenTheDelayHasPassed) {
  Show("a");
  // "7" reads as a number; numbers are kept as floats (2^24 + 1 -> 2^24).
  Exec("hge.schedule(500, 'f', true, 3, 'x', '7', 16777217)");
  // Half of the 500 ms delay has passed, so nothing has run yet.
  Update(0.25f);
  EXPECT_EQ(GlobalText("log"), "");
  Update(0.25f);
  // 16777217 (2^24 + 1) cannot be held in a float, so it arrives as 16777216.
  EXPECT_EQ(GlobalText("log"),
            "f(boolean:0:true,number:3:3,string:0:x,number:7:7,"
            "number:16777216:16777216)");
  // A further second of updates shows that the call ran once and was removed.
  Update(1.0f);  // ran once, then gone
  EXPECT_EQ(ScheduleEventManager::Instance().PendingCount(), 0u);
}

TEST_F(ScheduleTest, ZeroDelayRunsAtTheNextUpdateAndNestedCallsWait) {
  Show("a");
  Run("function chain() log = log .. 'c' hge.schedule(0, 'g') end");
  // The negative delay is handled like zero: both calls run at the first update.
  Exec("hge.schedule(0, 'chain') hge.schedule(-5, 'g')");
  Update(0.0f);
  std::string first = GlobalText("log");
  // The g that chain schedules waits for the next update, even with a zero delay.
  EXPECT_EQ(first.size(), 2u);  // c and g, the nested g not yet
  Update(0.0f);
  EXPECT_EQ(GlobalText("log"), first + "g");
}

TEST_F(ScheduleTest, WaitsWhileAnotherScreenIsCurrent) {
  Show("a");
  Exec("hge.schedule(1000, 'g')");
  // 750 of the 1000 ms pass on screen a. While b is current, the 5 s do not count. Back on a, 125
  // ms leave 125 to go, and the second 125 ms run g (0.75 + 0.125 + 0.125 = 1.0).
  Update(0.75f);
  Show("b");
  Update(5.0f);
  EXPECT_EQ(GlobalText("log"), "");
  Show("a");
  Update(0.125f);
  EXPECT_EQ(GlobalText("log"), "");
  Update(0.125f);
  EXPECT_EQ(GlobalText("log"), "g");
}

TEST_F(ScheduleTest, ScreensWithTheSameTextKeyShareTheCountdown) {
  // The key of "ab" is its two bytes 0x61 and 0x62; "abcde" and "ebcda" give equal keys, so their
  // screens share one countdown.
  EXPECT_EQ(ScheduleEventManager::TextKey("ab"), 0x6162u);
  EXPECT_EQ(ScheduleEventManager::TextKey("abcde"),
            ScheduleEventManager::TextKey("ebcda"));
  Show("abcde");
  Exec("hge.schedule(500, 'g')");
  Show("ebcda");
  Update(0.5f);
  EXPECT_EQ(GlobalText("log"), "g");
}

TEST_F(ScheduleTest, CancelByNameWhateverTheScreenAndById) {
  Show("a");
  Exec(
      "hge.schedule(100, 'f') keep = hge.schedule(100, 'g') "
      "drop = hge.schedule(100, 'g')");
  Show("b");
  // cancel('f') removes f on both screens, and cancel(drop) removes one g by id, which leaves only
  // keep.
  Exec("hge.schedule(100, 'f') hge.cancel('f') hge.cancel(drop)");
  EXPECT_EQ(ScheduleEventManager::Instance().PendingCount(), 1u);
  Show("a");
  Update(0.1f);
  EXPECT_EQ(GlobalText("log"), "g");
  // The id of a call that already ran, and unknown names: nothing happens.
  Exec(
      "hge.cancel(keep) hge.cancel('nobody') hge.schedule(100, 'g') "
      "hge.cancel_all()");
  EXPECT_EQ(ScheduleEventManager::Instance().PendingCount(), 0u);
}

TEST_F(ScheduleTest, ACallCancelsAnotherDueInTheSameUpdate) {
  Show("a");
  // Whichever runs first cancels the other.
  Run("function p() log = log .. 'p' hge.cancel(qid) end "
      "function q() log = log .. 'q' hge.cancel(pid) end");
  Exec("pid = hge.schedule(100, 'p') qid = hge.schedule(100, 'q')");
  Update(0.2f);
  std::string log = GlobalText("log");
  EXPECT_TRUE(log == "p" || log == "q") << log;
  EXPECT_EQ(ScheduleEventManager::Instance().PendingCount(), 0u);
}

TEST_F(ScheduleTest, FatalErrors) {
  Show("a");
  // A table parameter is rejected, and a call with no function name is fatal as a nil value.
  EXPECT_EQ(ExecFatal("hge.schedule(10, 'f', {})"),
            "params for schedule function 'f'  got unknown type param...");
  EXPECT_EQ(ExecFatal("hge.schedule(10)"), "Nil value occure");

  Run("function broken() error('bad thing') end");
  Exec("hge.schedule(0, 'broken')");
  // A failing callback gives a message that starts with the panic prefix, contains the Lua error
  // and ends with the callback's name.
  std::string text = MessageOf(FatalText([&] { Update(0.0f); }));
  EXPECT_EQ(text.rfind("lua panic function: ", 0), 0u) << text;
  EXPECT_NE(text.find("bad thing"), std::string::npos) << text;
  EXPECT_NE(text.find(". in schedule event manager with callback = broken"),
            std::string::npos)
      << text;

  Exec("hge.schedule(0, 'missing')");
  // A name that is not a global function is fatal when the call comes due, not when it is
  // scheduled.
  EXPECT_EQ(MessageOf(FatalText([&] { Update(0.0f); })),
            "can't find global function by name:missing");
  // The panic context is cleared after a failed call.
  lua_pushstring(L, "plain");
  // Once the failed call has ended, the panic text has no schedule suffix.
  EXPECT_EQ(script::panic_text(L), "lua panic function: plain");
  lua_pop(L, 1);
}
