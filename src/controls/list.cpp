/*
 * Loads items, four colours, a background picture, a font, a selection callback and the starting
 * indices from a Lua table. It draws the items one per font-height row from top_index_ down, over
 * a background and beside a two-pixel scroll thumb. Item indices are 1-based throughout: 0 means
 * no selection, and a top index of 0 or 1 both start at the first item. Mouse moves set the
 * hovered index, and a left-button release selects the row under the mouse and calls the script
 * with old and new indices and texts. The wheel moves the top index within the items.
 */
#include "controls/list.h"

#include <algorithm>
#include <cmath>

#include "app/crush_exception.h"
#include "app/debug.h"
#include "app/globals.h"
#include "engine/hge_font.h"
#include "engine/hge_sprite.h"
#include "script/lua_support.h"

namespace Controls {

namespace {

constexpr uint32_t kBackColour = 0xFF000000u;
constexpr uint32_t kTextColour = 0xFFFFFFFFu;
constexpr uint32_t kSelectedColour = 0xFFFF0000u;
constexpr uint32_t kMouseOverColour = 0xFF00FF00u;
constexpr float kLineDepth = 0.5f;

}  // namespace

List::List()
    : AControl("list"),
      back_color_(kBackColour),
      text_color_(kTextColour),
      selected_color_(kSelectedColour),
      mouse_over_color_(kMouseOverColour),
      plain_(std::make_shared<hgeSprite>(0, 0.0f, 0.0f, 1.0f, 1.0f)) {
  bEnabled = true;
  bStatic = true;
}

List::~List() = default;

void List::LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                                   AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  items_ = lua_get_vec_of_strings(L, "items", {});
  back_color_ = lua_get_color_rgba(L, "back_color", kBackColour);
  text_color_ = lua_get_color_rgba(L, "text_color", kTextColour);
  selected_color_ = lua_get_color_rgba(L, "selected_color", kSelectedColour);
  mouse_over_color_ =
      lua_get_color_rgba(L, "mouse_over_color", kMouseOverColour);
  on_change_selection_.LoadFromField(L, "on_change_selection");
  back_ = lua_get_sprite(L, "back_spr", true);
  font_ = lua_get_font(L, "font", true);
  selected_index_ = lua_get_int(L, "selected_index", 0);
  top_index_ = lua_get_int(L, "top_index", 0);
}

void List::RequireFont() const {
  // Measuring and drawing call this first, so a list without a font ends the program on first use.
  if (!font_) CRUSH("Assert error: error m_font != NULL");
}

int List::RowHeight() const {
  RequireFont();
  return static_cast<int>(font_->GetHeight() * font_->GetScale());
}

int List::GetRowCount() const {
  RequireFont();
  const float line = font_->GetHeight() * font_->GetScale();
  // A font without glyphs fits no rows rather than dividing by zero.
  if (!(line > 0.0f)) return 0;
  // Rounded to the nearest row: 100 pixels with 18-pixel lines gives 5.56 + 0.5, so 6.
  return static_cast<int>((rect.y2 - rect.y1) / line + 0.5f);
}

std::string List::ItemText(int index) const {
  if (index < 1 || index > GetItemCount()) return std::string();
  return items_[index - 1];
}

int List::AddItem(const std::string& text) {
  items_.push_back(text);
  return GetItemCount();
}

void List::DeleteSelected() {
  if (selected_index_ < 1 || selected_index_ > GetItemCount()) return;
  items_.erase(items_.begin() + (selected_index_ - 1));
}

void List::FillRect(float x1, float y1, float x2, float y2, uint32_t colour) {
  plain_->SetVertexColor(colour);
  plain_->DrawStretched(x1, y1, x2, y2);
}

void List::Render() {
  const hgeRect& o = render_offset_;
  if (back_) {
    back_->SetVertexColor(back_color_.GetHWColor());
    back_->DrawStretched(rect.x1 + o.x1, rect.y1 + o.y1, rect.x2 + o.x2,
                         rect.y2 + o.y2);
  } else {
    FillRect(rect.x1 + o.x1, rect.y1 + o.y1, rect.x2 + o.x2, rect.y2 + o.y2,
             back_color_.GetHWColor());
  }
  RequireFont();
  const int h = RowHeight();
  const int row_count = GetRowCount();
  // The font's colour changes per row and is put back after the loop.
  const uint32_t saved_colour = font_->GetColor();
  // A 0-based position in items_; k counts rows on screen from the top.
  const int first = top_index_ > 0 ? top_index_ - 1 : 0;
  int rows_left = row_count;
  // The loop ends at the last item or after row_count + 1 rows, whichever comes first.
  for (int k = 0; first + k < GetItemCount() && rows_left >= 0; ++k) {
    const int i = first + k + 1;
    font_->SetColor(i == selected_index_ ? selected_color_.GetHWColor()
                                         : text_color_.GetHWColor());
    const float y = rect.y1 + static_cast<float>(k * h);
    if (i == mouse_over_index_)
      FillRect(rect.x1 + o.x1, y + o.y1, rect.x2 + o.x2, y + h + o.y2,
               mouse_over_color_.GetHWColor());
    font_->Print(rect.x1 + o.x1, y + o.y1, HGETEXT_LEFT, items_[i - 1].c_str());
    --rows_left;
  }
  font_->SetColor(saved_colour);

  g_hge->Gfx_RenderLine(rect.x1, rect.y1, rect.x1, rect.y2,
                        text_color_.GetHWColor(), kLineDepth);
  // Without items there is nothing to scroll and no thumb.
  if (GetItemCount() > 0) {
    const float height = rect.y2 - rect.y1;
    const float count = static_cast<float>(GetItemCount());
    // The thumb starts at the top index's share of the items and is as long as the visible share:
    // 20 items, 6 rows, top 10 and a 100-pixel height give a line from 50 to 80 pixels down.
    const float ya =
        rect.y1 + (static_cast<float>(top_index_) / count) * height;
    const float yb = ya + (static_cast<float>(row_count) / count) * height;
    const uint32_t thumb = selected_color_.GetHWColor();
    g_hge->Gfx_RenderLine(rect.x1, ya, rect.x1, yb, thumb, kLineDepth);
    g_hge->Gfx_RenderLine(rect.x1 + 1, ya, rect.x1 + 1, yb, thumb, kLineDepth);
  }
  RenderCommon();
}

void List::MouseOver(bool over) {
  if (IsDeveloperMode()) {
    AControl::MouseOver(over);
    return;
  }
  // Leaving clears the hover, so no row stays highlighted.
  if (!over) mouse_over_index_ = -1;
}

bool List::MouseMove(float /*x*/, float y) {
  if (IsDeveloperMode()) return false;
  const int h = RowHeight();
  if (h <= 0) return false;
  // y is taken from the list's top: with 20-pixel rows, y = 45 is row 2, which is item 3 with top
  // 0 or item 7 with top 5.
  const int row = static_cast<int>(std::floor(y / static_cast<float>(h)));
  mouse_over_index_ = top_index_ > 0 ? top_index_ + row : row + 1;
  return false;
}

bool List::MouseLButton(bool down) {
  if (IsDeveloperMode()) return false;
  const int h = RowHeight();
  if (h <= 0) return false;
  float mx = 0.0f, my = 0.0f;
  g_hge->Input_GetMousePos(&mx, &my);
  // Same row arithmetic as MouseMove, but from the live mouse position and counted from 1: local y
  // 45 with 20-pixel rows is row 3, item 7 with top 5.
  const int local_y = static_cast<int>(my - rect.y1);
  const int row = local_y / h + 1;
  const int index = top_index_ > 0 ? row + top_index_ - 1 : row;
  // A row above the first (the mouse just outside the top edge) is none.
  if (index < 1 || index > GetItemCount() || down || index == selected_index_)
    return false;
  // Selection changes only on release, on an item, and to a different item; the callback gets the
  // old index and its text, "" when nothing was selected before.
  const int old = selected_index_;
  selected_index_ = index;
  const std::string old_text = ItemText(old), new_text = ItemText(index);
  on_change_selection_.Call_va("iiss", old, index, old_text.c_str(),
                               new_text.c_str());
  return false;
}

bool List::MouseWheel(int notches) {
  // Wide arithmetic: scripts may store any top index.
  const long long items = GetItemCount();
  const long long rows = GetRowCount();
  const long long top = top_index_;
  // Nothing scrolls while every item fits.
  if (items <= rows) return false;
  // Positive notches scroll up: top 3 with 5 notches drops by 3 and stops at 1.
  if (notches > 0 && top > 1) {
    const long long d = std::min<long long>(notches, top);
    top_index_ = static_cast<int>(std::max<long long>(1, top - d));
  } else if (notches < 0) {
    // Negative notches scroll down only while top + rows does not exceed the item count: 20 items,
    // 5 rows, top 1 and -2 notches give top 3.
    if (items < top + rows) return false;
    const long long k = -static_cast<long long>(notches);
    const long long d = k < top + rows ? k : top;
    top_index_ = static_cast<int>(std::min(items, top + d));
  }
  return false;
}

void List::SetAlpha(float alpha) {
  // The alpha goes into each stored colour, so every later render uses it.
  for (hgeColorRGB* colour :
       {&back_color_, &text_color_, &selected_color_, &mouse_over_color_})
    colour->a = alpha;
  AControl::SetAlpha(alpha);
}

std::string List::ToStringSpecial() const {
  return "selected index: " + std::to_string(selected_index_) +
         "\ntop index: " + std::to_string(top_index_) + "\n" +
         on_change_selection_.name() + "\n";
}

}  // namespace Controls
