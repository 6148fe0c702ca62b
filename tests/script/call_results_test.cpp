/*
 * Checks the calls from C++ into Lua functions, where a format's letters before '>' type the
 * arguments and those after it type the results. Results come back as a value or a tuple; an empty
 * function or handler answers std::nullopt, and a result of the wrong type or count is fatal with
 * a fixed text. Every test takes lua_gettop first and checks the stack is back at it, even after a
 * failure or a thrown exception.
 */
#include "script/call_results.h"

#include "support/script_fixture.h"

using CallResults = ScriptTest;

TEST_F(CallResults, ResultsComeBackByValueAndLeaveTheStackAsItWas) {
  Run("function pair(a, b, c) return 4, a .. b .. c end "
      "function half(x) return x / 2 end");
  const int top = lua_gettop(L);
  // "sss>is" passes three strings and takes an int and a string, which the structured binding
  // unpacks.
  auto [number, text] = script::call_global<int, std::string>(
      "pair", "sss>is", "a", std::string("b"), "c");
  EXPECT_EQ(number, 4);
  EXPECT_EQ(text, "abc");
  EXPECT_DOUBLE_EQ(script::call_global<double>("half", "d>d", 5.0), 2.5);
  EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(CallResults, FunctionsAndHandlersAnswerNothingWhenInvalid) {
  Run("function state(name, param) return #name + #param end");
  const int top = lua_gettop(L);
  LuaFunction function(L, "state");
  EXPECT_EQ(script::call<int>(function, "ss>i", std::string("ab"), "c"), 3);
  LuaHandler handler(L, "state");
  EXPECT_EQ(script::call<int>(handler, "ss>i", "abcd", "e"), 5);
  LuaFunction empty_function;
  LuaHandler empty_handler;
  // A default-built function or handler calls nothing and yields no value.
  EXPECT_EQ(script::call<int>(empty_function, "ss>i", "a", "b"), std::nullopt);
  EXPECT_EQ(script::call<int>(empty_handler, "ss>i", "a", "b"), std::nullopt);
  EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(CallResults, FailuresKeepTheirTextsAndTheStackBalanced) {
  Run("function give() return 'x' end");
  const int top = lua_gettop(L);
  // The function returns a string where the format asks for a number.
  EXPECT_EQ(
      MessageOf(FatalText([] { script::call_global<int>("give", ">i"); })),
      "wrong result type, error running function give expected number!");
  // The format's result letter is 's' while the requested type takes 'b', which the text reports.
  EXPECT_EQ(
      MessageOf(FatalText([] { script::call_global<bool>("give", ">s"); })),
      "result letters of format '>s' do not match the results taken: 'b'");
  LuaHandler handler(L, "give");
  // Through a handler the same failure is wrapped in a prefix naming the function.
  const std::string wrapped =
      MessageOf(FatalText([&] { script::call<float>(handler, ">f"); }));
  EXPECT_EQ(wrapped.rfind("error in call lua function: Lua function "
                          "(func)=give cause: ",
                          0),
            0u)
      << wrapped;
  EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(CallResults, StackGuardRestoresTheTopOnExceptions) {
  const int top = lua_gettop(L);
  EXPECT_THROW(
      {
        script::StackGuard guard(L);
        lua_pushnumber(L, 1);
        lua_newtable(L);
        throw std::runtime_error("leave");
      },
      std::runtime_error);
  // The guard's destructor runs during unwinding and restores the top saved at its construction.
  EXPECT_EQ(lua_gettop(L), top);
}
