#include "app/common.h"

HGE* g_hge = nullptr;
