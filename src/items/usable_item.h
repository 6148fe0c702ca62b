// A hot spot of a location's scene on which the player uses an inventory
// item: a locked drawer opened with a key, a hinge plate taken off with a
// screwdriver. The opaque pixels of its highlight are its click area; the
// right item held over it is consumed, its front animation plays and the
// scripts record it as used. Hot spots blink one after another as a hint.
// DoorItem is the same kind of hot spot leading to another location.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge_vector.h"
#include "entities/entity.h"
#include "script/lua_handler.h"

class AScreen;
class AnimationEx;
class LocationScreen;
class MagicParticles;
class hgeSprite;

class UsableItem : public Entity {
 public:
  enum State : int { kWaiting = 0, kOpening = 1, kUsed = 2, kAsking = 4 };

  // Settings read from a location's common data; each value stays in force
  // for the items created afterwards. Usable items and doors keep their own.
  struct Common {
    std::string particles;
    float time_before_next_blink = 5.0f;
    float time_for_blink = 2.0f;
    float blink_factor = 2.0f;
    std::string clicked_event_name;
    // Doors only.
    std::string is_location_complete;
    std::string fade_to_location;
  };
  static Common& usable_common();
  static Common& door_common();
  // The common table at the top of the stack, for usable items or doors.
  static void LoadCommon(lua_State* L, bool doors);
  // Forgets the settings and the "hand" cursor made from them, with the
  // cursor manager at the game's end.
  static void ResetCommon();

  // On a screen that is no location (a mini-game's round) it waits for no
  // search item and no other hot spot.
  explicit UsableItem(AScreen* screen);
  ~UsableItem() override;

  // The item's table at the top of the stack. Bad tables are fatal.
  virtual void LoadFromLuaTable(lua_State* L);
  virtual bool IsDoor() const { return false; }

  int GetState() const { return state_; }
  virtual void SetState(int state) { state_ = state; }
  const std::string& GetInteractOnId() const { return interact_on_id_; }
  // The loader staggers the first blinks of a location's hot spots.
  void DelayBlink(float seconds) { blink_countdown_ += seconds; }
  float GetBlinkCountdown() const { return blink_countdown_; }
  bool IsBlinking() const { return blinking_; }
  void Blink();
  // Blinks for the given seconds (a hint pointing at it).
  void BlinkFor(float seconds);
  // Uses it as the scripts ask (location_open_usable_item): from state 0
  // or 4 the front animation plays.
  void Open();
  // A used item as recorded: state 2, its animation on its last frame.
  virtual void RestoreUsed();
  // Waiting again, its front animation back on its first frame (a round
  // played once more).
  void RestoreWaiting();
  // Not hidden by search items that are still to come.
  bool IsShown() const;
  // Waits for other hot spots of the location to be used first.
  bool IsPending() const;
  // Over an opaque pixel of the highlight.
  bool HitsHighlight(float x, float y) const;
  // The centre of the highlight on screen; the position without one.
  hgeVector GetHighlightCentre() const;
  // The "back_anim" drawn behind the item on its own layer ("back_layer"),
  // or null; the location draws it among its entities and never clicks it.
  Entity* GetBackAnimation() const { return back_.get(); }

  bool OnClick(float x, float y, bool pressed) override;
  void Update(float dt) override;
  void Render() override;
  bool TestPoint(float x, float y) const override;

 protected:
  const Common& settings() const {
    return IsDoor() ? door_common() : usable_common();
  }
  // Shows over a hot spot whether the held item could be used there. Only
  // with the hot spots' own "hand" cursor: the hover that would select
  // "default" again only happens with it, and a hand must not stay behind.
  static void SelectHandCursor(bool hand);
  // A copy of the named sprite, or null when there is none.
  static std::shared_ptr<hgeSprite> FindSprite(const std::string& id);
  bool Hits(const std::shared_ptr<hgeSprite>& sprite, const hgeVector& offset,
            float x, float y) const;
  // Consumes the held item named "interact_on_id" and clears the selection.
  void ConsumeHeldItem();
  void LoadFrontAnimation(lua_State* L, const std::string& screen_id);
  void LoadBackAnimation(lua_State* L, const std::string& screen_id);
  void StartFrontAnimation();
  bool FrontAnimationPlaying() const;
  // The item's own picture and its back animation advance.
  void UpdateEntities(float dt);
  void UpdateBlink(float dt);
  void UpdateHover();
  void RenderHighlights(const std::shared_ptr<hgeSprite>& highlight,
                        const hgeVector& offset);
  void CallBackWhenFinished();
  void StartEffectAtHighlight(const std::string& name);

  // The screen the item lies on, and the same screen when it is a location.
  AScreen* screen_;
  LocationScreen* location_;
  int state_ = kWaiting;
  std::string interact_on_id_;
  LuaHandler on_click_handler_;
  std::string ignore_dialog_;
  std::shared_ptr<hgeSprite> highlight_;
  hgeVector highlight_pos_{0.0f, 0.0f};
  bool has_front_anim_ = false;
  // Set when the front animation is an extended one ("front_anim_ex").
  std::shared_ptr<AnimationEx> front_anim_ex_;
  std::shared_ptr<Entity> back_;
  std::string sound_effect_;
  std::string lua_call_back_handler_;
  std::string hover_particles_name_;
  hgeVector hover_particles_offset_{0.0f, 0.0f};
  std::string particles_name_;
  hgeVector particles_offset_{0.0f, 0.0f};
  std::vector<std::string> hidden_item_ids_;
  std::vector<std::string> prev_click_on_items_;
  std::shared_ptr<MagicParticles> used_effect_;
  std::shared_ptr<MagicParticles> hover_effect_;
  std::shared_ptr<MagicParticles> own_effect_;
  float blink_countdown_ = 0.0f;
  float blink_remaining_ = 0.0f;
  bool blinking_ = false;
  bool hovered_ = false;
  bool was_hovered_ = false;
};
