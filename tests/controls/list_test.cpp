// Lists: row metrics, the rows drawn and their colours, hover, selection on
// release with its callback, wheel scrolling, item operations and lists
// without a font or without items.
#include "controls/list.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "support/script_fixture.h"
#include "widget_fixture.h"

namespace {

using Controls::List;

// Fixture for list tests. Each item is a run of "A"s whose length equals its 1-based position, so
// glyph counts and callback texts identify items.
class ListTest : public WidgetTest {
 protected:
  // 100 x 80 at (10, 20) with rows 16 high: 5 rows. Items "A" x n, the
  // n-th item having n letters.
  std::shared_ptr<List> Rows(int count, const std::string& extra = "") {
    // Item n is n letters long: for example, count 3 gives "'A','AA','AAA',".
    std::string items;
    for (int i = 1; i <= count; ++i)
      items += "'" + std::string(static_cast<size_t>(i), 'A') + "',";
    return Load<List>(
        "{id = 'saves', kind = 'list', rect = {10, 20, 100, 80},"
        " font = 'rows', on_change_selection = 'record', items = {" +
        items + "}" + extra + "}");
  }
  void ClickRow(List& list, int visible_row, bool down) {
    // Aims at 5 pixels below the top of the 1-based visible row: row 1 is y = 25 and row 3 is y =
    // 57, with 16-pixel rows starting at the list's top edge y = 20.
    MouseAt(50, 20 + 16.0f * static_cast<float>(visible_row - 1) + 5);
    list.MouseLButton(down);
  }
};

TEST_F(ListTest, FiveRowsDrawUpToSixItems) {
  auto list = Rows(8);
  // An 80-pixel height with 16-pixel rows gives 80 / 16 = 5 rows.
  EXPECT_EQ(5, list->GetRowCount());
  EXPECT_TRUE(list->bEnabled);
  EXPECT_TRUE(list->bStatic);
  list->Render();
  // The background, then 1 + 2 + ... + 6 glyphs.
  EXPECT_EQ(1u + 21u, hge.quads.size());
  EXPECT_EQ(0xFF000000u, hge.quads[0].v[0].col);
}

TEST_F(ListTest, RowsFromTheTopIndexInTheirColours) {
  auto list = Rows(8, ", top_index = 4, selected_index = 5");
  // MouseMove takes coordinates relative to the list: y = 40 is 40 / 16 = 2.5, the third row,
  // which is item 4 + 2 = 6.
  list->MouseMove(0, 40);  // third visible row: item 6
  EXPECT_EQ(6, list->GetMouseOverIndex());
  list->Render();
  // Background; item 4 (4 glyphs); item 5 (5, selected); hover band and
  // item 6 (6); item 7 (7); item 8 (8).
  ASSERT_EQ(1u + 4 + 5 + 1 + 6 + 7 + 8, hge.quads.size());
  EXPECT_EQ(0xFFFFFFFFu, hge.quads[1].v[0].col);
  EXPECT_EQ(0xFFFF0000u, hge.quads[5].v[0].col);
  const hgeQuad band = hge.quads[10];
  EXPECT_EQ(0xFF00FF00u, band.v[0].col);
  // The band covers the third row on screen, from 20 + 2 * 16 = 52 to 68.
  EXPECT_FLOAT_EQ(52.0f, band.v[0].y);
  EXPECT_FLOAT_EQ(68.0f, band.v[2].y);
  EXPECT_EQ(0xFFFFFFFFu, hge.quads[11].v[0].col);
  // Scroll track in the text colour, thumb from 4/8 to 9/8 of the height.
  ASSERT_EQ(3u, hge.lines.size());
  EXPECT_FLOAT_EQ(20.0f, hge.lines[0].y1);
  EXPECT_FLOAT_EQ(100.0f, hge.lines[0].y2);
  // The thumb runs from 20 + 80 * 4 / 8 = 60 to 20 + 80 * (4 + 5) / 8 = 110, which is past the
  // list's bottom edge at 100.
  EXPECT_FLOAT_EQ(60.0f, hge.lines[1].y1);
  EXPECT_FLOAT_EQ(110.0f, hge.lines[1].y2);
  EXPECT_FLOAT_EQ(11.0f, hge.lines[2].x1);
  EXPECT_EQ(0xFFFF0000u, hge.lines[2].color);
  // Entering keeps the hover index, and leaving resets it to -1.
  list->MouseOver(true);
  EXPECT_EQ(6, list->GetMouseOverIndex());
  list->MouseOver(false);
  EXPECT_EQ(-1, list->GetMouseOverIndex());
}

TEST_F(ListTest, SelectionHappensOnReleaseAndOnlyOnAChange) {
  auto list = Rows(8, ", top_index = 4, selected_index = 2");
  struct Step {
    int row;
    bool down;
    int selected;
    std::vector<std::string> calls;
  };
  // Each step is the visible row clicked, whether the button goes down, the selection afterwards
  // and the callbacks made. A callback text is old index, new index, old text, new text.
  const std::vector<Step> steps = {
      {3, true, 2, {}},
      {3, false, 6, {"2,6,AA,AAAAAA"}},
      {3, false, 6, {}},
      {1, false, 4, {"6,4,AAAAAA,AAAA"}},
      {6, false, 4, {}},  // past the last item
      {5, false, 8, {"4,8,AAAA,AAAAAAAA"}},
  };
  // Presses never select. A release selects the item under it and calls back only when the index
  // changes. Row 6 would be item 9 of 8, so nothing happens.
  for (const Step& step : steps) {
    ClickRow(*list, step.row, step.down);
    EXPECT_EQ(step.selected, list->GetSelectedIndex()) << step.row;
    EXPECT_EQ(step.calls, Calls()) << step.row;
  }
}

TEST_F(ListTest, WheelScrollsWithinTheItems) {
  auto list = Rows(8);
  // Pairs are (notches, top index afterwards). Negative notches move down. The top index stays
  // within [1, 8 - 5 + 1 = 4], and MouseWheel always returns false here.
  const std::vector<std::pair<int, int>> steps = {
      {-1, 1}, {-2, 3}, {-1, 4}, {-1, 4}, {1, 3}, {5, 1}, {1, 1}, {0, 1}};
  for (const auto& [notches, top] : steps) {
    EXPECT_FALSE(list->MouseWheel(notches));
    EXPECT_EQ(top, list->GetTopIndex()) << notches;
  }
  auto short_list = Rows(5);
  short_list->MouseWheel(-1);
  // Five items fill the five rows, so there is nothing to scroll and the top index stays 0.
  EXPECT_EQ(0, short_list->GetTopIndex());
  // Any stored top index scrolls without overflowing.
  list->SetTopIndex(INT_MAX);
  list->MouseWheel(-INT_MAX);
  list->MouseWheel(INT_MAX);
  EXPECT_EQ(1, list->GetTopIndex());
}

TEST_F(ListTest, ItemOperations) {
  auto list = Rows(3, ", selected_index = 2");
  // AddItem returns the new item's 1-based index, which here equals the new count.
  EXPECT_EQ(4, list->AddItem("save 4"));
  list->DeleteSelected();
  EXPECT_EQ(3, list->GetItemCount());
  // Deleting item 2 moves "AAA" into position 2, and the selected index stays 2.
  EXPECT_EQ(2, list->GetSelectedIndex());
  EXPECT_EQ("AAA", list->ItemText(2));
  list->SetSelectedIndex(9);  // stored as given
  EXPECT_EQ("", list->ItemText(9));
  // Deleting with an out-of-range selection (9), or with 0, removes nothing, so the count stays 3.
  list->DeleteSelected();
  list->SetSelectedIndex(0);
  list->DeleteSelected();
  EXPECT_EQ(3, list->GetItemCount());
  // No item operation here triggers the selection callback.
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ListTest, EmptyListDrawsTrackWithoutThumb) {
  auto list = Rows(0);
  list->Render();
  // Only the background quad is drawn, and only one line, the scroll track, with no thumb.
  EXPECT_EQ(1u, hge.quads.size());
  EXPECT_EQ(1u, hge.lines.size());
  list->MouseWheel(-3);
  MouseAt(50, 25);
  list->MouseLButton(false);
  // Scrolling and releasing over an empty list leave the selected index at 0.
  EXPECT_EQ(0, list->GetSelectedIndex());
}

TEST_F(ListTest, WithoutAFontRowsAreFatal) {
  // No font and no rect are given, so the row height cannot be known.
  auto list = Load<List>("{id = 'bare', kind = 'list', items = {'a'}}");
  for (const auto& action : std::vector<std::function<void()>>{
           [&] { list->GetRowCount(); }, [&] { list->Render(); },
           [&] { list->MouseMove(0, 0); }})
    EXPECT_EQ("Assert error: error m_font != NULL",
              MessageOf(FatalText(action)));
}

TEST_F(ListTest, AlphaReachesEveryColour) {
  auto list = Rows(2, ", selected_index = 1");
  list->SetAlpha(0.5f);
  list->Render();
  // An alpha of 0.5 turns 0xFF into 0x7F: 255 * 0.5 = 127.5 is truncated. The scaled alpha is
  // applied to the background, the selected text colour and the track.
  EXPECT_EQ(0x7F000000u, hge.quads[0].v[0].col);
  EXPECT_EQ(0x7FFF0000u, hge.quads[1].v[0].col);
  EXPECT_EQ(0x7FFFFFFFu, hge.lines[0].color);
}

TEST_F(ListTest, DescribesSelectionAndTop) {
  // ToStringSpecial writes one line each for the selected index, the top index and the callback
  // name.
  EXPECT_EQ("selected index: 2\ntop index: 3\nrecord\n",
            Rows(4, ", selected_index = 2, top_index = 3")->ToStringSpecial());
}

}  // namespace
