#include "engine/resource_file.h"

#include "app/common.h"

bool ReadResourceFile(const char* filename, std::string* data) {
  if (!g_hge || !filename) return false;
  uint32_t size = 0;
  void* block = g_hge->Resource_Load(filename, &size);
  if (!block) return false;
  data->assign(static_cast<const char*>(block), size);
  g_hge->Resource_Free(block);
  return true;
}
