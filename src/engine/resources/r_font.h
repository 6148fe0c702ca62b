// A bitmap font read from its font file, with the colour, depth, blend
// mode, scale, proportion, rotation, tracking and spacing the script gives.
#pragma once

#include <memory>

#include "engine/resources/res_desc.h"

class hgeFont;

class RFont : public ResDesc {
 public:
  RFont(std::string name, int resgroup = 0)
      : ResDesc(kResKindFont, std::move(name), resgroup) {}

  // A missing font file gives an empty font (it draws nothing).
  bool Get(ResScriptManager* manager) override;
  void Free() override { font_.reset(); }
  bool IsLoaded() const override { return font_ != nullptr; }
  bool TakesParameter(int keyword) const override;

  const std::shared_ptr<hgeFont>& font() const { return font_; }

 private:
  std::shared_ptr<hgeFont> font_;
};
