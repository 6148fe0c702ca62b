#include "items/evidence_item_on_location.h"
