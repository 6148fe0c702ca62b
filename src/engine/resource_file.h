// Whole-file reads through the engine's resource loader (packs, then disk).
#pragma once

#include <string>

// The bytes of filename, or false when it cannot be loaded (or there is no
// engine).
bool ReadResourceFile(const char* filename, std::string* data);
