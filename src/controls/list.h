// A scrollable single column of texts with a selected row, a highlighted
// row under the mouse, wheel scrolling and a thin scroll indicator.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/acontrol.h"
#include "engine/hge_color.h"
#include "script/lua_function.h"

class hgeFont;
class hgeSprite;

namespace Controls {

class List : public AControl {
 public:
  List();
  ~List() override;

  // hgeGUIObject
  void Render() override;
  void MouseOver(bool over) override;
  bool MouseMove(float x, float y) override;
  bool MouseLButton(bool down) override;
  bool MouseWheel(int notches) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  std::string ToStringSpecial() const override;
  // ITransformable: every colour of the list takes the alpha.
  void SetAlpha(float alpha) override;

  // Returns the new item count.
  int AddItem(const std::string& text);
  // Removes item number selected index (nothing when that is no item); the
  // selected index stays, so the next item becomes selected.
  void DeleteSelected();
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  const std::vector<std::string>& GetItems() const { return items_; }
  // Rows that fit in the rectangle; fatal without a font.
  int GetRowCount() const;
  int GetTopIndex() const { return top_index_; }
  // Stored as given, without a callback.
  void SetTopIndex(int index) { top_index_ = index; }
  int GetSelectedIndex() const { return selected_index_; }
  void SetSelectedIndex(int index) { selected_index_ = index; }
  // Item number index (1-based), "" for none.
  std::string ItemText(int index) const;
  int GetMouseOverIndex() const { return mouse_over_index_; }

 private:
  // Height of one row in whole pixels; fatal without a font.
  int RowHeight() const;
  void RequireFont() const;
  void FillRect(float x1, float y1, float x2, float y2, uint32_t colour);

  std::vector<std::string> items_;
  hgeColorRGB back_color_;
  hgeColorRGB text_color_;
  hgeColorRGB selected_color_;
  hgeColorRGB mouse_over_color_;
  LuaFunction on_change_selection_;
  std::shared_ptr<hgeSprite> back_;
  std::shared_ptr<hgeFont> font_;
  int selected_index_ = 0;
  int top_index_ = 0;
  int mouse_over_index_ = -1;
  // Untextured: the background and the hover band without a picture.
  std::shared_ptr<hgeSprite> plain_;
};

}  // namespace Controls
