/*
 * Reads a whole file into a string through the engine's Resource_Load, then frees the engine's
 * block.
 */
#include "engine/resource_file.h"

#include "app/globals.h"

bool ReadResourceFile(HGE* hge, const char* filename, std::string* data) {
  if (!hge || !filename) return false;
  uint32_t size = 0;
  void* block = hge->Resource_Load(filename, &size);
  if (!block) return false;
  // The bytes are copied, embedded zeros included, before the block is freed, so *data stays valid
  // afterward.
  data->assign(static_cast<const char*>(block), size);
  hge->Resource_Free(block);
  return true;
}

bool ReadResourceFile(const char* filename, std::string* data) {
  return ReadResourceFile(g_hge, filename, data);
}
