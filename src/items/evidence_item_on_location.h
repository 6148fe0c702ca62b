// An evidence item lying in a location's scene ("evidence_items"): it flies
// to its slot on the evidence panel like an inventory item does.
#pragma once

#include "items/interactive_item_on_location.h"

class EvidenceItemOnLocation : public InteractiveItemOnLocation {
 public:
  EvidenceItemOnLocation(lua_State* L, LocationScreen* location)
      : InteractiveItemOnLocation(L, InteractiveItem::kEvidence, location) {}
};
