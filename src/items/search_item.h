// One entry of a location's search list: the name or picture the player
// looks for, owning the pieces hidden in the scene. It counts the pieces
// that have flown to it, records the find through the scripts and, once
// complete, is struck out (caption mode) or shrinks out of the row (image
// mode).
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge_vector.h"
#include "entities/entity.h"
#include "script/lua_handler.h"

class LocationScreen;
class MagicParticles;
class Piece;

class SearchItem : public Entity {
 public:
  enum State : int { kWaiting = 0, kShown = 1, kComplete = 2, kDone = 3 };

  // The class-wide settings of search items and pieces, replaced by each
  // location that gives "search_items_common_data".
  struct Common {
    std::string peace_particles;
    std::string peace_effect_start;
    std::string peace_effect_finish;
    std::string peace_clicked_event_name;
    hgeVector price_particles_offset{0.0f, 20.0f};
    std::string search_item_particles;
    std::shared_ptr<hgeSprite> back_sprite;
    std::shared_ptr<hgeSprite> back_sprite_interactive;
    std::shared_ptr<hgeSprite> back_sprite_evidence;
    std::shared_ptr<hgeSprite> back_sprite_story_item;
    float time_to_shift = 0.5f;
    hgeVector origin{225.0f, 655.0f};
    hgeVector text_offset{0.0f, 10.0f};
    hgeVector image_mode_text_offset{0.0f, 0.0f};
    int caption_alignment = 0;
    float horizontal_step = 130.0f;
    float vertical_step = 30.0f;
    hgeVector free_space{0.0f, 0.0f};
    int render_count = 6;
    std::shared_ptr<hgeFont> caption_font;
    std::shared_ptr<hgeFont> caption_found_font;
    std::string strike_particles;
    std::shared_ptr<hgeSprite> strike_sprite_line;
    float strike_line_width = 5.0f;
    float strike_line_margin = 5.0f;
    int strike_particle_alignment = 2;
    LuaHandler on_found_callback;
    // Not read from the table.
    float piece_speed = 400.0f;
    float blink_duration = 2.0f;
    float blink_count = 2.0f;
  };

  static Common& common();
  // Reads "search_items_common_data" (the table at the top of the stack).
  // Fatal when a required name is empty.
  static void LoadCommon(lua_State* L);

  // Reads one entry of "search_items" (the table at the top of the stack)
  // with its pieces. Fatal for a missing sprite, pieces or full sprite.
  SearchItem(lua_State* L, LocationScreen* location);
  ~SearchItem() override;

  LocationScreen* location() const { return location_; }
  int GetState() const { return state_; }
  // A non-zero state also stops every piece's blink.
  void SetState(int state);
  bool IsEnabled() const { return enabled_; }
  int GetPrice() const { return price_; }
  const std::string& GetRevealedInteractiveId() const { return interactive_; }
  const std::string& GetRevealedEvidenceId() const { return evidence_; }
  const std::vector<std::shared_ptr<Piece>>& GetPieces() const {
    return pieces_;
  }
  // Forgets a piece found in an earlier visit.
  void RemovePiece(const std::shared_ptr<Piece>& piece);
  bool IsCaptionMode() const { return caption_mode_; }
  void SetCaptionMode(bool caption) { caption_mode_ = caption; }
  // The width of the entry's picture.
  float GetWidth() const;
  float GetHeight() const;

  // Every piece goes on the field and the entry into the list.
  void Show();
  void OnPieceClicked(Piece* piece);
  void OnPieceDone(Piece* piece);
  // The name (or the id) and " x" with the count of pieces still to
  // arrive, when more than one.
  std::string CaptionText() const;
  // Pieces on the field or in flight.
  int PiecesLeft() const;
  // Where a piece comes to rest on this entry: the entry's position, in
  // caption mode centred on the caption.
  hgeVector PieceTarget(const Piece& piece) const;
  // The point where the "+price" effect appears.
  hgeVector PriceTarget() const;

  // Lays out the strike line over the caption; with the effect when one is
  // configured and `with_effect`.
  void LayOutStrikeLine(bool with_effect);
  // Image mode: counts the shrink timer down; true when it reached 0.
  bool StepShrink(float dt);
  float RemainingShrink() const { return shrink_timer_; }
  // Sends the notifications of a finished entry to its location.
  void NotifyDone();

  void SetPosition(float x, float y) override;
  void Update(float dt) override;
  void Render() override;
  // The entry itself takes no click; its pieces do.
  bool TestPoint(float, float) const override { return false; }

 private:
  std::shared_ptr<hgeFont> CaptionFont() const;

  LocationScreen* location_;
  int state_ = kWaiting;
  int arrived_ = 0;
  std::vector<std::shared_ptr<Piece>> pieces_;
  int price_ = 0;
  std::string interactive_;
  std::string evidence_;
  bool enabled_ = true;
  std::string name_;
  std::shared_ptr<hgeFont> custom_font_;
  hgeVector name_offset_{0.0f, 0.0f};
  bool caption_mode_ = false;
  float shrink_timer_ = 0.5f;
  std::shared_ptr<hgeSprite> sprite_;
  std::shared_ptr<MagicParticles> strike_effect_;
  std::unique_ptr<Entity> strike_line_;
  bool strike_laid_out_ = false;
};
