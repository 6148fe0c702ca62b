// A still picture over the whole screen that fades in, stays, and fades out.
#pragma once

#include <memory>
#include <string>

#include "engine/hge_sprite.h"
#include "platform/hge.h"
#include "screens/isplash_item.h"

class SplashItemPicture : public ISplashItem {
 public:
  // A texture that cannot be loaded is fatal: "can't load texture: " + path.
  SplashItemPicture(HGE* hge, const std::string& path, float wait,
                    float fade_in, float fade_out);
  ~SplashItemPicture() override;
  SplashItemPicture(const SplashItemPicture&) = delete;
  SplashItemPicture& operator=(const SplashItemPicture&) = delete;

  bool Update(float dt) override;
  void Render() override;
  uint32_t GetColor() const { return color_; }

 private:
  HGE* hge_;
  float wait_;
  float fade_in_;
  float fade_out_;
  float total_fade_in_;
  float total_fade_out_;
  HTEXTURE texture_ = 0;
  std::unique_ptr<hgeSprite> sprite_;
  uint32_t color_;
};
