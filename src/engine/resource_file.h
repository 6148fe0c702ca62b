// Whole-file reads through the engine's resource loader (packs, then disk):
// the one way the game reads a data file.
#pragma once

#include <string>

class HGE;

// The bytes of filename through hge, or false when it cannot be loaded (or
// there is no engine or no name).
bool ReadResourceFile(HGE* hge, const char* filename, std::string* data);
// The same through the process-wide engine.
bool ReadResourceFile(const char* filename, std::string* data);
