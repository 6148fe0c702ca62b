/*
 * Runs the camera effect through stages in Update. The first call reads the parameters in Start.
 * Next it waits for the particles to die, then picks the photos. Finally it fades the flash and
 * the photos on timers and finishes when the photos' alpha reaches 0. Render draws what belongs to
 * the current stage. Photos keep only an item name and are matched to a live search item on every
 * frame, so a photo whose item has gone is skipped. OnClick turns a hit on a photo into a click on
 * the item's first piece.
 */
#include "effects/photo_location_post_effect.h"

#include <algorithm>
#include <cmath>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_sprite.h"
#include "engine/texture_pixel.h"
#include "items/collectible_items.h"
#include "items/location_support.h"
#include "items/piece.h"
#include "items/search_item.h"
#include "managers/iaudio_manager.h"
#include "managers/resourse_manager.h"
#include "particles/magic_particles.h"
#include "platform/hge.h"
#include "screens/location_screen.h"

namespace {

// Turns the script's rotation bounds, given in degrees, into the radians DrawTransformed takes.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Replaces the alpha byte and keeps the RGB: alpha 0.5 gives 127 (0x7F), and alpha outside 0..1 is
// clamped first.
uint32_t with_alpha(uint32_t color, float alpha) {
  const auto a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
  return (a << 24) | (color & 0x00FFFFFFu);
}

// A colour given as a number, 0xAARRGGBB; one out of that range (or not a
// number) is clamped.
uint32_t color_number(float value) {
  // The negated test also sends NaN to 0.
  if (!(value > 0.0f)) return 0;
  return static_cast<uint32_t>(
      std::min(static_cast<double>(value), 4294967295.0));
}

float random_float(float low, float high) {
  // Without the engine the low bound is used, so rotation and scale fall back to their minimums.
  return g_hge ? g_hge->Random_Float(low, high) : low;
}

}  // namespace

// Every name listed here must be present in the table, and Start reads them only after LoadFromLua
// has run.
PhotoLocationPostEffect::PhotoLocationPostEffect(LocationScreen* location)
    : ALocationPostEffect(
          {"magic_particles", "time_to_fade", "color", "part_x", "part_y",
           "show_search_item_count", "sound", "photo_sprite", "photo_hotspot_x",
           "photo_hotspot_y", "scale_min", "scale_max", "rotation_min",
           "rotation_max", "time_to_fade_photos_delay", "full_screen_flash_spr",
           "full_screen_flash_spr_x", "full_screen_flash_spr_y"}),
      location_(location) {}

PhotoLocationPostEffect::~PhotoLocationPostEffect() {
  if (particles_) particles_->Stop();
}

// Runs on the first Update, so the parameters are read after the table has been loaded.
void PhotoLocationPostEffect::Start() {
  particles_ = start_location_effect(Text("magic_particles"), Float("part_x"),
                                     Float("part_y"), false);
  const std::string color = Text("color");
  // A text colour is parsed; otherwise the number is used, so a table with no colour text and the
  // number 0 gives fully transparent black.
  color_ = color.empty() ? color_number(Float("color"))
                         : script::parse_color_text(color);
  std::shared_ptr<hgeSprite> flash =
      g_resource_manager
          ? g_resource_manager->GetSprite(Text("full_screen_flash_spr"))
          : nullptr;
  if (!flash) CRUSH("full_screen_flash_spr not set for photo effect.");
  // The flash is a copy, so tinting it leaves the resource's sprite unchanged.
  flash_ = std::make_shared<hgeSprite>(*flash);
  flash_at_ = hgeVector(Float("full_screen_flash_spr_x"),
                        Float("full_screen_flash_spr_y"));
  // Flash and photos fade over the same time, but the photo timer only starts once
  // time_to_fade_photos_delay has run out.
  flash_timer_ = photo_timer_ = Float("time_to_fade");
  photo_delay_ = Float("time_to_fade_photos_delay");
  stage_ = kParticles;
  const std::string sound = Text("sound");
  if (!sound.empty()) g_audio_manager->PlayEffect(sound);
  std::shared_ptr<hgeSprite> photo =
      g_resource_manager->GetSprite(Text("photo_sprite"));
  if (photo) {
    photo_sprite_ = std::make_shared<hgeSprite>(*photo);
    photo_sprite_->SetHotSpot(Float("photo_hotspot_x"),
                              Float("photo_hotspot_y"));
  } else if (g_hge) {
    g_hge->System_Log("WARNING: no photo_sprite '%s' for the photo effect",
                      Text("photo_sprite").c_str());
  }
}

void PhotoLocationPostEffect::ChoosePhotos() {
  if (!location_) return;
  std::vector<SearchItem*> candidates;
  // Candidates are shown items whose first piece is still on the field and whose name does not
  // contain "no_photo".
  for (const auto& item : location_->GetSearchItems())
    if (item->GetState() == SearchItem::kShown && !item->GetPieces().empty() &&
        item->GetPieces().front()->GetState() == Piece::kOnField &&
        item->GetName().find("no_photo") == std::string::npos)
      candidates.push_back(item.get());
  // Each slot from the back swaps with a random earlier slot, never with itself; without the
  // engine each one swaps with its neighbour, which gives a fixed reordering.
  for (int i = static_cast<int>(candidates.size()) - 1; i >= 1; --i) {
    const int j = g_hge ? g_hge->Random_Int(0, i - 1) : i - 1;
    std::swap(candidates[i], candidates[j]);
  }
  // The count is truncated and kept at zero or above, so 2.7 gives 2 photos and -1 gives none.
  const auto wanted = static_cast<size_t>(
      std::max(0.0f, std::trunc(Float("show_search_item_count"))));
  for (SearchItem* item : candidates) {
    if (photos_.size() >= wanted) break;
    if (item->GetState() != SearchItem::kShown ||
        item->GetPieces().front()->GetState() != Piece::kOnField)
      continue;
    Photo photo;
    photo.item_id = item->GetName();
    photo.rotation =
        random_float(Float("rotation_min"), Float("rotation_max")) * kDegrees;
    photo.scale = random_float(Float("scale_min"), Float("scale_max"));
    photos_.push_back(photo);
  }
}

bool PhotoLocationPostEffect::Update(float dt) {
  switch (stage_) {
    case kStart:
      Start();
      return false;
    // The photos are chosen only once the particles have died, or at once if no particle effect
    // started.
    case kParticles:
      if (particles_) {
        particles_->Update(dt);
        if (particles_->IsAlive()) return false;
        particles_.reset();
      }
      stage_ = kPhotos;
      ChoosePhotos();
      return false;
    case kPhotos: {
      const float fade = Float("time_to_fade");
      flash_timer_ -= dt;
      photo_delay_ -= dt;
      // Example with time_to_fade 2 and a delay of 1: at 1 s the flash alpha is 0.5 and the photos
      // are still at 1; the flash reaches 0 at 2 s, and at 3 s the photos reach 0 and the effect
      // finishes.
      if (photo_delay_ <= 0.0f) {
        photo_delay_ = 0.0f;
        photo_timer_ -= dt;
      }
      // A time_to_fade of 0 or below gives alpha 0 at once, so the photo stage ends after one
      // frame.
      flash_alpha_ = fade > 0.0f ? std::max(0.0f, flash_timer_ / fade) : 0.0f;
      photo_alpha_ = fade > 0.0f ? std::max(0.0f, photo_timer_ / fade) : 0.0f;
      // The next Update takes the default branch and reports that the effect has finished.
      if (photo_alpha_ <= 0.0f) stage_ = kFinished;
      if (flash_) flash_->SetVertexColor(with_alpha(color_, flash_alpha_));
      return false;
    }
    default:
      return true;
  }
}

// Matches by name; an item that is gone or has no pieces yields null, and its photo is then
// neither drawn nor clickable.
SearchItem* PhotoLocationPostEffect::ItemOf(const Photo& photo) const {
  if (!location_) return nullptr;
  for (const auto& item : location_->GetSearchItems())
    if (item->GetName() == photo.item_id && !item->GetPieces().empty())
      return item.get();
  return nullptr;
}

// The centre of the first piece as it lies on the field, so that a photo
// covers its item whatever the piece's hot spot.
hgeVector PhotoLocationPostEffect::PhotoCentre(const SearchItem& item) const {
  const hgeRect box = item.GetPieces().front()->GetBoundingBox();
  return hgeVector((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2);
}

// Draws the particles during that stage; later it draws the flash, then each photo with its item's
// picture on top, then the arrived and done marks over them.
void PhotoLocationPostEffect::Render() {
  if (stage_ == kParticles) {
    if (particles_) particles_->Render();
    return;
  }
  if (stage_ != kPhotos) return;
  if (flash_) flash_->Draw(flash_at_.x, flash_at_.y);
  const uint32_t photo_color = with_alpha(color_, photo_alpha_);
  for (const Photo& photo : photos_) {
    SearchItem* item = ItemOf(photo);
    if (!item) continue;
    const hgeVector c = PhotoCentre(*item);
    if (photo_sprite_) {
      photo_sprite_->SetVertexColor(photo_color);
      photo_sprite_->DrawTransformed(c.x, c.y, photo.rotation, photo.scale,
                                     photo.scale);
    }
    // The item's own sprite is drawn over the photo with the same transform, rotating about its
    // centre; its hot spot and colour are restored afterwards, so its usual drawing is unchanged.
    if (hgeSprite* picture = item->GetSprite()) {
      float hot_x, hot_y;
      picture->GetHotSpot(&hot_x, &hot_y);
      const uint32_t color = picture->GetVertexColor();
      picture->SetHotSpot(picture->GetWidth() / 2, picture->GetHeight() / 2);
      picture->SetVertexColor(photo_color);
      picture->DrawTransformed(c.x, c.y, photo.rotation, photo.scale,
                               photo.scale);
      picture->SetHotSpot(hot_x, hot_y);
      picture->SetVertexColor(color);
    }
  }
  if (!location_) return;
  for (const auto& mark : location_->GetMarks())
    if (mark->GetState() == CollectibleItem::kArrived ||
        mark->GetState() == CollectibleItem::kDone)
      mark->Render();
}

// Only presses count, and only when a photo sprite exists; each photo is tested against the
// sprite's pixels at that photo's centre, rotation and scale.
bool PhotoLocationPostEffect::OnClick(bool pressed, float x, float y) {
  if (!pressed || !photo_sprite_) return false;
  float fx, fy, fw, fh;
  photo_sprite_->GetTextureArea(&fx, &fy, &fw, &fh);
  for (auto it = photos_.begin(); it != photos_.end(); ++it) {
    SearchItem* item = ItemOf(*it);
    if (!item) continue;
    if (!sprite_pixel_hit(*photo_sprite_, fx, fy, PhotoCentre(*item),
                          it->rotation, it->scale, x, y))
      continue;
    // The shared pointer keeps the piece alive through its click even if the item drops it; the
    // photo is erased first, and the method returns at once, so the invalidated iterator is never
    // used again.
    std::shared_ptr<Piece> piece = item->GetPieces().front();
    photos_.erase(it);
    return piece->OnClick(x, y, true);
  }
  return false;
}
