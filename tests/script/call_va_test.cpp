/*
 * Tests call_va. It calls a global script function by name. A format string describes the call:
 * letters before '>' push arguments taken from the variadic list, and letters after it read
 * results into the pointers that follow. The cases check the stack height before and after each
 * call, which values each result letter accepts or rejects, and the fatal error texts that
 * FatalText captures. A successful call leaves its results on the stack, so each test that reads
 * results pops them itself.
 */
#include <cmath>

#include "support/script_fixture.h"

using CallVa = ScriptTest;

TEST_F(CallVa, EmptyFormatCallsWithoutArgumentsAndLeavesNothing) {
  // The function adds its argument count plus one on each call, so calls ending at 1 shows exactly
  // one call with zero arguments.
  Run("calls = 0 function count(...) calls = calls + select('#', ...) + 1 end");
  int top = lua_gettop(L);
  call_va("count", "");
  // With no result letters, the call leaves nothing behind on the stack.
  EXPECT_EQ(lua_gettop(L), top);
  EXPECT_EQ(GlobalText("calls"), "1");
}

TEST_F(CallVa, ArgumentsArePushedByLetter) {
  Run(R"(function echo(...)
           local t = {}
           for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end
           return table.concat(t, ",")
         end)");
  const char* text = nullptr;
  // Each letter takes one argument. s takes a C string, and nullptr for the last s arrives as nil.
  // b takes an int seen as a boolean, so 7 gives true and 0 gives false. i takes an int and d
  // takes a double. The s after '>' writes into text.
  call_va("echo", "sbbids>s", "x", 7, 0, -3, 2.5, nullptr, &text);
  EXPECT_STREQ(text, "x,true,false,-3,2.5,nil");
  // The string result is still on the stack after the check, so it is popped here.
  lua_pop(L, 1);
}

TEST_F(CallVa, SeveralResultsAreWrittenInOrderAndLeftOnTheStack) {
  Run("function two(a, b, c) return 4, a .. b .. c end");
  int top = lua_gettop(L);
  int number = 0;
  const char* text = nullptr;
  call_va("two", "sss>is", "a", "b", "c", &number, &text);
  EXPECT_EQ(number, 4);
  EXPECT_STREQ(text, "abc");
  // Both results stay on the stack, so the top grows by exactly two.
  EXPECT_EQ(lua_gettop(L), top + 2);
  lua_pop(L, 2);
}

// One result letter read from one returned script expression.
struct ResultCase {
  // Expression placed after return in the generated function give; an empty string makes give
  // return nothing.
  const char* returned;
  char letter;
  double expected;    // for b, d, i
  const char* text;   // for s
  const char* error;  // message of the fatal error, or null
};

class CallVaResult : public CallVa,
                     public ::testing::WithParamInterface<ResultCase> {};

TEST_P(CallVaResult, ReadsOrRejectsTheValue) {
  const ResultCase& c = GetParam();
  Run(std::string("function give() return ") + c.returned + " end");
  std::string format = std::string(">") + c.letter;
  bool flag = false;
  double number = 0;
  int integer = 0;
  const char* text = nullptr;
  // Picks the output variable whose type matches the letter. Any other letter, such as 'x', still
  // gets the pointer to text, so the call always has an out argument.
  void* out = c.letter == 'b'   ? static_cast<void*>(&flag)
              : c.letter == 'd' ? static_cast<void*>(&number)
              : c.letter == 'i' ? static_cast<void*>(&integer)
                                : static_cast<void*>(&text);
  // FatalText gives the fatal error's text, or "<no error>" when the call finished normally.
  std::string fatal = FatalText([&] { call_va("give", format.c_str(), out); });
  if (c.error) {
    EXPECT_EQ(MessageOf(fatal), c.error);
    return;
  }
  ASSERT_EQ(fatal, "<no error>");
  switch (c.letter) {
    case 'b':
      EXPECT_EQ(flag, c.expected != 0);
      break;
    case 'd':
      EXPECT_DOUBLE_EQ(number, c.expected);
      break;
    case 'i':
      EXPECT_EQ(integer, static_cast<int>(c.expected));
      break;
    case 's':
      EXPECT_STREQ(text, c.text);
      break;
  }
  // A successful read leaves its one result on the stack.
  lua_pop(L, 1);
}

// Traced cases: the string '12' read as i gives 12, and 2.9 and -2.9 truncate toward zero to 2 and
// -2. For b, only real booleans pass, so 1 fails and so does no result at all. For s, the number
// 42 is accepted as its text '42'.
INSTANTIATE_TEST_SUITE_P(
    Letters, CallVaResult,
    ::testing::Values(
        ResultCase{"'12'", 'i', 12, nullptr, nullptr},
        ResultCase{"2.9", 'i', 2, nullptr, nullptr},
        ResultCase{"-2.9", 'i', -2, nullptr, nullptr},
        ResultCase{"true", 'i', 0, nullptr,
                   "wrong result type, error running function give expected "
                   "number!"},
        ResultCase{"' 1.5'", 'd', 1.5, nullptr, nullptr},
        ResultCase{"'x'", 'd', 0, nullptr,
                   "wrong result type, error running function give expected "
                   "number!"},
        ResultCase{"true", 'b', 1, nullptr, nullptr},
        ResultCase{"false", 'b', 0, nullptr, nullptr},
        ResultCase{"1", 'b', 0, nullptr,
                   "wrong result type, error running function give expected "
                   "boolean!"},
        ResultCase{"", 'b', 0, nullptr,
                   "wrong result type, error running function give expected "
                   "boolean!"},
        ResultCase{"42", 's', 0, "42", nullptr},
        ResultCase{"'text'", 's', 0, "text", nullptr},
        ResultCase{"{}", 's', 0, nullptr,
                   "wrong result type, error running function give expected "
                   "string!"},
        ResultCase{"1", 'x', 0, nullptr,
                   "invalid option 'x' in cpp before call: give"}));

TEST_F(CallVa, FailuresGiveTheirTexts) {
  Run("function boom() error('bad thing', 0) end function ok() end");
  // Each failure names its stage: the missing global, an unknown letter found before the call, and
  // the script's own message after 'error running function'. Error level 0 keeps position text out
  // of 'bad thing'.
  EXPECT_EQ(MessageOf(FatalText([] { call_va("nope", ""); })),
            "Can't find Lua function:'nope'.");
  EXPECT_EQ(MessageOf(FatalText([] { call_va("ok", "sf", "a", 1.0); })),
            "invalid option 'f' in cpp before call: ok");
  EXPECT_EQ(MessageOf(FatalText([] { call_va("boom", ""); })),
            "error running function boom: bad thing");
  // An error whose value is a table has no text, so call_va itself reports the nil value error.
  std::string not_text = FatalText([&] {
    Run("function raise_table() error({}) end");
    call_va("raise_table", "");
  });
  EXPECT_EQ(ReporterOf(not_text), "call_va");
  EXPECT_EQ(MessageOf(not_text), "Nil value occure");
}

TEST_F(CallVa, StackStaysBalancedAfterFailures) {
  Run("function boom() error('x') end");
  int top = lua_gettop(L);
  FatalText([] { call_va("boom", "s", "a"); });
  FatalText([] { call_va("nope", ""); });
  FatalText([] { call_va("boom", "sq", "a"); });
  // Whether the function raises, is missing, or has an unknown letter after an argument was
  // already pushed, the stack ends at its height from before the calls.
  EXPECT_EQ(lua_gettop(L), top);
}
