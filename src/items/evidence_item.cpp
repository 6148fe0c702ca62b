#include "items/evidence_item.h"
