// The extended hint, kind "hint_ex": a dialog-like panel that events show
// and hide. So far only what the kind does when loaded: it starts hidden
// and fully transparent. It becomes a dialog with the dialog kind.
#pragma once

#include "controls/acontrol.h"

namespace Controls {

class HintEx : public AControl {
 public:
  HintEx();
  void AfterLoad() override;
};

}  // namespace Controls
