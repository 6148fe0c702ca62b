// A sprite cut out of a texture of the same script, with the colour, depth,
// blend mode, hot spot and flips the script gives.
#pragma once

#include <memory>

#include "engine/resources/res_desc.h"

class hgeSprite;

class RSprite : public ResDesc {
 public:
  RSprite(std::string name, int resgroup = 0)
      : ResDesc(kResKindSprite, std::move(name), resgroup) {}

  bool Get(ResScriptManager* manager) override;
  void Free() override { sprite_.reset(); }
  bool IsLoaded() const override { return sprite_ != nullptr; }
  bool TakesParameter(int keyword) const override {
    return TakesSpriteParameter(keyword);
  }

  const std::shared_ptr<hgeSprite>& sprite() const { return sprite_; }

  // The parameters every sprite-like kind takes.
  static bool TakesSpriteParameter(int keyword);
  // Applies colour, depth, blend mode, hot spot and flips.
  static void ApplySpriteParams(const Params& params, hgeSprite& sprite);

 private:
  std::shared_ptr<hgeSprite> sprite_;
};
