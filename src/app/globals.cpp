#include "app/globals.h"

HGE* g_hge = nullptr;
