// A tracker music module, played with the amplification the script gives.
#pragma once

#include "engine/resources/res_desc.h"

class RMusic : public ResDesc {
 public:
  RMusic(std::string name, int resgroup = 0)
      : ResDesc(kResKindMusic, std::move(name), resgroup) {}
  ~RMusic() override { RMusic::Free(); }

  bool Get(ResScriptManager* manager) override;
  void Free() override;
  bool IsLoaded() const override { return handle_ != 0; }
  bool TakesParameter(int keyword) const override;

  HMUSIC music() const { return handle_; }

 private:
  HMUSIC handle_ = 0;
};
