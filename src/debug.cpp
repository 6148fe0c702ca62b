/*
 * Holds the developer-mode flag in one file-local variable, false at start.
 */
#include "debug.h"

namespace {
bool g_developer_mode = false;
}

bool IsDeveloperMode() { return g_developer_mode; }

void SetDeveloperMode(bool on) { g_developer_mode = on; }
