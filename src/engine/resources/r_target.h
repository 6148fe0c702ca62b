// A render target of the given size, with or without a depth buffer.
#pragma once

#include "engine/resources/res_desc.h"

class RTarget : public ResDesc {
 public:
  RTarget(std::string name, int resgroup = 0)
      : ResDesc(kResKindTarget, std::move(name), resgroup) {}
  ~RTarget() override { RTarget::Free(); }

  bool Get(ResScriptManager* manager) override;
  void Free() override;
  bool IsLoaded() const override { return handle_ != 0; }
  bool TakesParameter(int keyword) const override;

  HTARGET target() const { return handle_; }

 private:
  HTARGET handle_ = 0;
};
