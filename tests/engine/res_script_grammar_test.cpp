// The resource-script grammar: parameters, lists, base resources and every
// error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/res_script_manager.h"
#include "support/fake_hge.h"

namespace {

// Parses text as the script "t.res" and keeps its error lines.
struct Parsed {
  // The script text must be registered with the fake engine before the manager is built, because
  // the manager parses its script while it is constructed. The sink appends each reported error
  // line to errors.
  explicit Parsed(const std::string& text) {
    hge.AddFile("t.res", text);
    manager = std::make_unique<ResScriptManager>(
        "t.res", [this](const std::string& line) { errors.push_back(line); });
  }
  // Looks the resource up by kind and name. A missing one records a non-fatal failure that names
  // it and returns a shared default-constructed Params, so the caller's later checks still run
  // instead of dereferencing null.
  const ResDesc::Params& Params(ResKind kind, const char* name) {
    ResDesc* desc = manager->Find(kind, name);
    EXPECT_NE(desc, nullptr) << name;
    static const ResDesc::Params kNone;
    return desc ? desc->params() : kNone;
  }

  // Declared before manager, so the fake engine is built first and destroyed last and outlives
  // everything the manager does with it.
  FakeHge hge;
  std::vector<std::string> errors;
  std::unique_ptr<ResScriptManager> manager;
};

// Covers a quoted name with a space, whole and fractional numbers in one list, a bare hexadecimal
// colour, and boolean words in either case ("False" reads as false). The group is kept on the
// descriptor, not in its Params.
TEST(ResScriptGrammar, ReadsEveryParameterOfASprite) {
  Parsed p(
      "Sprite \"clock hand\" {\n"
      "  texture = \"workshop tex\"\n"
      "  rect = 10, 20.5, 64, 32\n"
      "  hotspot = 32, 16\n"
      "  color = FF8040C0\n"
      "  zorder = 0.25\n"
      "  flip = true, False\n"
      "  resgroup = 7\n"
      "}\n");
  EXPECT_TRUE(p.errors.empty());
  const ResDesc::Params& s = p.Params(kResKindSprite, "clock hand");
  EXPECT_EQ(s.texture, "workshop tex");
  EXPECT_FLOAT_EQ(s.rect_x, 10);
  EXPECT_FLOAT_EQ(s.rect_y, 20.5f);
  EXPECT_FLOAT_EQ(s.rect_w, 64);
  EXPECT_FLOAT_EQ(s.rect_h, 32);
  EXPECT_FLOAT_EQ(s.hotspot_x, 32);
  EXPECT_FLOAT_EQ(s.hotspot_y, 16);
  EXPECT_EQ(s.color, 0xFF8040C0u);
  EXPECT_FLOAT_EQ(s.zorder, 0.25f);
  EXPECT_TRUE(s.flip_x);
  EXPECT_FALSE(s.flip_y);
  EXPECT_EQ(p.manager->Find(kResKindSprite, "clock hand")->resgroup(), 7);
}

// Empty blocks, several resources on one line and a last block with no newline all parse without
// errors, and each kind shows the defaults it starts from.
TEST(ResScriptGrammar, DefaultsOfEachKind) {
  Parsed p(
      "Sprite s {} Animation a {} Target t {} Music m {} Distortion d {}\n"
      "Font f {}");
  EXPECT_TRUE(p.errors.empty());
  const ResDesc::Params& s = p.Params(kResKindSprite, "s");
  EXPECT_EQ(s.blend, BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE);
  EXPECT_EQ(s.color, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(s.zorder, 0.5f);
  const ResDesc::Params& a = p.Params(kResKindAnimation, "a");
  EXPECT_EQ(a.frames, 1);
  EXPECT_FLOAT_EQ(a.fps, 12.0f);
  EXPECT_EQ(a.mode, 4);
  EXPECT_EQ(p.Params(kResKindTarget, "t").width, 256);
  EXPECT_EQ(p.Params(kResKindTarget, "t").height, 256);
  EXPECT_EQ(p.Params(kResKindMusic, "m").amplify, 50);
  EXPECT_EQ(p.Params(kResKindDistortion, "d").columns, 2);
  EXPECT_EQ(p.Params(kResKindDistortion, "d").rows, 2);
  const ResDesc::Params& f = p.Params(kResKindFont, "f");
  EXPECT_FLOAT_EQ(f.scale, 1.0f);
  EXPECT_FLOAT_EQ(f.spacing, 1.0f);
  EXPECT_FLOAT_EQ(f.tracking, 0.0f);
}

// One row of parameter text to place inside an Animation block, with the blend and mode values the
// block must end with.
struct BitsCase {
  const char* params;
  int blend;
  int mode;
};

class BitLists : public testing::TestWithParam<BitsCase> {};

// List values adjust the current bits rather than replace the whole value. The animation defaults
// are blend 2 and mode 4, as the rows without blendmode or without mode show. "REVERSE blendmode =
// ZWRITE" turns mode 4 into 5 and blend 2 into 6. "mode = PINGPONG mode = FORWARD, NOPINGPONG"
// ends back at 4 because the second assignment undoes the first. An '=' between values acts like a
// comma.
TEST_P(BitLists, SetAndClearBitsFromTheDefaults) {
  Parsed p(std::string("Animation a { ") + GetParam().params + " }");
  // The streamed errors[0] is evaluated only when the expectation fails, which is exactly when the
  // vector is not empty.
  EXPECT_TRUE(p.errors.empty()) << p.errors[0];
  const ResDesc::Params& a = p.Params(kResKindAnimation, "a");
  EXPECT_EQ(a.blend, GetParam().blend);
  EXPECT_EQ(a.mode, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BitLists,
    testing::Values(BitsCase{"blendmode = COLORADD, ALPHABLEND, ZWRITE", 7, 4},
                    BitsCase{"blendmode = ALPHAADD", 0, 4},
                    BitsCase{"blendmode = COLORADD = NOZWRITE", 3, 4},
                    BitsCase{"mode = REVERSE, NOLOOP", 2, 1},
                    BitsCase{"mode = PINGPONG mode = FORWARD, NOPINGPONG", 2,
                             4},
                    BitsCase{"mode = REVERSE blendmode = ZWRITE", 6, 5}));

// Colour values go through the lexer's number splitting, so a value that starts with digits stays
// one word only while hex letters follow. Only the lines of b and c log errors, and d's value is
// accepted without one.
TEST(ResScriptGrammar, ColourSpellings) {
  Parsed p(
      "Sprite a { color = 80FFFFFF }\n"
      "Sprite b { color = 0xFF000000 zorder = 0.1 }\n"
      "Sprite c { color = 00FF00FF }\n"
      "Sprite d { color = ffZZ }\n");
  EXPECT_EQ(p.Params(kResKindSprite, "a").color, 0x80FFFFFFu);
  // "0" then the word "xFF000000", which is no parameter.
  EXPECT_EQ(p.Params(kResKindSprite, "b").color, 0u);
  EXPECT_FLOAT_EQ(p.Params(kResKindSprite, "b").zorder, 0.1f);
  // "00FF" then a second "00FF".
  EXPECT_EQ(p.Params(kResKindSprite, "c").color, 0xFFu);
  EXPECT_EQ(p.Params(kResKindSprite, "d").color, 0xFFFFu);
  EXPECT_EQ(p.errors, (std::vector<std::string>{
                          "t.res, line 2: Unsupported resource parameter "
                          "'xFF000000'.",
                          "t.res, line 3: Unsupported resource parameter "
                          "'00FF'."}));
}

// The unquoted value lexes as the keyword texture followed by the word A. The keyword's own text
// becomes the texture name, and A is reported as a stray parameter.
TEST(ResScriptGrammar, UnquotedTextureAIsTheKeywordThenA) {
  Parsed p("Sprite s { texture = textureA }");
  EXPECT_EQ(p.Params(kResKindSprite, "s").texture, "texture");
  EXPECT_EQ(p.errors,
            std::vector<std::string>{
                "t.res, line 1: Unsupported resource parameter 'A'."});
}

// A name after ':' copies the base's Params and group before the child's block is applied. A
// parameter the child repeats, such as rect, replaces all four numbers. So rect_x and rect_h come
// from the child, while texture, colour, blend and hot spot come from the base.
TEST(ResScriptGrammar, BaseResourceGivesParametersAndGroup) {
  Parsed p(
      "Sprite base { texture = tex rect = 0, 0, 10, 10 color = 80FFFFFF\n"
      "  hotspot = 5, 5 blendmode = COLORADD resgroup = 3 }\n"
      "Sprite child : base { rect = 10, 0, 10, 12 }\n"
      "Texture other { filename = a.png }\n"
      "Sprite stranger : other { }\n");
  const ResDesc::Params& child = p.Params(kResKindSprite, "child");
  EXPECT_EQ(child.texture, "tex");
  EXPECT_EQ(child.color, 0x80FFFFFFu);
  EXPECT_EQ(child.blend, 3);
  EXPECT_FLOAT_EQ(child.hotspot_x, 5);
  EXPECT_FLOAT_EQ(child.rect_x, 10);
  EXPECT_FLOAT_EQ(child.rect_h, 12);
  EXPECT_EQ(p.manager->Find(kResKindSprite, "child")->resgroup(), 3);
  // A base must be of the same kind; the resource then starts from defaults.
  EXPECT_EQ(p.Params(kResKindSprite, "stranger").texture, "");
  // The bad base is reported at the child's line, and the child is still created.
  EXPECT_EQ(p.errors, std::vector<std::string>{
                          "t.res, line 5: Base resource 'other' is not "
                          "defined."});
}

// One script, the exact error lines it must log, and the resources that must or must not exist
// after parsing. absent defaults to empty, so most rows leave it out.
struct ErrorCase {
  const char* text;
  std::vector<std::string> errors;
  // Resources that must exist afterwards, as "Kind:name".
  std::vector<std::string> present;
  std::vector<std::string> absent = {};
};

class ErrorLines : public testing::TestWithParam<ErrorCase> {};

// Maps a kind word to ResKind by its position in kNames. The table must therefore list the kinds
// in enum order and hold at least kResKindCount entries. An unknown word fails the test and falls
// back to kResKindScript.
ResKind KindOf(const std::string& word) {
  static const char* kNames[] = {
      "Script",   "Resource",   "Texture",    "Sound",     "Music",
      "Stream",   "Target",     "Sprite",     "Animation", "Font",
      "Particle", "Distortion", "StringTable"};
  for (int i = 0; i < kResKindCount; ++i)
    if (word == kNames[i]) return static_cast<ResKind>(i);
  ADD_FAILURE() << word;
  return kResKindScript;
}

TEST_P(ErrorLines, LogOneLineAndGoOn) {
  Parsed p(GetParam().text);
  EXPECT_EQ(p.errors, GetParam().errors);
  // Splits an entry at its first colon into the kind word and the resource name.
  auto find = [&p](const std::string& entry) {
    size_t colon = entry.find(':');
    return p.manager->Find(KindOf(entry.substr(0, colon)),
                           entry.substr(colon + 1));
  };
  for (const std::string& entry : GetParam().present)
    EXPECT_NE(find(entry), nullptr) << entry;
  for (const std::string& entry : GetParam().absent)
    EXPECT_EQ(find(entry), nullptr) << entry;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorLines,
    testing::Values(
        ErrorCase{"Include t.res\nTexture a {}",
                  {"t.res, line 1: Script 't.res' already has been parsed."},
                  {"Texture:a"}},
        ErrorCase{"Include \"missing.res\" Texture a {}",
                  {"t.res, line 1: Script 'missing.res' not found."},
                  {"Texture:a"}},
        ErrorCase{"Texture a { filename = one.png }\n"
                  "Texture a { filename = two.png }\nSound a {}",
                  {"t.res, line 2: Resource 'a' of the same type already has "
                   "been defined."},
                  {"Texture:a", "Sound:a"}},
        ErrorCase{"Sprite s rect = 1 }\nTexture t {}",
                  {"t.res, line 1: Illegal resource syntax, 'rect' found; '{' "
                   "expected."},
                  {"Texture:t"},
                  {"Sprite:s"}},
        ErrorCase{
            "hello there\nTexture t {}",
            {"t.res, line 1: Unrecognized resource specificator 'hello'."},
            {"Texture:t"}},
        ErrorCase{"Sprite s { blendmode = COLORADD, LOOP }",
                  {"t.res, line 1: Unsupported value 'LOOP'."},
                  {"Sprite:s"}},
        ErrorCase{"Texture t { fps = 3 flip = 1, 2 filename = a.png }",
                  {"t.res, line 1: Unsupported resource parameter 'fps'.",
                   "t.res, line 1: Unsupported resource parameter 'flip'."},
                  {"Texture:t"}},
        ErrorCase{"Texture t { filename = a.png\n\nSound s { }",
                  {"t.res, line 3: '}' missed, 'Sound' encountered."},
                  {"Texture:t", "Sound:s"}},
        ErrorCase{"Texture t { filename = a.png",
                  {"t.res, line 1: '}' missed, '<EOF>' encountered."},
                  {"Texture:t"}}));

// The unknown parameter's value is consumed along with it, so the parameters after it are read
// normally.
TEST(ResScriptGrammar, UnsupportedParameterKeepsTheRest) {
  Parsed p("Texture t { fps = 3 filename = a.png mipmap = true }");
  EXPECT_EQ(p.Params(kResKindTexture, "t").filename, "a.png");
  EXPECT_TRUE(p.Params(kResKindTexture, "t").mipmap);
}

// An included script is parsed into the same manager at the point where the Include stands, so its
// resources sit beside those before and after it. Its errors carry its own file name and line
// numbers. Including the top script again from inside it is refused as already parsed.
TEST(ResScriptGrammar, IncludedScriptsShareTheManagerAndNameTheirErrors) {
  FakeHge hge;
  hge.AddFile("top.res", "Texture a {}\nInclude \"sub.res\"\nSprite s {}");
  hge.AddFile("sub.res", "\n\nTexture b { oops }\nInclude top.res");
  std::vector<std::string> errors;
  ResScriptManager manager("top.res", [&errors](const std::string& line) {
    errors.push_back(line);
  });
  EXPECT_NE(manager.Find(kResKindTexture, "a"), nullptr);
  EXPECT_NE(manager.Find(kResKindTexture, "b"), nullptr);
  EXPECT_NE(manager.Find(kResKindSprite, "s"), nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "sub.res, line 3: Unsupported resource parameter "
                        "'oops'.",
                        "sub.res, line 4: Script 'top.res' already has been "
                        "parsed."}));
}

// Each deepN.res includes the next file before declaring its texture. deep0 through deep31 make 32
// levels, so the include from deep31 is refused. Parsing continues after that error, so deep31
// still declares t31.
TEST(ResScriptGrammar, IncludeChainsAndSpellingsOfOneFileEnd) {
  FakeHge hge;
  for (int i = 0; i < 40; ++i)
    hge.AddFile("deep" + std::to_string(i) + ".res",
                "Include deep" + std::to_string(i + 1) + ".res\nTexture t" +
                    std::to_string(i) + " {}");
  // Four spellings of the script's own path ('./', a doubled slash, 'sub/..' and backslashes) all
  // resolve to the script being parsed, so each one logs an "already has been parsed" error.
  hge.AddFile("self.res",
              "Include \"./self.res\"\nInclude \".//self.res\"\n"
              "Include \"sub/../self.res\"\nInclude \"sub\\..\\self.res\"");
  std::vector<std::string> errors;
  auto sink = [&errors](const std::string& line) { errors.push_back(line); };
  ResScriptManager deep("deep0.res", sink);
  EXPECT_EQ(errors,
            std::vector<std::string>{
                "deep31.res, line 1: Script 'deep32.res' is included too deep "
                "(more than 32 levels)."});
  EXPECT_NE(deep.Find(kResKindTexture, "t31"), nullptr);
  EXPECT_EQ(deep.Find(kResKindTexture, "t32"), nullptr);

  errors.clear();
  ResScriptManager self("self.res", sink);
  EXPECT_EQ(errors.size(), 4u);
  for (const std::string& error : errors)
    EXPECT_NE(error.find("already has been parsed."), std::string::npos)
        << error;
}

// Without a sink the error goes to the engine log with no file-and-line prefix. The missing script
// is not recorded as a Script resource.
TEST(ResScriptGrammar, MissingTopScriptLeavesAnEmptyManagerAndGoesToTheLog) {
  FakeHge hge;
  ResScriptManager manager("nowhere.res");
  EXPECT_EQ(hge.log,
            std::vector<std::string>{"Script 'nowhere.res' not found."});
  EXPECT_EQ(manager.Find(kResKindScript, "nowhere.res"), nullptr);
}

}  // namespace

namespace {

// Parses the shipped scripts from the source tree. Both managers share one sink, so an error line
// from either one fails the first check. The checked values come from those asset files, including
// a flipped sprite and an animation whose mode is 6.
TEST(DemoResourceScripts, ParseCleanlyAndItemsStartFromTheKey) {
  FakeHge hge;
  std::vector<std::string> errors;
  auto sink = [&errors](const std::string& line) { errors.push_back(line); };
  ResScriptManager statics(SOURCE_DIR "/assets/data/res/static.res", sink);
  ResScriptManager dynamics(SOURCE_DIR "/assets/data/res/dynamic.res", sink);
  EXPECT_TRUE(errors.empty()) << errors[0];
  ASSERT_NE(statics.Find(kResKindSprite, "button_hover"), nullptr);
  EXPECT_EQ(statics.Find(kResKindSprite, "button_hover")->params().texture,
            "buttons_tex");
  const ResDesc* watch = dynamics.Find(kResKindSprite, "item_watch");
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->resgroup(), 10);
  EXPECT_EQ(watch->params().texture, "finditem1_tex");
  EXPECT_FLOAT_EQ(watch->params().hotspot_x, 32);
  EXPECT_FLOAT_EQ(watch->params().rect_x, 64);
  EXPECT_TRUE(dynamics.Find(kResKindSprite, "item_clock_hand_mirrored")
                  ->params()
                  .flip_x);
  EXPECT_EQ(dynamics.Find(kResKindAnimation, "gear_turning")->params().mode, 6);
}

}  // namespace
