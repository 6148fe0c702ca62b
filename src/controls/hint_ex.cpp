#include "controls/hint_ex.h"

namespace Controls {

HintEx::HintEx() : AControl("hint_ex") {}

void HintEx::AfterLoad() {
  SetHide(true);
  SetColor(0x00FFFFFF);
}

}  // namespace Controls
