// The demo's save format: everything the progress may hold comes back, and
// a damaged or hostile file is refused as data, never run.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

namespace {

// Loads the demo's save_file.lua into a fresh Lua state with the standard libraries; the state is
// closed after each test.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
    // warn collects each warning in the global warnings. same compares key by key in both
    // directions, so a key missing from either table fails.
    Run(std::string("save_file = dofile('") + SOURCE_DIR +
        "/assets/data/scripts/system/save_file.lua')\n"
        "warnings = {}\n"
        "function warn(m) warnings[#warnings + 1] = m end\n"
        // Equal as the player would see it: nan equals nan.
        "function same(a, b)\n"
        "  if type(a) ~= type(b) then return false end\n"
        "  if type(a) == 'number' then return a == b or (a ~= a and b ~= b) "
        "end\n"
        "  if type(a) ~= 'table' then return a == b end\n"
        "  for k, v in pairs(a) do if not same(v, b[k]) then return false end "
        "end\n"
        "  for k in pairs(b) do if a[k] == nil then return false end end\n"
        "  return true\n"
        "end\n");
  }
  void TearDown() override { lua_close(L); }

  // Asserts that the chunk ran, showing the error text from the stack when it did not.
  void Run(const std::string& code) {
    ASSERT_EQ(0, luaL_dostring(L, code.c_str())) << lua_tostring(L, -1);
  }
  // Runs code ending in "return <text>" and gives that text.
  std::string Text(const std::string& code) {
    EXPECT_EQ(0, luaL_dostring(L, code.c_str())) << lua_tostring(L, -1);
    // Numbers also count as strings here; the stack is emptied so that calls do not pile values
    // up.
    std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<none>";
    lua_settop(L, 0);
    return text;
  }
  // The reason save_file.parse gives for text, or "parsed".
  std::string Refusal(const std::string& text) {
    lua_getglobal(L, "save_file");
    lua_getfield(L, -1, "parse");
    // The text is pushed with its length, so embedded zero bytes reach parse.
    lua_pushlstring(L, text.data(), text.size());
    // parse returns nil and a reason when it refuses; any other first value counts as parsed.
    EXPECT_EQ(0, lua_pcall(L, 1, 2, 0)) << lua_tostring(L, -1);
    std::string reason =
        lua_isnil(L, -2) ? lua_tostring(L, -1) : std::string("parsed");
    lua_settop(L, 0);
    return reason;
  }

  lua_State* L = nullptr;
};

TEST_F(SaveFileTest, EveryValueTheProgressHoldsComesBackExactly) {
  // The values cover NaN, both infinities, integers past 2^53, the smallest subnormal, number,
  // fractional and boolean keys, and a string holding every byte from 0 to 255.
  Run("progress = {\n"
      "  nan = 0/0, inf = 1/0, ninf = -1/0, zero = 0, tenth = 0.1,\n"
      "  big = 2^53 - 1, bigger = 2^60 + 2^10, tiny = 5e-324, huge = 1e300,\n"
      "  [1] = 'one', [2] = 'two', [10] = 'ten', [-3] = 'minus', [1.5] = 'x',\n"
      "  [true] = 'yes', [false] = 'no', flag = false,\n"
      "  bytes = '', quote = 'a\"b\\\\c\\n\\r\\0\\255 \\'',\n"
      "  found = { study = { pieces = { clock = 1, [7] = { deep = true } } } "
      "},\n"
      "}\n"
      "local chars = {}\n"
      "for i = 0, 255 do chars[#chars + 1] = string.char(i) end\n"
      "progress.bytes = table.concat(chars)\n"
      "text = save_file.serialize(progress, warn)\n"
      "back = assert(save_file.parse('return ' .. text))\n");
  EXPECT_EQ("true", Text("return tostring(same(progress, back))"));
  // Integer keys stay numbers, boolean keys stay booleans.
  EXPECT_EQ("one ten yes no",
            Text("return back[1] .. ' ' .. back[10] .. ' ' .. back[true] .. "
                 "' ' .. back[false]"));
  // Writing what was read gives the same text: saves stay comparable.
  EXPECT_EQ("true", Text("return tostring(save_file.serialize(back) == text)"));
  // A full round trip of plain data raises no warning.
  EXPECT_EQ("0", Text("return #warnings"));
}

TEST_F(SaveFileTest, CyclesAndDeepNestingAreCutWithAWarning) {
  // The table refers back to itself twice, through self and through child.parent. Each back
  // reference is dropped with its own warning, giving two, while name survives.
  Run("cyclic = { name = 'me', child = {} }\n"
      "cyclic.self = cyclic\n"
      "cyclic.child.parent = cyclic\n"
      "back = assert(save_file.parse('return ' .. "
      "save_file.serialize(cyclic, warn)))\n");
  EXPECT_EQ("me nil nil 2",
            Text("return back.name .. ' ' .. tostring(back.self) .. ' ' .. "
                 "tostring(back.child.parent) .. ' ' .. #warnings"));
  // A chain of 150 nested tables comes back 99 links deep below the root with one warning, so the
  // chain is cut once at the depth limit.
  Run("deep = {} local t = deep for i = 1, 150 do t.next = {} t = t.next end\n"
      "warnings = {}\n"
      "back = assert(save_file.parse('return ' .. "
      "save_file.serialize(deep, warn)))\n"
      "depth = 0 t = back while t.next do depth = depth + 1 t = t.next end\n");
  EXPECT_EQ("99 1", Text("return depth .. ' ' .. #warnings"));
}

TEST_F(SaveFileTest, DamagedOrHostileFilesAreRefusedWithAReason) {
  struct Case {
    std::string text;
    std::string reason_part;
  };
  // Each case names part of its reason. Programs fail at the first token that parse does not
  // accept as data, such as a call or a loop, so nothing in them executes.
  const std::vector<Case> cases = {
      {"", "'return' expected"},
      {"return", "not a number"},
      {"return {", "unfinished table"},
      {"return { a = 1", "',' or '}' expected"},
      {"return \"unfinished", "unfinished text"},
      {"return \"bad \\q escape\"", "unknown escape"},
      {"return \"\\300\"", "unknown escape"},
      {"return { [{}] = 1 }", "a table as a key"},
      {"return { [0/0] = 1 }", "nil or nan"},
      {"return 1 / 2", "division other than by zero"},
      {"return {} extra", "text after the end"},
      {std::string("\x1bLua\x51\x00", 6), "compiled chunk"},
      // Programs are not data: loops, calls and memory bombs never run.
      {"while true do end", "'return' expected"},
      {"return (function() while true do end end)()", "not a number"},
      {"return ('x'):rep(1e10)", "not a number"},
      {"return os.exit()", "not a number"},
      {"return " + std::string(150, '{') + std::string(150, '}'),
       "nested too deep"},
  };
  // On failure, Refusal runs a second time to print the full reason.
  for (const Case& c : cases)
    EXPECT_NE(std::string::npos, Refusal(c.text).find(c.reason_part))
        << c.text << " -> " << Refusal(c.text);
}

TEST_F(SaveFileTest, OlderSavesStillLoad) {
  // As the first serializer wrote them: every key quoted, nan and infinity
  // as the C library prints them.
  const std::string old_save =
      "return {\n"
      "  [\"episode\"] = \"1\",\n"
      "  [\"found\"] = {\n"
      "    [\"study\"] = {\n"
      "      [\"1\"] = 5,\n"
      "    },\n"
      "  },\n"
      "  [\"money\"] = 12,\n"
      "  [\"odd\"] = -nan,\n"
      "  [\"far\"] = inf,\n"
      "  [\"near\"] = -inf,\n"
      "}\n";
  // Passing the old text as a global string means its quotes need no escaping inside a Lua chunk.
  lua_pushlstring(L, old_save.data(), old_save.size());
  lua_setglobal(L, "old_save");
  Run("back = assert(save_file.parse(old_save))");
  // back.odd ~= back.odd holds only for NaN, so -nan came back as NaN, while the infinities print
  // as inf and -inf.
  EXPECT_EQ("1 5 12 true inf -inf",
            Text("return back.episode .. ' ' .. back.found.study['1'] .. ' ' "
                 ".. back.money .. ' ' .. tostring(back.odd ~= back.odd) .. "
                 "' ' .. tostring(back.far) .. ' ' .. tostring(back.near)"));
}

}  // namespace
