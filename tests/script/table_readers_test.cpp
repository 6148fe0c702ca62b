/*
 * Tests readers that take one field of the table on top of the stack and turn it into a colour, a
 * rectangle, a vector, a scalar, a list of texts, a mixed value, points, a time line or a
 * resource. Each test builds its table with Push, which also records the stack height, and
 * TearDown checks that the reader left exactly that height. Most readers give the passed default
 * for a missing field. Many wrong kinds end in a fatal error whose reporter and message FatalText
 * exposes.
 */
#include <functional>

#include "support/script_fixture.h"

// Each reader test pushes `t`, a table built by script, and checks that the
// reader leaves the stack as it found it.
class TableReaders : public ScriptTest {
 protected:
  void Push(const std::string& table_source) {
    // Stores the table in the global t before pushing it, so its source can be plain script text.
    Run("t = " + table_source);
    lua_getglobal(L, "t");
    top_ = lua_gettop(L);
  }
  static void ExpectRect(const hgeRect& r, float x1, float y1, float x2,
                         float y2) {
    EXPECT_EQ(r.x1, x1);
    EXPECT_EQ(r.y1, y1);
    EXPECT_EQ(r.x2, x2);
    EXPECT_EQ(r.y2, y2);
  }
  void TearDown() override {
    // A test that never calls Push skips the height check.
    if (top_) {
      EXPECT_EQ(lua_gettop(L), top_) << "reader left the stack";
    }
    ScriptTest::TearDown();
  }
  // Stack height right after Push; 0 means nothing was pushed.
  int top_ = 0;
};

struct ColorCase {
  const char* field;  // Lua source of field c
  // Expected channels as fractions of 255.
  float a, r, g, b;
};

class ColorText : public TableReaders,
                  public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorText, GivesTheChannels) {
  const ColorCase& c = GetParam();
  Push(std::string("{c = ") + c.field + "}");
  // The nil case shows the default split into bytes from high to low as a, r, g, b: 1/255, 2/255,
  // 3/255 and 4/255.
  hgeColorRGB color = lua_get_color_rgba(L, "c", 0x01020304);
  EXPECT_FLOAT_EQ(color.a, c.a);
  EXPECT_FLOAT_EQ(color.r, c.r);
  EXPECT_FLOAT_EQ(color.g, c.g);
  EXPECT_FLOAT_EQ(color.b, c.b);
}

// Traced cases: '0x88000000' gives alpha 0x88, which is 136. The six digits 'ff0000' leave alpha 0
// and red full. '-1' sets every bit, so each channel is 1. '+255' is read as decimal, so only blue
// is set, to 255/255.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorText,
    ::testing::Values(
        ColorCase{"'0x88000000'", 136 / 255.f, 0, 0, 0},
        ColorCase{"'ff0000'", 0, 1, 0, 0}, ColorCase{"'-1'", 1, 1, 1, 1},
        // The number's text "255" is all hexadecimal digits: 0x255.
        ColorCase{"255", 0, 0, 2 / 255.f, 0x55 / 255.f},
        ColorCase{"'16711680'", 0x16 / 255.f, 0x71 / 255.f, 0x16 / 255.f,
                  0x80 / 255.f},  // digits only: read as hexadecimal
        ColorCase{"'12 '", 0, 0, 0, 12 / 255.f},  // the blank makes it decimal
        ColorCase{"'+255'", 0, 0, 0, 1},
        ColorCase{"nil", 1 / 255.f, 2 / 255.f, 3 / 255.f, 4 / 255.f}));

// A table is neither text nor number, so the colour reader fails and names itself as reporter.
TEST_F(TableReaders, ColorOfATableIsAFatalError) {
  Push("{c = {}}");
  std::string fatal = FatalText([&] { lua_get_color_rgba(L, "c", 0); });
  EXPECT_EQ(ReporterOf(fatal), "lua_get_color_rgba");
  EXPECT_EQ(MessageOf(fatal), "Nil value occure");
}

TEST_F(TableReaders, RectangleFromPositionAndSize) {
  Push("{r = {10, 20, 30, 40}, s = 5, bad = {1, 'x', 3, 4}}");
  hgeRect def(1, 2, 3, 4);
  // The four numbers are x, y, width and height, so the far edges are 10 + 30 = 40 and 20 + 40 =
  // 60. A number instead of a table gives the default like a missing field, but a non-number
  // inside the table is fatal.
  ExpectRect(lua_get_rect(L, "r", def), 10, 20, 40, 60);
  ExpectRect(lua_get_rect(L, "missing", def), 1, 2, 3, 4);
  ExpectRect(lua_get_rect(L, "s", def), 1, 2, 3, 4);
  EXPECT_EQ(MessageOf(FatalText([&] { lua_get_rect(L, "bad", def); })),
            "not number");
}

TEST_F(TableReaders, VectorByNameAndByIndex) {
  // bad has a table as its second element. {7, 8} is the table's first array element, read by
  // index.
  Push("{v = {1.5, -2}, n = 3, bad = {1, {}}, {7, 8}}");
  hgeVector def(9, 9);
  EXPECT_EQ(lua_get_vector(L, "v", def), hgeVector(1.5f, -2));
  EXPECT_EQ(lua_get_vector(L, "missing", def), def);
  EXPECT_EQ(lua_get_vector_at(L, 1, def), hgeVector(7, 8));
  // Unlike the rectangle reader, a number where a vector is wanted is fatal.
  EXPECT_EQ(MessageOf(FatalText([&] { lua_get_vector(L, "n", def); })),
            "ERROR: not table.");
  EXPECT_EQ(MessageOf(FatalText([&] { lua_get_vector(L, "bad", def); })),
            "not number");
}

TEST_F(TableReaders, ScalarsAndDefaults) {
  Push(
      "{f = 2.75, i = -3.9, s = 12, text = 'hi', yes = 0, no = false,"
      " tab = {}}");
  EXPECT_FLOAT_EQ(lua_get_float(L, "f", 1), 2.75f);
  // 'hi' is not a number, so the default 1 is returned. The int reader truncates -3.9 to -3.
  EXPECT_FLOAT_EQ(lua_get_float(L, "text", 1), 1);
  EXPECT_EQ(lua_get_int(L, "i", 5), -3);
  EXPECT_EQ(lua_get_int(L, "missing", 5), 5);
  EXPECT_TRUE(lua_get_bool(L, "yes", false));  // 0 is true in scripts
  EXPECT_FALSE(lua_get_bool(L, "no", true));
  EXPECT_TRUE(lua_get_bool(L, "missing", true));
  // The number 12 read as a string gives '12', and a table is fatal.
  EXPECT_EQ(lua_get_string(L, "s", ""), "12");
  EXPECT_EQ(lua_get_string(L, "missing", "def"), "def");
  std::string fatal = FatalText([&] { lua_get_string(L, "tab", ""); });
  EXPECT_EQ(ReporterOf(fatal), "lua_get_string");
  EXPECT_EQ(MessageOf(fatal), "Nil value occure");
}

TEST_F(TableReaders, ListOfTexts) {
  Push("{names = {'a', 2, 'c'}, bad = {'a', {}}, n = 1}");
  std::vector<std::string> def{"d"};
  // Numbers in the list become their text, a non-table field gives the default, and a table inside
  // the list is fatal.
  EXPECT_EQ(lua_get_vec_of_strings(L, "names", def),
            (std::vector<std::string>{"a", "2", "c"}));
  EXPECT_EQ(lua_get_vec_of_strings(L, "n", def), def);
  std::string fatal = FatalText([&] { lua_get_vec_of_strings(L, "bad", def); });
  EXPECT_EQ(ReporterOf(fatal), "lua_get_vec_of_strings");
}

TEST_F(TableReaders, MixedValues) {
  Push("{s = 'x', n = 2.5, b = true, t = {}}");
  // lua_get_any gives a variant holding a string, a double or a bool. Nil and tables are fatal,
  // and the message names the field.
  EXPECT_EQ(std::get<std::string>(lua_get_any(L, "s")), "x");
  EXPECT_EQ(std::get<double>(lua_get_any(L, "n")), 2.5);
  EXPECT_EQ(std::get<bool>(lua_get_any(L, "b")), true);
  EXPECT_EQ(MessageOf(FatalText([&] { lua_get_any(L, "missing"); })),
            "Error param 'missing' is nil");
  EXPECT_EQ(MessageOf(FatalText([&] { lua_get_any(L, "t"); })),
            "Error param 't' have unsuported type.");
}

TEST_F(TableReaders, PointsAndTimeLinesAppendInOrder) {
  Push(
      "{points = {{1, 2}, {3, 4}}, time_line = {{0.5, 10}},"
      " bad = {{1, 2}, 3}, n = 1}");
  // Points and time-line entries are appended after what the vector already holds, so the starting
  // {0, 0} stays first.
  std::vector<hgeVector> points{{0, 0}};
  lua_get_points(L, "points", points);
  EXPECT_EQ(points, (std::vector<hgeVector>{{0, 0}, {1, 2}, {3, 4}}));
  std::vector<std::pair<float, float>> line;
  lua_get_time_line(L, "time_line", line);
  EXPECT_EQ(line, (std::vector<std::pair<float, float>>{{0.5f, 10.f}}));
  // These messages name the reader's own kind rather than the field, so the field 'n' is reported
  // as 'points' and 'time_line'.
  EXPECT_EQ(MessageOf(FatalText([&] { lua_get_points(L, "n", points); })),
            "no table 'points'");
  EXPECT_EQ(MessageOf(FatalText([&] { lua_get_time_line(L, "n", line); })),
            "no table 'time_line'");
  // An element that is not a table of x and y is fatal.
  EXPECT_EQ(MessageOf(FatalText([&] { lua_get_points(L, "bad", points); })),
            "error insize points table. separate x, y in tables.");
}

TEST_F(TableReaders, ResourceReadersWithoutResources) {
  Push("{bad = {}, empty = '', sprite = 'no_such_sprite'}");
  // With no resources loaded, a missing field or an empty name gives null, while an unknown sprite
  // name is fatal.
  EXPECT_EQ(lua_get_sprite(L, "missing", false), nullptr);
  EXPECT_EQ(lua_get_sprite(L, "empty", true), nullptr);
  EXPECT_EQ(MessageOf(FatalText([&] { lua_get_sprite(L, "sprite", false); })),
            "Can't load sprite with id no_such_sprite");
  // For an effect, a missing field gives the default 7, but an empty name gives 0.
  EXPECT_EQ(lua_get_effect(L, "missing", 7u), 7u);
  EXPECT_EQ(lua_get_effect(L, "empty", 7u), 0u);
  EXPECT_EQ(lua_get_anim(L, "empty"), nullptr);
  EXPECT_EQ(lua_get_font(L, "missing", false), nullptr);
  EXPECT_EQ(lua_get_particle(L, "empty", nullptr), nullptr);

  // A table where a name is wanted is fatal for each resource reader, and each one names itself as
  // reporter.
  const std::pair<const char*, std::function<void()>> readers[] = {
      {"lua_get_sprite", [&] { lua_get_sprite(L, "bad", false); }},
      {"lua_get_effect", [&] { lua_get_effect(L, "bad", 0); }},
      {"lua_get_anim", [&] { lua_get_anim(L, "bad"); }},
      {"lua_get_font", [&] { lua_get_font(L, "bad", true); }},
      {"lua_get_particle", [&] { lua_get_particle(L, "bad", nullptr); }},
  };
  for (const auto& [reporter, read] : readers) {
    std::string fatal = FatalText(read);
    EXPECT_EQ(ReporterOf(fatal), reporter);
    EXPECT_EQ(MessageOf(fatal), "Nil value occure");
  }
}
