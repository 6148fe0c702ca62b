// A sound stream (long music or speech) read from its file while it plays.
#pragma once

#include "engine/resources/res_desc.h"

class RStream : public ResDesc {
 public:
  RStream(std::string name, int resgroup = 0)
      : ResDesc(kResKindStream, std::move(name), resgroup) {}
  ~RStream() override { RStream::Free(); }

  bool Get(ResScriptManager* manager) override;
  void Free() override;
  bool IsLoaded() const override { return handle_ != 0; }
  bool TakesParameter(int keyword) const override;

  HSTREAM stream() const { return handle_; }

 private:
  HSTREAM handle_ = 0;
};
