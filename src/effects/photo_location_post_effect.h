// The camera's photo: a particle effect, then a flash over the whole
// screen while a few search items still to be found show as photos. A
// click on a photo finds its item as a click on its first piece would.
// Flash and photos fade out; the effect ends when the photos are gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/alocation_post_effect.h"
#include "engine/hge_vector.h"

class LocationScreen;
class MagicParticles;
class SearchItem;
class hgeSprite;

class PhotoLocationPostEffect : public ALocationPostEffect {
 public:
  enum Stage : int { kStart = 0, kParticles = 1, kPhotos = 2, kFinished = 3 };

  struct Photo {
    std::string item_id;
    float rotation = 0.0f;  // radians
    float scale = 1.0f;
  };

  explicit PhotoLocationPostEffect(LocationScreen* location);
  ~PhotoLocationPostEffect() override;

  bool Update(float dt) override;
  void Render() override;
  bool OnClick(bool pressed, float x, float y) override;

  int GetStage() const { return stage_; }
  const std::vector<Photo>& GetPhotos() const { return photos_; }
  float GetFlashAlpha() const { return flash_alpha_; }
  float GetPhotoAlpha() const { return photo_alpha_; }

 private:
  void Start();
  void ChoosePhotos();
  // The search item of a photo while it is still on the location.
  SearchItem* ItemOf(const Photo& photo) const;
  // Where a photo is drawn: the centre of its item's first piece.
  hgeVector PhotoCentre(const SearchItem& item) const;

  LocationScreen* location_;
  int stage_ = kStart;
  std::shared_ptr<MagicParticles> particles_;
  float flash_timer_ = 0.0f;
  float photo_delay_ = 0.0f;
  float photo_timer_ = 0.0f;
  float flash_alpha_ = 1.0f;
  float photo_alpha_ = 1.0f;
  uint32_t color_ = 0xFFFFFFFFu;
  std::shared_ptr<hgeSprite> flash_;
  hgeVector flash_at_{0.0f, 0.0f};
  std::shared_ptr<hgeSprite> photo_sprite_;
  std::vector<Photo> photos_;
};
