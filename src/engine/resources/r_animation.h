// A frame animation: a sprite whose rectangle steps through frames laid
// side by side in its texture.
#pragma once

#include <memory>

#include "engine/resources/res_desc.h"

class hgeAnimation;

class RAnimation : public ResDesc {
 public:
  RAnimation(std::string name, int resgroup = 0)
      : ResDesc(kResKindAnimation, std::move(name), resgroup) {}

  bool Get(ResScriptManager* manager) override;
  void Free() override { animation_.reset(); }
  bool IsLoaded() const override { return animation_ != nullptr; }
  bool TakesParameter(int keyword) const override;

  const std::shared_ptr<hgeAnimation>& animation() const { return animation_; }

 private:
  std::shared_ptr<hgeAnimation> animation_;
};
