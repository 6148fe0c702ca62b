// Records one parsed script file, so that a second Include of it is refused.
#pragma once

#include "engine/resources/res_desc.h"

class RScript : public ResDesc {
 public:
  explicit RScript(std::string name)
      : ResDesc(kResKindScript, std::move(name)) {}

  // Nothing to load: a script record never fails a precache.
  bool Get(ResScriptManager*) override { return true; }
  void Free() override {}
  bool IsLoaded() const override { return true; }
  bool TakesParameter(int) const override { return false; }
};
