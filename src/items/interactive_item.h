// One item of the player's inventory. The inventory belongs to the whole
// game: the scripts load it once, every item keeps a fixed slot on the
// inventory panel, and it lives until the game ends. An item in its slot
// ("founded") can be picked up, dragged to a hot spot of the scene and used
// there; an item that is not used flies back to its slot.
//
// Evidence items (EvidenceItem) are the same mechanism with a second list,
// their own settings, record keys and state numbers; both share this code
// and differ only by their kind.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge_rect.h"
#include "engine/hge_vector.h"
#include "entities/entity.h"

class hgeSprite;

class InteractiveItem : public Entity {
 public:
  enum Kind : int { kInteractive = 0, kEvidence = 1 };
  enum State : int { kNone = 0, kHere = 1, kNotHere = 2, kFounded = 3 };

  // Settings shared by every item of one kind.
  struct Common {
    std::vector<hgeVector> columns;
    float vertical_step = 64.0f;
    std::shared_ptr<hgeSprite> back_sprite;
    std::shared_ptr<hgeSprite> hilight_sprite;
    float speed_move_to_panel = 320.0f;
    std::string bad_click_effect;
    std::string empty_click_effect;
    std::string select_click_effect;
    hgeRect visibility_rect;
    bool has_visibility_rect = false;
    bool show_cursor_out_of_visibility_rect = false;
  };

  using List = std::vector<std::shared_ptr<InteractiveItem>>;

  static Common& common(Kind kind);
  static List& items(Kind kind);
  // The settings table at the top of the stack. Fatal without slots.
  static void LoadCommon(lua_State* L, Kind kind);
  // The list at the top of the stack replaces the kind's items; each one
  // takes its recorded state. Fatal when it is no table.
  static void LoadList(lua_State* L, Kind kind);
  // Drops both lists and settings (they hold sprites): at the game's end.
  static void ClearAll();
  static std::shared_ptr<InteractiveItem> Find(Kind kind,
                                               const std::string& id);
  // The first item of the kind being dragged, or null.
  static std::shared_ptr<InteractiveItem> FirstHeld(Kind kind);
  // The item named by "mouse_selection_id" flies back to its slot and the
  // selection is cleared; true when something was selected.
  static bool ReturnSelected();

  InteractiveItem(lua_State* L, Kind kind);
  ~InteractiveItem() override;

  Kind kind() const { return kind_; }
  int HeldState() const { return kind_ == kInteractive ? 4 : 6; }
  int BackState() const { return kind_ == kInteractive ? 5 : 7; }
  int DeletedState() const { return kind_ == kInteractive ? 6 : 8; }
  // "interactive_items" or "evidence_items".
  const char* RecordKey() const;

  int GetState() const { return state_; }
  void SetState(int state);
  const std::string& GetLocationId() const { return loc_id_; }
  bool IsBound() const { return check_; }
  // Bound to a location other than `screen_id`: neither drawn, updated nor
  // clicked there.
  bool IsElsewhere(const std::string& screen_id) const {
    return check_ && loc_id_ != screen_id;
  }
  hgeVector GetPanelPosition() const { return panel_position_; }
  void SetPanelPosition(const hgeVector& at) { panel_position_ = at; }
  // Where an item collected on a location flies to.
  hgeVector GetSlotCentre() const;
  const std::string& GetGoodClickEffect() const { return good_click_eff_; }
  // The mini-game search round (counted from 1) an evidence item belongs
  // to, from its optional "sub_game"; 0 for none.
  int GetSubGame() const { return sub_game_; }

  bool OnClick(float x, float y, bool pressed) override;
  void Update(float dt) override;
  void Render() override;
  bool TestPoint(float x, float y) const override;

 private:
  // Slots follow the list order; a deleted item lets the first item below
  // it in its column move up (one exchange per call).
  static void Compact(Kind kind);
  static void LayOut(Kind kind);
  void ShowSprite(const std::shared_ptr<hgeSprite>& sprite);
  void UpdateHeld(float dt);
  void UpdateFlyingBack(float dt);

  Kind kind_;
  int state_ = kNone;
  std::shared_ptr<hgeSprite> contur_sprite_;
  std::shared_ptr<hgeSprite> founded_sprite_;
  std::shared_ptr<hgeSprite> with_mouse_sprite_;
  std::string good_click_eff_;
  std::string finish_moving_eff_;
  std::string loc_id_;
  bool check_ = false;
  bool use_back_sprite_ = true;
  int sub_game_ = 0;
  hgeVector panel_position_{0.0f, 0.0f};
  hgeVector grab_offset_{0.0f, 0.0f};
  float elapsed_ = 0.0f;
  float wobble_speed_ = 0.5f;
  bool mouse_inside_ = false;
  // The flight back.
  hgeVector start_{0.0f, 0.0f};
  hgeVector start_hot_spot_{0.0f, 0.0f};
  float start_scale_ = 1.0f;
  float start_rotation_ = 0.0f;
  float duration_ = 0.0f;
};
