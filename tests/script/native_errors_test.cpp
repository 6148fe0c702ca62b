// Errors raised inside native functions: fatal errors pass through every
// protected call unchanged; script errors are script errors.
#include "events/player.h"
#include "script/lua_function.h"
#include "script_api/script_function.h"
#include "support/script_fixture.h"

namespace {

// Counts calls of count, to show that natives do not run after a fatal error until it has been
// reported.
int calls_after_fatal = 0;

// Each native throws one kind of exception, to show how safe_native carries each kind through the
// script.
int native_fatal(lua_State*) { throw crush_exception("game", 12, "boom"); }
int native_script_error(lua_State*) {
  throw ScriptError("can't find control with id:'x");
}
// A thrown value that is neither a crush_exception nor a ScriptError.
int native_foreign(lua_State*) { throw 42; }
int native_count(lua_State*) {
  ++calls_after_fatal;
  return 0;
}
// Returns its string, int and bool arguments. The tests use it to show the conversions: an int
// argument truncates a numeric string, a missing int gives 0, and a table where a string is wanted
// is fatal.
int native_text_argument(lua_State* L) {
  lua_pushstring(L, script::arg_string(L, 1, "text_argument").c_str());
  lua_pushnumber(L, script::arg_int(L, 2));
  lua_pushboolean(L, script::arg_bool(L, 3));
  return 3;
}

class NativeErrors : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    calls_after_fatal = 0;
    // Every native is registered through safe_native, which gives the exception behaviour the
    // tests check.
    lua_register(L, "fatal", script::safe_native<native_fatal>);
    lua_register(L, "script_error", script::safe_native<native_script_error>);
    lua_register(L, "foreign", script::safe_native<native_foreign>);
    lua_register(L, "count", script::safe_native<native_count>);
    lua_register(L, "text_argument", script::safe_native<native_text_argument>);
  }
};

}  // namespace

TEST_F(NativeErrors, FatalErrorPassesThroughUnchanged) {
  // A script pcall does not swallow it, and natives refuse to run after it.
  Run("function direct() fatal() end "
      "function guarded() pcall(fatal) count() after = 'ran' end");
  // The fatal text is the reporter, the number in parentheses and the message, then a newline.
  const std::string original = "game(12):boom\n";
  EXPECT_EQ(FatalText([] { call_va("direct", ""); }), original);
  // In guarded, pcall does not stop the fatal error, so count never runs and after is never set.
  EXPECT_EQ(FatalText([&] { LuaFunction(L, "guarded").Call_va(""); }),
            original);
  EXPECT_EQ(calls_after_fatal, 0);
  // The runtime is usable again afterwards.
  call_va("count", "");
  // One count after the fatal error has been reported shows that natives run again.
  EXPECT_EQ(calls_after_fatal, 1);
}

TEST_F(NativeErrors, FatalErrorPassesThroughNestedCalls) {
  // native (fire_event) -> listener -> script -> native (fatal)
  Player player(nullptr, 1, "Leon", "1", 0, 10);
  Run("function on_e() fatal() end hge.add_event_listener('E', 'on_e') "
      "function outer() hge.fire_event('E', '') end");
  // The same text arrives after passing through the native fire_event and the listener it calls.
  EXPECT_EQ(FatalText([] { call_va("outer", ""); }), "game(12):boom\n");
}

TEST_F(NativeErrors, OtherExceptionsAreKeptToo) {
  Run("function f() pcall(foreign) end");
  // A script pcall does not stop a foreign exception either; it reaches the C++ caller with its
  // original type.
  EXPECT_THROW(call_va("f", ""), int);
}

TEST_F(NativeErrors, ScriptErrorIsCatchableAndReportedByTheCall) {
  // ScriptError becomes an ordinary script error. pcall returns false and the message, and an
  // uncaught one is reported by call_va with the function name.
  Run("ok, message = pcall(script_error) function f() script_error() end");
  EXPECT_EQ(GlobalText("ok"), "<none>");  // false is not text
  EXPECT_EQ(GlobalText("message"), "can't find control with id:'x");
  EXPECT_EQ(MessageOf(FatalText([] { call_va("f", ""); })),
            "error running function f: can't find control with id:'x");
}

TEST_F(NativeErrors, ArgumentConventions) {
  Run("a, b, c = text_argument(7, '3.9', 1)");
  EXPECT_EQ(GlobalText("a"), "7");
  // The string '3.9' read as an int gives 3.
  EXPECT_EQ(GlobalText("b"), "3");
  Run("a, b, c = text_argument('x')");
  EXPECT_EQ(GlobalText("b"), "0");
  EXPECT_EQ(GlobalText("c"), "<none>");
  // A table where a string is wanted is fatal, and the error is reported under the name passed to
  // arg_string.
  Run("function f() text_argument({}) end");
  std::string fatal = FatalText([] { call_va("f", ""); });
  EXPECT_EQ(ReporterOf(fatal), "text_argument");
  EXPECT_EQ(MessageOf(fatal), "Nil value occure");
}

// Runs without the fixture. lua_init fills g_lua_state, whose globals must then hold each named
// hook as a function, and a second init is fatal.
TEST(ScriptRuntime, SecondInitIsFatalAndFirstScriptDefinesEngineHooks) {
  lua_init();
  EXPECT_EQ(MessageOf(FatalText([] { lua_init(); })),
            "second initialize of Lua.");
  for (const char* name :
       {"SaveUserData", "CommonInterface_OnGameWindowClose",
        "OnChangeScreenCallback", "LoadNextEpisodeScreens", "ChangeVideoMode",
        "SaveDataToUserData", "IsObjectIdPrecentInUserData"}) {
    lua_getglobal(g_lua_state, name);
    EXPECT_TRUE(lua_isfunction(g_lua_state, -1)) << name;
    lua_pop(g_lua_state, 1);
  }
  // The demo lets the player close the window (the engine saves first).
  bool takes_over = true;
  // The hook answers through a b result. The variable starts as true, so a false value must come
  // from the hook.
  call_va("CommonInterface_OnGameWindowClose", ">b", &takes_over);
  EXPECT_FALSE(takes_over);
  script::shutdown();
}

namespace {

class FakeButton : public Object {
 public:
  // Named play so that the lookup below returns this control for that id.
  FakeButton() : Object("play") {}
};
class FakeLabel : public Object {};

int native_find_button(lua_State* L) {
  // find_control raises a catchable script error when no control of this type has the id, and the
  // message names the type and the screen.
  auto button = find_control<FakeButton>(script::arg_string(L, 1, "find"));
  lua_pushstring(L, button->GetName().c_str());
  return 1;
}
int native_find_direct(lua_State* L) {
  // find_control_direct fails with a fatal error instead, even for 'play', because the lookup
  // returns a FakeButton rather than a FakeLabel.
  find_control_direct<FakeLabel>(script::arg_string(L, 1, "find"));
  return 0;
}

}  // namespace

TEST_F(NativeErrors, ControlLookupScriptErrorAndDirectFatalError) {
  auto button = std::make_shared<FakeButton>();
  // The first function maps an id to a control, and only 'play' is found. The second gives the
  // current screen name for messages.
  set_control_lookup({[&](const std::string& id) {
                        return id == "play"
                                   ? std::static_pointer_cast<Object>(button)
                                   : nullptr;
                      },
                      [] { return std::string("main"); }});
  lua_register(L, "find", script::safe_native<native_find_button>);
  lua_register(L, "find_direct", script::safe_native<native_find_direct>);
  Run("found = find('play') ok, missing = pcall(find, 'quit') "
      "function direct() find_direct('play') end");
  EXPECT_EQ(GlobalText("found"), "play");
  EXPECT_EQ(GlobalText("missing"),
            "can't find control with id:'quit and type: (anonymous "
            "namespace)::FakeButton'. on screen: 'main'.'");
  EXPECT_EQ(MessageOf(FatalText([] { call_va("direct", ""); })),
            "can't find control with id:'play'.");
  // Clears the lookup so later tests do not find this test's control.
  set_control_lookup({});
}

TEST_F(NativeErrors, PanicTextNamesTheScheduledCall) {
  lua_pushstring(L, "attempt to call a nil value");
  // panic_text takes the message on top of the stack. Once a context is set, the text also names
  // the scheduled callback, and an empty context removes that part again.
  EXPECT_EQ(script::panic_text(L),
            "lua panic function: attempt to call a nil value");
  script::set_panic_context("OnTimer");
  EXPECT_EQ(script::panic_text(L),
            "lua panic function: attempt to call a nil value. in schedule "
            "event manager with callback = OnTimer");
  script::set_panic_context("");
  lua_pop(L, 1);
}
