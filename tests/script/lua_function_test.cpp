/*
 * Tests LuaFunction, a reference to a script function loaded from the top of the stack either as a
 * function value or as the name of a global. It also tests LuaHandler, which loads such a function
 * from a key of the table on top of the stack. The checks cover how long a reference keeps its
 * function, the text ToString gives for each kind, and the fatal texts Call_va and Call raise.
 */
#include "script/lua_function.h"

#include "script/lua_handler.h"
#include "support/script_fixture.h"

using LuaFunctionTest = ScriptTest;

namespace {
// Pushes the value of script expression `source` and loads a function
// reference from it.
LuaFunction LoadFrom(lua_State* L, const std::string& source) {
  // Evaluates the expression so its value is on top of the stack for LoadFromLua; the first test
  // shows the height unchanged after loading.
  EXPECT_EQ(0, luaL_dostring(L, ("return " + source).c_str()));
  LuaFunction function;
  function.LoadFromLua(L);
  return function;
}
}  // namespace

// The script's global is cleared and garbage is collected twice, the second time after the first
// holder is deleted. The call can only work if the copied reference still keeps the function
// alive.
TEST_F(LuaFunctionTest, ReferenceOutlivesTheScriptsOwnAndItsFirstCopy) {
  Run("seen = '' function keep(x) seen = seen .. x end");
  int top = lua_gettop(L);
  LuaFunction* first = new LuaFunction(LoadFrom(L, "keep"));
  EXPECT_EQ(lua_gettop(L), top);
  Run("keep = nil collectgarbage('collect')");
  LuaFunction copy(*first);
  delete first;
  Run("collectgarbage('collect')");
  EXPECT_TRUE(copy.Call_va("s", "a"));
  EXPECT_EQ(GlobalText("seen"), "a");
  EXPECT_EQ(copy.ToString(),
            "Lua function (refId)=" + std::to_string(copy.ref()));
}

TEST_F(LuaFunctionTest, NamesAndInvalidReferences) {
  LuaFunction empty;
  EXPECT_FALSE(empty.IsValid());
  EXPECT_EQ(empty.ToString(), "Invalid function");
  // An invalid reference makes Call_va return false rather than raise.
  EXPECT_FALSE(empty.Call_va(""));

  // A string is kept as a name and looked up only at call time, so the missing global fails then.
  LuaFunction by_name = LoadFrom(L, "'OnThing'");
  EXPECT_EQ(by_name.ToString(), "Lua function (func)=OnThing");
  EXPECT_EQ(MessageOf(FatalText([&] { by_name.Call_va(""); })),
            "can't find global function by name:OnThing");

  // Tables and numbers are rejected when loaded.
  for (const char* wrong : {"{}", "12"})
    EXPECT_EQ(MessageOf(FatalText([&] { LoadFrom(L, wrong); })),
              "Unknow type. Function can be string or function.");
}

TEST_F(LuaFunctionTest, FloatLetterAndErrorTexts) {
  Run("function half(x) return x / 2 end function boom() error('no', 0) end");
  LuaFunction half(L, "half");
  float result = 0;
  // The f letter passes a float and reads one back, so 3 / 2 gives 1.5; the result stays on the
  // stack.
  EXPECT_TRUE(half.Call_va("f>f", 3.0, &result));
  EXPECT_FLOAT_EQ(result, 1.5f);
  lua_pop(L, 1);

  LuaFunction boom(L, "boom");
  // Here the message joins the function's ToString text and the script message with a space, not a
  // colon.
  EXPECT_EQ(MessageOf(FatalText([&] { boom.Call_va(""); })),
            "error running function Lua function (func)=boom no");
  EXPECT_EQ(MessageOf(FatalText([&] { boom.Call_va("q"); })),
            "invalid option 'q' in cpp before call: Lua function (func)=boom");
  Run("function raise_table() error({}) end");
  std::string fatal =
      FatalText([&] { LuaFunction(L, "raise_table").Call_va(""); });
  EXPECT_EQ(ReporterOf(fatal), "LuaFunction::Call_va");
}

TEST_F(LuaFunctionTest, HandlerFromTableKeys) {
  Run("function boom() error('no', 0) end "
      "t = {on_click = function(id) clicked = id end, on_boom = 'boom'}");
  lua_getglobal(L, "t");
  int top = lua_gettop(L);
  LuaHandler click, absent, boom;
  // The third argument makes a missing key fatal. With false, the handler stays invalid and
  // calling it returns false.
  click.Load(L, "on_click", true);
  absent.Load(L, "on_fade_in", false);
  boom.Load(L, "on_boom", false);
  EXPECT_EQ(MessageOf(FatalText([&] { LuaHandler().Load(L, "on_x", true); })),
            "handler : on_x not found");
  EXPECT_EQ(lua_gettop(L), top);

  EXPECT_TRUE(click.Call("s", "button"));
  EXPECT_EQ(GlobalText("clicked"), "button");
  EXPECT_FALSE(absent.IsValid());
  EXPECT_FALSE(absent.Call("s", "button"));
  EXPECT_EQ(absent.ToString(), "on_fade_in = Invalid function");
  // A handler failure wraps the text that calling the same function directly raises, so the
  // expected text is built from that inner fatal text.
  EXPECT_EQ(MessageOf(FatalText([&] { boom.Call(""); })),
            "error in call lua function: Lua function (func)=boom cause: " +
                FatalText([&] {
                  LuaFunction inner = boom.function();
                  inner.Call_va("");
                }));
  // A handler built from a name alone reports 'unknown' as its key.
  EXPECT_EQ(LuaHandler(L, "Exit").ToString(),
            "unknown = Lua function (func)=Exit");
}
