// Pack, file and INI operations of the engine object.
#include "platform/files/ini_file.h"
#include "platform/files/pack_system.h"
#include "platform/hge_impl.h"

bool HGEImpl::Resource_AttachPack(const char*, const char*) { return false; }
void HGEImpl::Resource_RemovePack(const char*) {}
void HGEImpl::Resource_RemoveAllPacks() {}
void* HGEImpl::Resource_Load(const char*, uint32_t*) { return nullptr; }
void HGEImpl::Resource_Free(void*) {}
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
