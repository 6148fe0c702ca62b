/*
 * Tests hgeFont and StringTable against small fixture files. FakeHge records each drawn quad
 * instead of rendering it. FontTest registers the 64 x 16 page image before loading test.fnt.
 * Drawn and Xs read back the recorded quads and clear them, so each check sees only its own print.
 * The font tests cover parsing, alignment, scaling, missing glyphs, measuring, counted printing,
 * boxed word wrap and failed loads. The StringTable tests cover escapes, joined lines, comments
 * and where a broken file stops being read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hge_font.h"
#include "engine/string_table.h"
#include "support/fake_hge.h"

namespace {

const std::string kDir = std::string(TEST_DATA_DIR) + "/media/";

// The font of tests/data/media/test.fnt on a 64 x 16 page:
// "A" 10 wide (pre 1, post 2), "B" 8 (post 1), "?" 6 high 12 at x 20,
// " " 4, '"' 3, Cyrillic A 9.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The image must exist in the fake before the font's constructor runs, or the font fails to
    // load its page texture.
    hge_.AddImage(kDir + "test.png", 64, 16);
    font_ = std::make_unique<hgeFont>((kDir + "test.fnt").c_str());
  }

  // Left x and top y of each drawn glyph, and the u of its texture corner.
  struct Drawn {
    float x, y, u;
  };
  // v[0] is the top-left corner. Its normalised tx times the page width of 64 gives the texel u:
  // "?" at x 20 gives u 20. Clearing the quads makes the next call start empty.
  std::vector<Drawn> Drawn() {
    // Inside the class the member function Drawn hides the struct of the same name, so the type
    // needs the struct keyword here.
    std::vector<struct Drawn> out;
    for (const hgeQuad& q : hge_.quads) {
      out.push_back({q.v[0].x, q.v[0].y, q.v[0].tx * 64});
    }
    hge_.quads.clear();
    return out;
  }
  std::vector<float> Xs() {
    std::vector<float> xs;
    for (const auto& d : Drawn()) xs.push_back(d.x);
    return xs;
  }

  FakeHge hge_;
  std::unique_ptr<hgeFont> font_;
};

TEST_F(FontTest, ParsesQuotedAndHexCodesAndSkipsTheRest) {
  // Codes appear in file order: quoted characters, then the hex code 0x410. The malformed line for
  // "C" is skipped without a log entry.
  const std::vector<uint32_t> codes = {'A', 'B', '?', ' ', '"', 0x410};
  EXPECT_EQ(font_->GetCodes(), codes);
  EXPECT_FLOAT_EQ(font_->GetHeight(), 16.0f);
  ASSERT_NE(font_->GetSprite('B'), nullptr);
  EXPECT_FLOAT_EQ(font_->GetSprite('B')->GetWidth(), 8.0f);
  EXPECT_FLOAT_EQ(font_->GetPreWidth('A'), 1.0f);
  EXPECT_FLOAT_EQ(font_->GetPostWidth('A'), 2.0f);
  EXPECT_EQ(font_->GetSprite('C'), nullptr);  // malformed line
  EXPECT_TRUE(hge_.log.empty());
}

// Left alignment puts A at 100 + pre 1 = 101 and B at 101 + 10 + post 2 = 113. Right alignment
// starts "AB" at 100 - 22 = 78, so A lands at 79. The 9-wide "B" line starts at 91, one line
// height down at 50 + 16 = 66.
TEST_F(FontTest, PrintAlignsEachLine) {
  // "AB" is 1+10+2 + 8+1 = 22 wide; "B" 9.
  font_->Print(100, 50, HGETEXT_LEFT, "AB");
  EXPECT_EQ(Xs(), (std::vector<float>{101, 113}));
  font_->Print(100, 50, HGETEXT_RIGHT, "AB\nB");
  auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_FLOAT_EQ(drawn[0].x, 79);
  EXPECT_FLOAT_EQ(drawn[2].x, 91);
  EXPECT_FLOAT_EQ(drawn[2].y, 66);
  font_->Print(100, 50, HGETEXT_CENTER, "AB\nB");
  // 100 - trunc(22 / 2) + pre, then 100 - trunc(9 / 2).
  EXPECT_EQ(Xs(), (std::vector<float>{90, 102, 96}));
}

// Scale 2 times proportion 0.5 leaves A 10 wide but makes it 32 high. Tracking 3 adds space after
// each glyph, so B starts at 1 + 10 + 2 + 3. Spacing 1.5 moves the next line down by trunc(16 x 2
// x 1.5) = 48.
TEST_F(FontTest, ScaleProportionTrackingAndSpacing) {
  font_->SetScale(2);
  font_->SetProportion(0.5f);  // horizontal factor 1
  font_->SetTracking(3);
  font_->SetSpacing(1.5f);
  font_->Print(0, 0, HGETEXT_LEFT, "AB\nA");
  hgeQuad first = hge_.quads[0];
  EXPECT_FLOAT_EQ(first.v[2].x - first.v[0].x, 10);  // 10 x scale x prop
  EXPECT_FLOAT_EQ(first.v[2].y - first.v[0].y, 32);  // 16 x scale
  auto drawn = Drawn();
  EXPECT_FLOAT_EQ(drawn[1].x, 1 + 10 + 2 + 3);
  EXPECT_FLOAT_EQ(drawn[2].y, 48);  // trunc(16 x 2 x 1.5)
  // Both glyphs get the tracking of 3, so the width of 22 grows by 6.
  EXPECT_FLOAT_EQ(font_->MeasureText("AB"), 22 + 6);
}

TEST_F(FontTest, MissingGlyphsDrawQuestionMark) {
  // Undefined letter, a code point beyond 0xFFFF, an invalid byte.
  font_->Print(0, 0, HGETEXT_LEFT, "Z\xF0\x9F\x98\x80\xFF\xD0\x90");
  // "Z", the four-byte sequence and the lone 0xFF each draw "?", whose u is 20. D0 90 decodes to
  // U+0410, whose u is 40. "?" is 6 wide with no side widths, so the second one lands at x 6.
  auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(drawn[i].u, 20) << i;
  EXPECT_FLOAT_EQ(drawn[3].u, 40);  // U+0410 is defined
  EXPECT_FLOAT_EQ(drawn[1].x, 6);

  // This font has no "?" glyph. Each missing "Z" draws nothing and takes no width, so only A is
  // drawn, at x 0.
  hgeFont bare((kDir + "no_question.fnt").c_str());
  bare.Print(0, 0, HGETEXT_LEFT, "ZAZ");
  EXPECT_EQ(Xs(), (std::vector<float>{0}));
}

TEST_F(FontTest, MeasureAndCount) {
  // By default only the text up to the first line feed is measured: "AB" is 22. With true, the
  // widest line wins: "BBB" is 3 x 9 = 27.
  EXPECT_FLOAT_EQ(font_->MeasureText("AB\nBBB"), 22);
  EXPECT_FLOAT_EQ(font_->MeasureText("AB\nBBB", true), 27);
  EXPECT_FLOAT_EQ(font_->MeasureText(""), 0);
  // A count of 3 covers A, B and the line feed, so the B on the second line is not drawn.
  font_->PrintCount(0, 0, HGETEXT_LEFT, 3, "AB\nB");  // the line feed counts
  EXPECT_EQ(Xs().size(), 2u);
  // The right edge comes from the whole string's width of 22, not from the one drawn glyph: 100 -
  // 22 + pre 1 = 79.
  font_->PrintCount(100, 0, HGETEXT_RIGHT, 1, "AB");  // aligned as a whole
  EXPECT_EQ(Xs(), (std::vector<float>{79}));
  // The formatted text is "A7". The undefined "7" is drawn as "?" at 1 + 10 + 2 = 13.
  font_->PrintFormatted(0, 0, HGETEXT_LEFT, "%s%d", "A", 7);  // "7" -> "?"
  EXPECT_EQ(Xs(), (std::vector<float>{1, 13}));
}

TEST_F(FontTest, ColourDepthAndBlendReachEveryGlyph) {
  font_->SetColor(0x80FF0000);
  font_->SetDepth(0.25f);
  font_->SetBlend(BLEND_COLORADD);
  font_->Print(0, 0, HGETEXT_LEFT, "AB");
  for (const hgeQuad& q : hge_.quads) {
    // Colour, depth and blend are each checked at a single vertex of every quad.
    EXPECT_EQ(q.v[3].col, 0x80FF0000u);
    EXPECT_FLOAT_EQ(q.v[1].z, 0.25f);
    EXPECT_EQ(q.blend, BLEND_COLORADD);
  }
  // Glyphs drawn before take the new colour the next time they are drawn.
  hge_.quads.clear();
  font_->SetColor(0xFF00FF00);
  font_->Print(0, 0, HGETEXT_LEFT, "BA");
  ASSERT_EQ(hge_.quads.size(), 2u);
  for (const hgeQuad& q : hge_.quads) EXPECT_EQ(q.v[0].col, 0xFF00FF00u);
}

// "AAA" is 3 x 13 = 39 wide, more than the box width of 15. It still stays on the first line, and
// B moves to the next line at x 0, y 16.
TEST_F(FontTest, BoxWrapsWordsAndAlignsVertically) {
  // A word wider than the box keeps its line; the break comes after it.
  font_->PrintInBox(0, 0, 15, 100, HGETEXT_LEFT, "AAA B");
  auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_FLOAT_EQ(drawn[2].y, 0);
  EXPECT_FLOAT_EQ(drawn[3].x, 0);
  EXPECT_FLOAT_EQ(drawn[3].y, 16);

  // A word running past the edge moves down; two lines, bottom aligned.
  font_->PrintInBox(0, 0, 30, 100, HGETEXT_LEFT | HGETEXT_BOTTOM, "B AAA");
  drawn = Drawn();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_FLOAT_EQ(drawn[0].y, 100 - 32);
  EXPECT_FLOAT_EQ(drawn[1].x, 1);
  EXPECT_FLOAT_EQ(drawn[1].y, 100 - 32 + 16);

  // Fits on one line: centred in both directions.
  font_->PrintInBox(0, 0, 101, 51, HGETEXT_CENTER | HGETEXT_MIDDLE, "B");
  drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FLOAT_EQ(drawn[0].x, 50 - 4);  // trunc(101 / 2) - trunc(9 / 2)
  EXPECT_FLOAT_EQ(drawn[0].y, 17);      // trunc((51 - 16) / 2)

  // Existing line feeds count as lines; right alignment uses the box edge.
  font_->PrintInBoxCount(0, 0, 200, 100, HGETEXT_RIGHT | HGETEXT_BOTTOM, 2,
                         "B\nB");
  drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FLOAT_EQ(drawn[0].x, 200 - 9);
  EXPECT_FLOAT_EQ(drawn[0].y, 100 - 32);
}

// Each broken file leaves the font with no codes and writes one log line naming the file and the
// cause. Both Print and PrintInBox then draw nothing.
TEST(FontFile, BadFilesLeaveAnEmptyFont) {
  FakeHge hge;
  hge.AddImage(kDir + "test.png", 64, 16);
  const struct {
    const char* file;
    const char* log;
  } cases[] = {
      {"no_header.fnt", "has incorrect format."},
      {"missing_texture.fnt", "can't load texture"},
      {"absent.fnt", "can't be loaded."},
  };
  for (const auto& c : cases) {
    hge.log.clear();
    hgeFont font((kDir + c.file).c_str());
    EXPECT_TRUE(font.GetCodes().empty()) << c.file;
    ASSERT_EQ(hge.log.size(), 1u) << c.file;
    EXPECT_NE(hge.log[0].find(c.log), std::string::npos) << hge.log[0];
    EXPECT_NE(hge.log[0].find(c.file), std::string::npos) << hge.log[0];
    font.Print(0, 0, HGETEXT_LEFT, "A?");
    font.PrintInBox(0, 0, 10, 10, HGETEXT_CENTER, "A A");
    EXPECT_TRUE(hge.quads.empty());
  }
}

TEST(FontFile, DestructionFreesThePage) {
  FakeHge hge;
  hge.AddImage(kDir + "test.png", 64, 16);
  HTEXTURE tex;
  {
    hgeFont font((kDir + "test.fnt").c_str());
    tex = font.GetTexture();
    ASSERT_NE(tex, 0u);
  }
  // Destroying the font frees its page texture exactly once.
  EXPECT_EQ(hge.freed_textures, (std::vector<HTEXTURE>{tex}));
}

TEST(StringTableFile, EscapesJoinsAndComments) {
  FakeHge hge;
  StringTable table("inline",
                    "[HGESTRINGTABLE]\n"
                    "; comment = \"not an entry\"\n"
                    "  greeting=\"Hi\\nthere\"   ; trailing comment\n"
                    "joined = \"first line   \r\n"
                    "      second line\"\n"
                    "quoted\t=\t\"say \\\"x\\\" \\\\ \\q\"\n");
  EXPECT_STREQ(table.Find("greeting"), "Hi\nthere");
  // Trailing spaces and the CR before the break are dropped, as are the next line's leading
  // spaces, and one space joins the two parts.
  EXPECT_STREQ(table.Find("joined"), "first line second line");
  EXPECT_STREQ(table.Find("quoted"), "say \"x\" \\ q");
  EXPECT_EQ(table.Find("comment"), nullptr);
  EXPECT_EQ(table.GetCount(), 3u);
  EXPECT_TRUE(hge.log.empty());

  StringTable file((kDir + "strings.tbl").c_str());
  EXPECT_STREQ(file.Find("hello"), "Hello,\nworld");
  EXPECT_STREQ(file.Find("title"), "A long title");
}

// A broken entry stops the reading at that line, but entries read before it are kept. The log line
// is always "String table <name> has incorrect format." A 65-character name counts as broken. A
// header with no entries is not an error and logs nothing.
TEST(StringTableFile, BrokenInputIsLoggedAndStopsReading) {
  FakeHge hge;
  const std::string long_name(65, 'n');
  const struct {
    const char* name;
    std::string text;
    size_t kept;
  } cases[] = {
      {"no header", "[HGESTRINGTABL]\na=\"b\"\n", 0},
      {"no equals", "[HGESTRINGTABLE]\na=\"1\"\nb \"2\"\nc=\"3\"", 1},
      {"no quote", "[HGESTRINGTABLE]\na=\"1\"\nb = 2\n", 1},
      {"unterminated", "[HGESTRINGTABLE]\na=\"1\"\nb=\"2\n", 1},
      {"name too long", "[HGESTRINGTABLE]\n" + long_name + "=\"x\"", 0},
      {"header only", "[HGESTRINGTABLE]", 0},
  };
  for (const auto& c : cases) {
    hge.log.clear();
    StringTable table(c.name, c.text);
    EXPECT_EQ(table.GetCount(), c.kept) << c.name;
    bool header_only = c.kept == 0 && c.text == "[HGESTRINGTABLE]";
    ASSERT_EQ(hge.log.size(), header_only ? 0u : 1u) << c.name;
    if (!header_only) {
      EXPECT_EQ(hge.log[0], std::string("String table ") + c.name +
                                " has incorrect format.");
    }
  }
  hge.log.clear();
  StringTable missing((kDir + "absent.tbl").c_str());
  EXPECT_EQ(missing.GetCount(), 0u);
  EXPECT_EQ(hge.log.size(), 1u);
  // Find with a null name returns null.
  EXPECT_EQ(missing.Find(nullptr), nullptr);
}

}  // namespace
