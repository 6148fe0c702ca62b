// The label, input and number functions of the `hge` library: what each
// does to its control, and the argument and lookup errors.
#include <gtest/gtest.h>

#include "controls/input.h"
#include "controls/label.h"
#include "controls/number.h"
#include "engine/hge_font.h"
#include "script_api/script_function.h"
#include "text_control_fixture.h"

namespace {

using Controls::Input;
using Controls::Label;
using Controls::Number;

// The fixture holds a label 'title', an input 'name' and a number 'coins', all drawn with the
// 'caption' font from the resource script.
class WordsFunctionsTest : public TextControlTest {
 protected:
  void SetUp() override {
    TextControlTest::SetUp();
    label = Load<Label>(
        "{id = 'title', kind = 'label', rect = {0, 0, 200, 40},"
        " font = 'caption', text = 'Hello'}");
    input = Load<Input>(
        "{id = 'name', kind = 'input', rect = {0, 50, 200, 20},"
        " font = 'caption'}");
    number = Load<Number>(
        "{id = 'coins', kind = 'number', rect = {0, 80, 100, 20},"
        " font = 'caption'}");
  }
  // Stores tostring of the expression in the global result and reads it back, so any value comes
  // out as text.
  std::string Eval(const std::string& expression) {
    Run("result = tostring(" + expression + ")");
    return GlobalText("result");
  }
  // Loads the code and runs it through script::protected_call, giving the message of the fatal
  // error it raises.
  std::string ScriptFatal(const std::string& code) {
    return Fatal([&] {
      luaL_loadstring(L, code.c_str());
      script::protected_call(L, 0, 0);
    });
  }
  // Returns the error message that luaL_dostring leaves on the stack and pops it, or '<no error>'
  // when the code ran cleanly.
  std::string ScriptError(const std::string& code) {
    if (luaL_dostring(L, code.c_str()) == 0) return "<no error>";
    std::string error = lua_tostring(L, -1);
    lua_pop(L, 1);
    return error;
  }

  std::shared_ptr<Label> label;
  std::shared_ptr<Input> input;
  std::shared_ptr<Number> number;
};

TEST_F(WordsFunctionsTest, LabelFunctions) {
  EXPECT_EQ("Hello", Eval("hge.label_get_string('title')"));
  Run("hge.label_set_string('title', 'Grüße')");
  EXPECT_EQ("Grüße", label->GetText());
  EXPECT_EQ("finish_typing", Eval("hge.label_get_state('title')"));
  // The label waits before typing: 0.51 s of updates bring it to typing, and 0.5 s more finish
  // 'abc' and call 'typed' with the label's id.
  Run("function typed(id) record('typed', id) end\n"
      "hge.label_start_typing('title', 'abc', 500, 10, 'typed')");
  EXPECT_EQ("wait_pause", Eval("hge.label_get_state('title')"));
  label->Update(0.5f);
  label->Update(0.01f);
  EXPECT_EQ("typing", Eval("hge.label_get_state('title')"));
  for (int i = 0; i < 5; ++i) label->Update(0.1f);
  EXPECT_EQ("finish_typing", Eval("hge.label_get_state('title')"));
  EXPECT_EQ(std::vector<std::string>({"typed,title"}), Calls());
  // Without a callback nothing is called.
  Run("hge.label_start_typing('title', 'x', 0, 100)");
  for (int i = 0; i < 3; ++i) label->Update(0.1f);
  EXPECT_TRUE(Calls().empty());

  // The font is cleared first so the check proves that label_set_font sets it.
  label->SetFont(nullptr);
  Run("hge.label_set_font('title', 'caption')");
  EXPECT_TRUE(label->GetFont());
  Run("hge.label_set_shadow_font('title', 'caption')");
  EXPECT_TRUE(label->GetShadowFont());
  // The alignment text becomes HGETEXT flags; 'left' has the value 0.
  Run("hge.label_set_align('title', 'center and middle')");
  EXPECT_EQ(HGETEXT_CENTER | HGETEXT_MIDDLE, label->GetAlignment());
  Run("hge.label_set_align('title', 'left')");
  EXPECT_EQ(0, label->GetAlignment());
  Run("hge.label_enable_typing_sound('title', false)");
  EXPECT_FALSE(label->IsTypingSoundEnabled());
}

TEST_F(WordsFunctionsTest, InputAndNumberFunctions) {
  Run("hge.input_set_string('name', 'Zoë')");
  EXPECT_EQ("Zoë", input->GetValue());
  EXPECT_EQ("Zoë", Eval("hge.input_get_string('name')"));
  // With true the number shows 25 at once; with false it starts counting, and only its target is
  // 40 so far.
  Run("hge.number_set_value('coins', 25, true)");
  EXPECT_FLOAT_EQ(25.0f, number->GetCurrentValue());
  Run("hge.number_set_value('coins', 40, false)");
  EXPECT_EQ(Number::kCounting, number->GetState());
  EXPECT_FLOAT_EQ(40.0f, number->GetValue());
}

TEST_F(WordsFunctionsTest, ArgumentAndLookupErrors) {
  // Fatal errors: missing texts, unknown fonts, direct lookups.
  struct Fatal {
    const char* code;
    const char* message;
  } fatal_cases[] = {
      {"hge.label_get_string()", "Nil value occure"},
      {"hge.label_set_string('title')", "Nil value occure"},
      {"hge.label_start_typing('title')", "Nil value occure"},
      {"hge.label_set_font('title', 'nowhere')",
       "Can't find font by name: nowhere"},
      {"hge.label_set_shadow_font('title', 'nowhere')",
       "Can't find font by name: nowhere"},
      {"hge.label_set_align('title')", "Nil value occure"},
      {"hge.input_set_string('name')", "Nil value occure"},
      {"hge.label_get_string('nothing')",
       "can't find control with id:'nothing'."},
      {"hge.input_get_string('title')", "can't find control with id:'title'."},
      {"hge.number_set_value('nothing', 1)",
       "can't find control with id:'nothing'."},
  };
  // Missing arguments, unknown fonts and direct lookups abort through the fatal path, and each
  // message is matched as a part. 'title' names a label, so looking it up as an input fails just
  // as an unknown id does.
  for (const Fatal& c : fatal_cases)
    EXPECT_NE(std::string::npos, ScriptFatal(c.code).find(c.message)) << c.code;
  // find_control lookups are script errors the script may catch.
  for (const char* code :
       {"hge.label_set_string('nothing', 'x')", "hge.label_get_state('name')",
        "hge.label_set_align('coins', 'left')"})
    EXPECT_NE("<no error>", ScriptError(code)) << code;
}

}  // namespace
