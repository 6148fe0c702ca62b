/*
 * Holds the process-wide engine pointer, null until something assigns it.
 */
#include "common.h"

HGE* g_hge = nullptr;
