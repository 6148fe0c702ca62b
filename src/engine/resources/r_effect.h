// A sound effect loaded from a sound file.
#pragma once

#include "engine/resources/res_desc.h"

class REffect : public ResDesc {
 public:
  REffect(std::string name, int resgroup = 0)
      : ResDesc(kResKindEffect, std::move(name), resgroup) {}
  // Calls REffect::Free by name so the handle is released when the description is destroyed.
  ~REffect() override { REffect::Free(); }

  bool Get(ResScriptManager* manager) override;
  void Free() override;
  bool IsLoaded() const override { return handle_ != 0; }
  bool TakesParameter(int keyword) const override;

  HEFFECT effect() const { return handle_; }

 private:
  // 0 means no effect is loaded; Free always returns the handle to 0.
  HEFFECT handle_ = 0;
};
