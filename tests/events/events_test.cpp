/*
 * Tests how events reach their listeners, first through EventDispatcher directly and then through
 * the script functions hge.add_event_listener, remove_event_listener, is_event_listener_added and
 * fire_event. Listeners receive events in the order they were added, duplicates included. A
 * dispatch made inside a callback is delivered in full before the outer delivery goes on.
 * Listeners removed during a delivery are skipped, and those added during it wait for the next
 * event. A Player shares one order between engine and script listeners, and the script API treats
 * a duplicate pair, removing an absent pair, a missing Lua function and a missing argument as
 * fatal errors.
 */
#include <functional>
#include <string>
#include <vector>

#include "events/event.h"
#include "events/event_dispatcher.h"
#include "events/ievent_listener.h"
#include "events/player.h"
#include "support/script_fixture.h"

namespace {

// Records "<tag>:<event>:<param>" and runs an optional action.
class Recorder : public IEventListener {
 public:
  // The action runs after the line is logged, so anything it dispatches appears after this
  // listener's own entry.
  Recorder(std::vector<std::string>& log, std::string tag,
           std::function<void()> action = {})
      : log_(log), tag_(std::move(tag)), action_(std::move(action)) {}
  void OnEvent(const Event& event) override {
    log_.push_back(tag_ + ":" + event.name + ":" + event.param);
    if (action_) action_();
  }

 private:
  // The log is held by reference, so every test declares its vector before its Recorders.
  std::vector<std::string>& log_;
  std::string tag_;
  std::function<void()> action_;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(EventDispatcherTest, InsertionOrderDuplicatesAndRemoval) {
  EventDispatcher dispatcher;
  Log log;
  Recorder a(log, "a"), b(log, "b");
  dispatcher.DispatchEvent(Event("E"));  // nobody listens
  dispatcher.AddEventListener("E", &a);
  dispatcher.AddEventListener("F", &a);
  dispatcher.AddEventListener("E", &b);
  // The registration order a(E), a(F), b(E), a(E) makes E reach a, then b, then a again.
  dispatcher.AddEventListener("E", &a);
  dispatcher.DispatchEvent(Event("E", "p"));
  EXPECT_EQ(log, (Log{"a:E:p", "b:E:p", "a:E:p"}));
  log.clear();
  dispatcher.RemoveEventListener("E", &a);  // both entries, F untouched
  dispatcher.RemoveEventListener("G", &b);  // absent: nothing
  dispatcher.DispatchEvent(Event("E"));
  dispatcher.DispatchEvent(Event("F"));
  EXPECT_EQ(log, (Log{"b:E:", "a:F:"}));
}

TEST(EventDispatcherTest, NestedEventIsDeliveredFirst) {
  EventDispatcher dispatcher;
  Log log;
  Recorder inner(log, "inner");
  // first dispatches INNER inside its own callback, so inner logs before second gets OUTER.
  Recorder first(log, "first",
                 [&] { dispatcher.DispatchEvent(Event("INNER")); });
  Recorder second(log, "second");
  dispatcher.AddEventListener("OUTER", &first);
  dispatcher.AddEventListener("OUTER", &second);
  dispatcher.AddEventListener("INNER", &inner);
  dispatcher.DispatchEvent(Event("OUTER"));
  EXPECT_EQ(log, (Log{"first:OUTER:", "inner:INNER:", "second:OUTER:"}));
}

TEST(EventDispatcherTest, ChangesDuringDeliveryAreSafe) {
  EventDispatcher dispatcher;
  Log log;
  auto doomed = std::make_unique<Recorder>(log, "doomed");
  Recorder late(log, "late");
  Recorder remover(log, "remover", [&] {
    dispatcher.RemoveEventListener("E", doomed.get());
    doomed.reset();  // destroyed while the delivery is under way
    dispatcher.AddEventListener("E", &late);
  });
  // Delivery order is self, remover, doomed. self is still called even though it removes itself,
  // doomed is removed and destroyed before its turn and never called, and late, added during the
  // delivery, waits for the next dispatch.
  Recorder self_remover(
      log, "self", [&] { dispatcher.RemoveEventListener("E", &self_remover); });
  dispatcher.AddEventListener("E", &self_remover);
  dispatcher.AddEventListener("E", &remover);
  dispatcher.AddEventListener("E", doomed.get());
  dispatcher.DispatchEvent(Event("E"));
  EXPECT_EQ(log, (Log{"self:E:", "remover:E:"}));
  log.clear();
  dispatcher.RemoveEventListener("E", &remover);
  dispatcher.DispatchEvent(Event("E"));
  EXPECT_EQ(log, (Log{"late:E:"}));
}

class ScriptEvents : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    Run("log = '' "
        "function A(e, p) log = log .. 'A(' .. e .. ',' .. p .. ')' end "
        "function B(e, p) log = log .. 'B(' .. e .. ',' .. p .. ')' end");
  }
  // The Player's listener calls share one order with the hge.* script listeners, as the
  // engine-and-script test shows.
  Player player_{nullptr, 1, "Leon", "1", 0, 10};
};

TEST_F(ScriptEvents, ListenersInOrderAndDepthFirst) {
  Run("hge.fire_event('NOBODY', '') "
      "hge.add_event_listener('E', 'A') hge.add_event_listener('E', 'B') "
      "hge.add_event_listener('F', 'A') "
      "hge.fire_event('E', 'p') hge.fire_event('F', 5)");
  EXPECT_EQ(GlobalText("log"), "A(E,p)B(E,p)A(F,5)");
  // After A leaves E, the list for E reads B, C, A. C fires F inside its own call, so A(F,in)
  // comes before A(E,out).
  Run("log = '' "
      "function C(e, p) log = log .. 'C' hge.fire_event('F', 'in') end "
      "hge.remove_event_listener('E', 'A') hge.add_event_listener('E', 'C') "
      "hge.add_event_listener('E', 'A') hge.fire_event('E', 'out')");
  EXPECT_EQ(GlobalText("log"), "B(E,out)CA(F,in)A(E,out)");
}

TEST_F(ScriptEvents, EngineAndScriptListenersShareOneOrder) {
  Log log;
  Recorder engine(log, "engine", [&] { log.push_back(GlobalText("log")); });
  Run("hge.add_event_listener('E', 'A')");
  // Added between A and B, the engine listener finds "A(E,x)" in the log, which shows A has run
  // and B has not yet.
  player_.AddEventListener("E", &engine);
  Run("hge.add_event_listener('E', 'B') hge.fire_event('E', 'x')");
  EXPECT_EQ(log, (Log{"engine:E:x", "A(E,x)"}));
  EXPECT_EQ(GlobalText("log"), "A(E,x)B(E,x)");
  player_.RemoveEventListener("E", &engine);
}

TEST_F(ScriptEvents, PairsAreUniqueAndRemovalIsChecked) {
  Run("hge.add_event_listener('E', 'A')");
  EXPECT_EQ(
      MessageOf(FatalText([&] {
        luaL_dostring(L, "hge.add_event_listener('E', 'A')");
        script::rethrow_kept_exception();
      })),
      "Second time add the same event handler. event name: E callback: A");
  Run("function f() hge.remove_event_listener('X', 'A') end");
  EXPECT_EQ(MessageOf(FatalText([] { call_va("f", ""); })),
            "Can't find event handler. event name: X callback: A");
  // After removal, is_event_listener_added turns from true to false and firing E runs nothing, so
  // the log stays empty.
  Run("before = hge.is_event_listener_added('E', 'A') "
      "hge.remove_event_listener('E', 'A') "
      "after = hge.is_event_listener_added('E', 'A') "
      "hge.fire_event('E', '')");
  EXPECT_EQ(GlobalText("log"), "");
  Run("s = tostring(before) .. tostring(after)");
  EXPECT_EQ(GlobalText("s"), "truefalse");
}

TEST_F(ScriptEvents, CallbackMayRemoveItselfAndOthersDuringDelivery) {
  // In the first fire, A runs, B was removed before its turn, and C was added too late; the second
  // fire reaches only C, giving "AC".
  Run("function A(e, p) log = log .. 'A' "
      "  hge.remove_event_listener('E', 'A') "
      "  hge.remove_event_listener('E', 'B') "
      "  hge.add_event_listener('E', 'C') end "
      "function C() log = log .. 'C' end "
      "hge.add_event_listener('E', 'A') hge.add_event_listener('E', 'B') "
      "hge.fire_event('E', '') hge.fire_event('E', '')");
  EXPECT_EQ(GlobalText("log"), "AC");
}

TEST_F(ScriptEvents, MissingCallbackAndMissingArguments) {
  // A listener naming a function that does not exist is accepted when added and fails only when
  // the event fires.
  Run("hge.add_event_listener('E', 'Gone') function f() hge.fire_event('E', "
      "'') end");
  EXPECT_EQ(MessageOf(FatalText([] { call_va("f", ""); })),
            "Can't find Lua function:'Gone'.");
  // Calling fire_event without its parameter is fatal, and the fire_event function itself is named
  // as the reporter.
  Run("function g() hge.fire_event('E') end");
  std::string fatal = FatalText([] { call_va("g", ""); });
  EXPECT_EQ(ReporterOf(fatal), "fire_event");
  EXPECT_EQ(MessageOf(fatal), "Nil value occure");
}
