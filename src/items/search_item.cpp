/*
 * Loads one entry of a location's search list with its pieces and tracks it from shown to done.
 * The shared settings sit in one static Common that LoadCommon replaces whole; the constructor
 * copies some of them, so later loads do not reach items already built. Pieces report back through
 * OnPieceClicked and OnPieceDone. When the last piece arrives, the item hides its pieces, notifies
 * the location and calls the found callback. In caption mode, Update then waits for the strike
 * effect before marking the item done.
 */
#include "items/search_item.h"

#include <algorithm>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_font.h"
#include "engine/hge_sprite.h"
#include "items/location_support.h"
#include "items/piece.h"
#include "particles/magic_particles.h"
#include "screens/location_screen.h"
#include "script/lua_support.h"
#include "script/user_data_lua_table_wrapper.h"

namespace {

// An empty required name of the common data.
bool missing(lua_State* L, const char* key, std::string* value) {
  *value = lua_get_string(L, key, "");
  return value->empty();
}

bool is_enabled_by_sequences(lua_State* L) {
  script::StackGuard guard(L);
  lua_getfield(L, -1, "sequences");
  if (!lua_istable(L, -1) || lua_objlen(L, -1) == 0) return false;
  const int index =
      UserDataLuaTableWrapper::GetInt("search_item_sequence_index");
  const int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    lua_rawgeti(L, -1, i);
    // Enabled when any number in the list equals the player's sequence index: with {1, 3} and
    // index 3 the item is enabled; entries that are not numbers are skipped.
    const bool match = lua_isnumber(L, -1) && lua_tointeger(L, -1) == index;
    lua_pop(L, 1);
    if (match) return true;
  }
  return false;
}

bool has_sequences(lua_State* L) {
  script::StackGuard guard(L);
  lua_getfield(L, -1, "sequences");
  return lua_istable(L, -1) && lua_objlen(L, -1) > 0;
}

}  // namespace

SearchItem::Common& SearchItem::common() {
  static Common settings;
  return settings;
}

void SearchItem::LoadCommon(lua_State* L) {
  Common c;
  // The checks stop at the first missing name, and the settings are built in a local and assigned
  // to common() only at the end.
  if (missing(L, "peace_particles", &c.peace_particles) ||
      missing(L, "peace_effect_start", &c.peace_effect_start) ||
      missing(L, "peace_effect_finish", &c.peace_effect_finish))
    CRUSH("can't init piece item common data.");
  c.peace_clicked_event_name =
      lua_get_string(L, "peace_clicked_event_name", "");
  c.price_particles_offset =
      lua_get_vector(L, "peace_price_particles_offset", hgeVector(0, 20));
  if (missing(L, "search_item_particles", &c.search_item_particles))
    CRUSH("can't init search item common data.");
  c.back_sprite = lua_get_sprite(L, "search_item_back_sprite", true);
  c.back_sprite_interactive =
      lua_get_sprite(L, "search_item_back_sprite_interactive", true);
  c.back_sprite_evidence =
      lua_get_sprite(L, "search_item_back_sprite_evidence", true);
  c.back_sprite_story_item =
      lua_get_sprite(L, "search_item_back_sprite_story_item", true);
  c.time_to_shift = lua_get_float(L, "search_item_time_to_shift", 0.5f);
  // Only the top-left corner of this rect is kept, as the list's origin.
  const hgeRect place = lua_get_rect(L, "search_item_on_screen_position",
                                     hgeRect(225, 655, 570, 95));
  c.origin = hgeVector(place.x1, place.y1);
  c.text_offset = lua_get_vector(
      L, "search_item_on_screen_position_text_offset", hgeVector(0, 10));
  c.image_mode_text_offset =
      lua_get_vector(L, "search_item_on_screen_position_image_mode_text_offset",
                     hgeVector(0, 0));
  c.caption_alignment =
      lua_get_int(L, "search_item_on_screen_position_caption_mode_aligment", 0);
  c.horizontal_step = lua_get_float(
      L, "search_item_on_screen_position_caption_mode_horizontal_step", 130);
  c.vertical_step = lua_get_float(
      L, "search_item_on_screen_position_caption_mode_vertical_step", 30);
  c.free_space = lua_get_vector(L, "search_item_free_space", hgeVector(0, 0));
  c.render_count = std::max(0, lua_get_int(L, "search_item_render_count", 6));
  c.caption_font = lua_get_font(L, "caption_font", true);
  c.caption_found_font = lua_get_font(L, "caption_found_font", true);
  c.strike_particles = lua_get_string(
      L, "search_item_on_screen_position_caption_mode_strike_particles", "");
  c.strike_sprite_line = lua_get_sprite(
      L, "search_item_on_screen_position_caption_mode_strike_sprite_line",
      true);
  c.strike_line_width = lua_get_float(
      L, "search_item_on_screen_position_caption_mode_strike_sprite_line_width",
      5);
  c.strike_line_margin = lua_get_float(
      L,
      "search_item_on_screen_position_caption_mode_strike_sprite_line_margin",
      5);
  c.strike_particle_alignment = lua_get_int(
      L, "search_item_on_screen_position_caption_mode_strike_particle_aligment",
      2);
  c.on_found_callback.Load(L, "search_item_on_found_callback", false);
  common() = std::move(c);
}

SearchItem::SearchItem(lua_State* L, LocationScreen* location)
    : location_(location) {
  // Without a location, the screen id used in messages and handed to the pieces is empty.
  const std::string screen_id = location ? location->GetId() : std::string();
  SetName(lua_get_string(L, "id", ""));
  price_ = lua_get_int(L, "price", 0);
  interactive_ = lua_get_string(L, "interactive_item_on_location_id", "");
  evidence_ = lua_get_string(L, "evidence_item_on_location_id", "");
  if (lua_get_string(L, "sprite", "").empty())
    CRUSH("no sprite in searchItem. id of search item: " + GetName() +
          " on screen with id: " + screen_id);
  sprite_ = lua_get_sprite(L, "sprite", true);
  SetSprite(*sprite_);
  {
    float x = 0.0f, y = 0.0f;
    sprite_->GetHotSpot(&x, &y);
    SetHotSpot(x, y);
  }
  // A non-empty "sequences" list decides on its own; "enable" counts only when there is none.
  enabled_ = has_sequences(L) ? is_enabled_by_sequences(L)
                              : lua_get_bool(L, "enable", false);
  {
    script::StackGuard guard(L);
    lua_getfield(L, -1, "custom_font");
    // Only a string value loads a custom font; otherwise the caption uses the common font.
    if (lua_isstring(L, -1)) {
      lua_pop(L, 1);
      custom_font_ = lua_get_font(L, "custom_font", false);
    }
  }
  name_ = lua_get_string(L, "name", "");
  name_offset_ = lua_get_vector(L, "name_offset", hgeVector(0, 0));
  shrink_timer_ = common().time_to_shift;
  if (common().strike_sprite_line) {
    strike_line_ = std::make_unique<Entity>();
    strike_line_->SetSprite(*common().strike_sprite_line);
  }

  script::StackGuard guard(L);
  lua_getfield(L, -1, "pieces");
  if (!lua_istable(L, -1)) CRUSH("no pieces in searchItem.");
  const int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    script::StackGuard piece_guard(L);
    lua_rawgeti(L, -1, i);
    // Each element must be a table. The piece reads it from the top of the stack, the inner guard
    // pops it before the next one, and the pieces keep the list's order.
    if (!lua_istable(L, -1)) CRUSH("no full_sprite in piece.");
    pieces_.push_back(std::make_shared<Piece>(L, this, screen_id));
  }
}

SearchItem::~SearchItem() = default;

void SearchItem::SetState(int state) {
  state_ = state;
  // Any state but kWaiting ends the blinking of every piece.
  if (state != kWaiting)
    for (const auto& piece : pieces_) piece->StopBlink();
}

void SearchItem::RemovePiece(const std::shared_ptr<Piece>& piece) {
  // Removes every pointer equal to piece; a piece that is not in the list leaves it unchanged.
  pieces_.erase(std::remove(pieces_.begin(), pieces_.end(), piece),
                pieces_.end());
}

float SearchItem::GetWidth() const {
  return sprite_ ? sprite_->GetWidth() : 0.0f;
}

float SearchItem::GetHeight() const {
  return sprite_ ? sprite_->GetHeight() : 0.0f;
}

void SearchItem::Show() {
  // Every piece goes on the field, whatever its state, before the item counts as shown.
  for (const auto& piece : pieces_) piece->SetState(Piece::kOnField);
  SetState(kShown);
}

void SearchItem::OnPieceClicked(Piece*) {
  // Each click writes the item's id under "founded_search_items" for this location.
  if (location_)
    call_va("SaveDataToUserData", "ssss", location_->GetId().c_str(),
            "founded_search_items", GetName().c_str(), "");
}

void SearchItem::OnPieceDone(Piece* piece) {
  ++arrived_;
  // Until the last piece arrives, or once the item is complete, each arrival writes the piece's
  // record. With 3 pieces, the first two arrivals write records and the third completes the item.
  if (arrived_ < static_cast<int>(pieces_.size()) || state_ >= kComplete) {
    if (location_)
      call_va("SaveDataToUserData", "ssss", location_->GetId().c_str(),
              "founded_pieces", piece->GetName().c_str(), "");
    return;
  }
  // Completion hides every piece and lays out the strike line in caption mode. It then notifies
  // the location once for each non-empty revealed id and calls the found callback with the id,
  // position and price.
  for (const auto& each : pieces_) each->SetHide(true);
  SetState(kComplete);
  if (caption_mode_) LayOutStrikeLine(true);
  if (location_) {
    if (!interactive_.empty())
      location_->OnObjectNotify(this, interactive_, "");
    if (!evidence_.empty()) location_->OnObjectNotify(this, evidence_, "");
  }
  const hgeVector at = GetPosition();
  common().on_found_callback.Call("sddi", GetName().c_str(),
                                  static_cast<double>(at.x),
                                  static_cast<double>(at.y), price_);
}

std::string SearchItem::CaptionText() const {
  std::string text = name_.empty() ? GetName() : name_;
  const int left = PiecesLeft();
  // Three pieces left under the name "Key" give "Key x3"; one left gives "Key".
  if (left > 1) text += " x" + std::to_string(left);
  return text;
}

int SearchItem::PiecesLeft() const {
  return static_cast<int>(
      std::count_if(pieces_.begin(), pieces_.end(), [](const auto& piece) {
        return piece->GetState() == Piece::kOnField ||
               piece->GetState() == Piece::kFlying;
      }));
}

std::shared_ptr<hgeFont> SearchItem::CaptionFont() const {
  // The found font is used once the item is complete; before that, a custom font wins over the
  // common one.
  if (state_ == kComplete || state_ == kDone)
    return common().caption_found_font;
  return custom_font_ ? custom_font_ : common().caption_font;
}

hgeVector SearchItem::PieceTarget(const Piece& piece) const {
  hgeVector target = GetPosition();
  if (!caption_mode_) return target;
  const Common& c = common();
  float text_w = 0.0f, text_h = 0.0f;
  if (c.caption_found_font) {
    text_w = c.caption_found_font->MeasureText(CaptionText().c_str());
    text_h = c.caption_found_font->GetHeight();
  }
  // In caption mode the target is the caption's centre, measured with the found font: left-aligned
  // text has its centre half its width to the right, right-aligned text half its width to the
  // left.
  float centre_x = target.x + name_offset_.x;
  if (c.caption_alignment == HGETEXT_LEFT) centre_x += text_w / 2;
  if (c.caption_alignment == HGETEXT_RIGHT) centre_x -= text_w / 2;
  const float centre_y = target.y + name_offset_.y + text_h / 2;
  float w = 0.0f, h = 0.0f, hot_x = 0.0f, hot_y = 0.0f;
  if (hgeSprite* sprite = piece.GetSprite()) {
    w = sprite->GetWidth();
    h = sprite->GetHeight();
    sprite->GetHotSpot(&hot_x, &hot_y);
  }
  // The piece is offset so that its sprite's centre, not its hot spot, lands there: a 40 by 20
  // sprite with its hot spot at 0,0 is placed 20 left and 10 up.
  return hgeVector(centre_x - (w / 2 - hot_x), centre_y - (h / 2 - hot_y));
}

hgeVector SearchItem::PriceTarget() const {
  const Common& c = common();
  // The centre of the item's sprite plus the common offset; with centred captions, half the sprite
  // width is taken back.
  hgeVector target = GetPosition() +
                     hgeVector(GetWidth() / 2, GetHeight() / 2) +
                     c.price_particles_offset;
  if (caption_mode_ && c.caption_alignment == HGETEXT_CENTER)
    target.x -= GetWidth() / 2;
  return target;
}

void SearchItem::LayOutStrikeLine(bool with_effect) {
  strike_laid_out_ = true;
  const Common& c = common();
  if (!c.caption_found_font) return;
  const float margin = c.strike_line_margin;
  // The line spans the caption plus a margin on each side: text 100 wide with a margin of 5 gives
  // 110, and left-aligned at x 200 the line runs from 195 to 305.
  const float w =
      c.caption_found_font->MeasureText(CaptionText().c_str()) + 2 * margin;
  const float h = c.caption_found_font->GetHeight();
  const hgeVector at = GetPosition();
  float x = at.x;
  if (c.caption_alignment == HGETEXT_CENTER) x -= w / 2;
  if (c.caption_alignment == HGETEXT_LEFT) x -= margin;
  if (c.caption_alignment == HGETEXT_RIGHT) x -= w - margin;
  const float y = at.y + (h - c.strike_line_width) / 2;
  if (strike_line_ && c.strike_sprite_line) {
    const float sw = c.strike_sprite_line->GetWidth();
    const float sh = c.strike_sprite_line->GetHeight();
    strike_line_->SetPosition(x + name_offset_.x, y + name_offset_.y);
    if (sw > 0 && sh > 0)
      strike_line_->SetScale(w / sw, c.strike_line_width / sh);
  }
  if (!with_effect || c.strike_particles.empty()) return;
  float effect_x = at.x;
  // Particle alignment 0 starts the effect half the width to the left, 2 a margin to the left, and
  // any other value at the position itself.
  if (c.strike_particle_alignment == 0) effect_x -= w / 2;
  if (c.strike_particle_alignment == 2) effect_x -= margin;
  strike_effect_ =
      start_location_effect(c.strike_particles, effect_x + name_offset_.x,
                            at.y + h / 2 + name_offset_.y, false);
}

// Counts down and returns true once the time is used up; the timer stays at 0, so every later call
// also returns true.
bool SearchItem::StepShrink(float dt) {
  shrink_timer_ -= dt;
  if (shrink_timer_ > 0.0f) return false;
  shrink_timer_ = 0.0f;
  return true;
}

void SearchItem::NotifyDone() {
  if (!location_) return;
  // The location is notified twice: under "search_item", and with
  // "check_if_user_can_click_any_item".
  location_->OnObjectNotify(this, "search_item", "");
  location_->OnObjectNotify(this, "", "check_if_user_can_click_any_item");
}

void SearchItem::SetPosition(float x, float y) {
  const hgeVector before = GetPosition();
  Entity::SetPosition(x, y);
  // The strike line moves by the same amount, so it keeps its place against the caption when the
  // item moves.
  if (strike_line_) {
    const hgeVector line = strike_line_->GetPosition();
    strike_line_->SetPosition(line.x + x - before.x, line.y + y - before.y);
  }
}

void SearchItem::Update(float dt) {
  Entity::Update(dt);
  for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it)
    (*it)->Update(dt);
  // Only a completed caption-mode item finishes here. Once its strike effect has died, the item
  // becomes done and notifies the location, and it does so once because the state has moved on.
  if (!caption_mode_ || state_ != kComplete) return;
  if (strike_effect_) {
    strike_effect_->Update(dt);
    if (strike_effect_->IsAlive()) return;
    strike_effect_.reset();
  }
  SetState(kDone);
  NotifyDone();
}

void SearchItem::Render() {
  const Common& c = common();
  const hgeVector at = GetPosition();
  if (!caption_mode_) {
    // In image mode nothing is drawn until the item is shown, and nothing once it is complete.
    if (state_ != kShown) return;
    std::shared_ptr<hgeSprite> back;
    // The back plate goes by kind: an item revealing an interactive item first, then one revealing
    // evidence, then a story item whose first piece has the item's own id, else the plain plate. A
    // kind with no sprite falls through to the next.
    if (!interactive_.empty() && c.back_sprite_interactive)
      back = c.back_sprite_interactive;
    else if (!evidence_.empty() && c.back_sprite_evidence)
      back = c.back_sprite_evidence;
    else if (!pieces_.empty() && pieces_.front()->GetName() == GetName() &&
             c.back_sprite_story_item)
      back = c.back_sprite_story_item;
    else
      back = c.back_sprite;
    if (back) back->Draw(at.x, at.y);
    Entity::Render();
    const int left = PiecesLeft();
    // As in the caption, the count appears only with two or more pieces left, here as "x2" alone
    // at the image offset.
    if (left >= 2 && c.caption_font)
      c.caption_font->Print(at.x + c.image_mode_text_offset.x,
                            at.y + c.image_mode_text_offset.y, HGETEXT_LEFT,
                            ("x" + std::to_string(left)).c_str());
    return;
  }
  std::shared_ptr<hgeFont> font = CaptionFont();
  const std::string text = CaptionText();
  if (font)
    font->Print(at.x + name_offset_.x, at.y + name_offset_.y,
                c.caption_alignment, text.c_str());
  if ((state_ == kComplete || state_ == kDone) && strike_line_ &&
      strike_laid_out_) {
    strike_line_->Render();
    // A two-line caption gets the line on each line: it is drawn one font height lower, then moved
    // back and drawn at its own place again.
    if (text.find('\n') != std::string::npos && font) {
      const hgeVector line = strike_line_->GetPosition();
      strike_line_->SetPosition(line.x, line.y + font->GetHeight());
      strike_line_->Render();
      strike_line_->SetPosition(line.x, line.y);
      strike_line_->Render();
    }
  }
  if (strike_effect_) strike_effect_->Render();
}
