/*
 * Runs one hidden piece from click to arrival. The owning SearchItem puts it on the field. A click
 * that passes the held-item, hot-spot and script checks starts a flight whose speed depends on the
 * path length. Update moves the piece along its route to the entry's PieceTarget, waits for the
 * trail particles to die and then calls OnPieceDone. The target is read again every frame, so the
 * piece follows its entry as the entry moves.
 */
#include "items/piece.h"

#include <algorithm>
#include <cmath>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_sprite.h"
#include "items/location_support.h"
#include "items/search_item.h"
#include "items/usable_item.h"
#include "managers/audio_manager.h"
#include "particles/magic_particles.h"
#include "platform/hge.h"
#include "screens/location_screen.h"
#include "script/call_results.h"
#include "script/lua_support.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// A piece this close to its target has reached it.
constexpr float kArrivalDistance = 2.0f;
// Layer of everything in flight: above the field, the effects and the list.
constexpr int kFlightLayer = 128;

float distance(const hgeVector& a, const hgeVector& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

Piece::Piece(lua_State* L, SearchItem* entry, const std::string& screen_id)
    : entry_(entry), screen_id_(screen_id) {
  SetName(lua_get_string(L, "id", ""));
  if (lua_get_string(L, "full_sprite", "").empty())
    CRUSH("no full_sprite in piece.");
  full_sprite_ = lua_get_sprite(L, "full_sprite", true);
  std::shared_ptr<hgeSprite> cut = lua_get_sprite(L, "cut_sprite", true);
  stroke_sprite_ = lua_get_sprite(L, "stroke_sprite", true);
  // The table gives degrees: 90 becomes about 1.5708 radians.
  rotation_ = lua_get_float(L, "rotation", 0.0f) * kPi / 180.0f;
  scale_ = lua_get_float(L, "scale", 1.0f);
  // A cut sprite is shown unrotated and unscaled; rotation and scale apply only to the full
  // sprite, which the flight switches to.
  if (cut) {
    ShowSprite(*cut);
  } else {
    ShowSprite(*full_sprite_);
    SetRotation(rotation_);
    SetScale(scale_);
  }
  const hgeVector at = lua_get_vector(L, "position", hgeVector(0, 0));
  SetPosition(at.x, at.y);
  SetLayer(lua_get_int(L, "layer", 0));
  usable_item_id_ = lua_get_string(L, "usable_item_id", "");
  handler_ = lua_get_string(L, "handler", "");
  on_click_ = lua_get_string(L, "on_click", "");
  on_route_segment_finish_ = lua_get_string(L, "on_route_segment_finish", "");
  hint_offset_ = lua_get_vector(L, "hint_offset", hgeVector(0, 0));
  if (script::field_type(L, "route") == LUA_TTABLE)
    lua_get_points(L, "route", route_);
}

Piece::~Piece() = default;

void Piece::ShowSprite(const hgeSprite& sprite) {
  SetSprite(sprite);
  float x = 0.0f, y = 0.0f;
  sprite.GetHotSpot(&x, &y);
  SetHotSpot(x, y);
}

void Piece::Blink() {
  blink_ = true;
  blink_left_ = SearchItem::common().blink_duration;
}

void Piece::StopBlink() {
  blink_ = false;
  blink_left_ = 0.0f;
  if (stroke_sprite_) stroke_sprite_->SetVertexColor(0xFFFFFFFF);
}

void Piece::ContinueMoving() {
  if (state_ == kHeld) state_ = kFlying;
}

// Only stops and drops the trail; state and position stay as they are.
void Piece::FinishRoute() { StopTrail(); }

bool Piece::OnClick(float x, float y, bool) {
  // Only a piece still on the field takes a click, and none while an inventory item is held under
  // the mouse.
  if (state_ != kOnField || !user_data_text("mouse_selection_type").empty())
    return false;
  // Bound to a hot spot: it can be taken once that one is used.
  if (!usable_item_id_.empty())
    if (LocationScreen* location = entry_->location())
      if (auto usable = location->FindUsableItem(usable_item_id_))
        if (usable->GetState() != UsableItem::kUsed) return false;
  // on_click gets the screen id, the piece id and the click point; a result of 1 keeps the click
  // and leaves the piece on the field.
  if (!on_click_.empty()) {
    const int keep = script::call_global<int>(
        on_click_.c_str(), "ssdd>i", screen_id_, GetName(),
        static_cast<double>(x), static_cast<double>(y));
    if (keep == 1) return true;
  }
  const SearchItem::Common& common = SearchItem::common();
  g_audio_manager->PlayEffect(common.peace_effect_start, false);
  const hgeRect box = GetBoundingBox();
  const hgeVector centre((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2);
  trail_ =
      start_location_effect(common.peace_particles, centre.x, centre.y, false);
  route_index_ = 0;

  state_ = kFlying;
  if (!common.peace_clicked_event_name.empty())
    fire_location_event(common.peace_clicked_event_name, GetName(), this);

  const hgeVector price_at = entry_->PriceTarget();
  const std::string price_text = "+" + std::to_string(entry_->GetPrice());
  // With no handler, the price text itself, such as "+50", is looked up as an emitter name; a
  // handler script gets the text, the price point, the piece's centre and the price instead.
  if (handler_.empty())
    fire_location_effect(price_text, price_at.x, price_at.y);
  else
    call_va(handler_.c_str(), "ssddddi", GetName().c_str(), price_text.c_str(),
            static_cast<double>(price_at.x), static_cast<double>(price_at.y),
            static_cast<double>(centre.x), static_cast<double>(centre.y),
            entry_->GetPrice());

  // The flight eases from these start values; the full sprite replaces a cut one, and the flight
  // layer lifts the piece above the field.
  start_ = GetPosition();
  start_rotation_ = rotation_;
  start_scale_ = scale_;
  elapsed_ = 0.0f;
  ShowSprite(*full_sprite_);
  SetRotation(rotation_);
  SetScale(scale_);
  SetLayer(kFlightLayer);

  // The path runs from the start through every route point to the entry's current target.
  float length = 0.0f;
  hgeVector from = start_;
  for (const hgeVector& point : route_) {
    length += distance(from, point);
    from = point;
  }
  length += distance(from, entry_->PieceTarget(*this));
  const float full = common.piece_speed;
  // Shorter paths fly slower: with piece_speed 800, a 250-pixel path flies at 400 pixels per
  // second and a 90-pixel path at 200.
  speed_ = length > 300.0f   ? full
           : length > 200.0f ? full / 2
           : length > 100.0f ? full / 3
                             : full / 4;
  entry_->OnPieceClicked(this);
  return true;
}

hgeVector Piece::SegmentTarget() const {
  if (route_index_ < route_.size()) return route_[route_index_];
  return entry_->PieceTarget(*this);
}

void Piece::Update(float dt) {
  Entity::Update(dt);
  switch (state_) {
    case kOnField:
      if (blink_) {
        blink_left_ -= dt;
        if (blink_left_ <= 0.0f) StopBlink();
      }
      break;
    case kFlying: {
      elapsed_ += dt;
      const hgeVector target = SegmentTarget();
      const hgeVector at = GetPosition();
      // Within 2 pixels the piece snaps onto the point, and this frame does no easing.
      if (distance(at, target) <= kArrivalDistance) {
        SetPosition(target.x, target.y);
        if (route_index_ < route_.size()) {
          if (!on_route_segment_finish_.empty()) {
            // The script gets the 0-based index of the point reached, and any result but 1 holds
            // the piece until ContinueMoving. The next segment is set up either way, so a held
            // piece later flies on from here.
            const int go_on = script::call_global<int>(
                on_route_segment_finish_.c_str(), "ssi>i", screen_id_,
                GetName(), static_cast<int>(route_index_));
            if (go_on != 1) state_ = kHeld;
          }
          start_ = target;
          elapsed_ = 0.0f;
          ++route_index_;
        } else {
          Arrive();
        }
        break;
      }
      const float length = distance(start_, target);
      // f is the share of the segment covered: length 200, speed 400 and 0.25 s elapsed give 0.5;
      // a zero-length segment counts as covered.
      const float f =
          length > 0.0f ? std::min(1.0f, elapsed_ * speed_ / length) : 1.0f;
      SetPosition(start_.x + (target.x - start_.x) * f,
                  start_.y + (target.y - start_.y) * f);
      SetRotation(start_rotation_ + (0.0f - start_rotation_) * f);
      SetScale(start_scale_ + (1.0f - start_scale_) * f);
      // The trail belongs to the piece, so the piece moves it to its box centre and updates it
      // each frame.
      if (trail_) {
        const hgeRect box = GetBoundingBox();
        trail_->SetPosition((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2,
                            false);
        trail_->Update(dt);
      }
      break;
    }
    case kArrived: {
      const hgeVector target = entry_->PieceTarget(*this);
      SetPosition(target.x, target.y);
      if (trail_) {
        trail_->Update(dt);
        // kDone waits until the trail's last particles have died; with no trail it follows in the
        // same frame.
        if (trail_->IsAlive()) break;
        trail_.reset();
      }
      // The state changes before OnPieceDone, so the entry hears of each piece once.
      state_ = kDone;
      entry_->OnPieceDone(this);
      break;
    }
    case kDone: {
      const hgeVector target = entry_->PieceTarget(*this);
      SetPosition(target.x, target.y);
      break;
    }
    default:
      break;
  }
}

void Piece::Arrive() {
  if (trail_) trail_->StopEmission();
  state_ = kArrived;
  SetScale(1.0f);
  SetRotation(0.0f);
}

void Piece::StopTrail() {
  if (trail_) trail_->Stop();
  trail_.reset();
}

void Piece::Render() {
  if (IsHidden()) return;
  if (trail_ && trail_->IsAlive()) trail_->Render();
  const bool caption = entry_->IsCaptionMode();
  // In caption mode, a piece that has arrived is not drawn.
  if (!(caption && (state_ == kArrived || state_ == kDone))) Entity::Render();
  if (state_ != kOnField || !stroke_sprite_) return;
  const SearchItem::Common& common = SearchItem::common();
  float alpha = 0.0f;
  // The outline fades in and out blink_count times over blink_duration: with 3 and 1.5 s, alpha
  // peaks at 1 when 0.25 s are left.
  if (blink_) {
    alpha = 0.5f - 0.5f * std::cos(2 * kPi * common.blink_count * blink_left_ /
                                   common.blink_duration);
  } else {
    // Otherwise the outline shows at full strength only while the mouse is over the piece's pixels
    // and no dialog is open.
    LocationScreen* location = entry_->location();
    if (location && location->GetOpenDialogCount() > 0) return;
    float mx = 0.0f, my = 0.0f;
    if (g_hge) g_hge->Input_GetMousePos(&mx, &my);
    if (!Entity::TestPoint(mx, my)) return;
    alpha = 1.0f;
  }
  // Alpha goes into the top byte of the colour: 1.0 gives 0xFFFFFFFF and 0.5 gives 0x7FFFFFFF.
  const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255);
  stroke_sprite_->SetVertexColor((a << 24) | 0x00FFFFFF);
  const hgeVector at = GetPosition();
  float hs = 1.0f, vs = 1.0f;
  GetScale(&hs, &vs);
  stroke_sprite_->DrawTransformed(at.x, at.y, GetRotation(), hs, vs);
}

bool Piece::TestPoint(float x, float y) const {
  if (IsHidden()) return false;
  // A piece that is not drawn in caption mode cannot be hit either.
  if (entry_->IsCaptionMode() && (state_ == kArrived || state_ == kDone))
    return false;
  return Entity::TestPoint(x, y);
}
