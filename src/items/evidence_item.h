// An evidence item: an inventory item of the second, evidence list. It is
// held in state 6, flies back in state 7 and is deleted in state 8; its
// records are "evidence_items", and a deleted one is not created at all.
#pragma once

#include "items/interactive_item.h"

class EvidenceItem : public InteractiveItem {
 public:
  explicit EvidenceItem(lua_State* L) : InteractiveItem(L, kEvidence) {}
};
