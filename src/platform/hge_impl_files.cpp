// Pack, file and INI operations of the engine object.
#include <cstdio>

#include "platform/files/ini_file.h"
#include "platform/files/pack_system.h"
#include "platform/hge_impl.h"

bool HGEImpl::Resource_AttachPack(const char*, const char*) { return false; }
void HGEImpl::Resource_RemovePack(const char*) {}
void HGEImpl::Resource_RemoveAllPacks() {}
// Disk only until packs exist.
void* HGEImpl::Resource_Load(const char* filename, uint32_t* size) {
  std::FILE* f = filename ? std::fopen(filename, "rb") : nullptr;
  if (!f) return nullptr;
  std::fseek(f, 0, SEEK_END);
  long length = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  char* data = new char[length > 0 ? length : 1];
  size_t got = std::fread(data, 1, static_cast<size_t>(length), f);
  std::fclose(f);
  if (size) *size = static_cast<uint32_t>(got);
  return data;
}
void HGEImpl::Resource_Free(void* res) { delete[] static_cast<char*>(res); }
const char* HGEImpl::Resource_EnumFiles(const char*) { return nullptr; }
const char* HGEImpl::Resource_EnumFolders(const char*) { return nullptr; }

void HGEImpl::Ini_SetInt(const char*, const char*, int) {}
int HGEImpl::Ini_GetInt(const char*, const char*, int def_val) {
  return def_val;
}
void HGEImpl::Ini_SetFloat(const char*, const char*, float) {}
float HGEImpl::Ini_GetFloat(const char*, const char*, float def_val) {
  return def_val;
}
void HGEImpl::Ini_SetString(const char*, const char*, const char*) {}
std::string HGEImpl::Ini_GetString(const char*, const char*,
                                   const char* def_val) {
  return def_val ? def_val : "";
}
