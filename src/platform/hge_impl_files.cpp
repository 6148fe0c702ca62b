// Pack, file and INI operations of the engine object.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "files/ini_file.h"
#include "files/pack_system.h"
#include "hge_impl.h"

// Returns false for a null filename, for a pack that is not there (error left empty and nothing
// logged) and for a failed attach, which is logged.
bool HGEImpl::Resource_AttachPack(const char* filename, const char* password) {
  if (!filename) return false;
  std::string error;
  if (packs_->Attach(filename, password, &error)) return true;
  // A pack that is not there is the caller's to report.
  if (!error.empty())
    System_Log("can't attach pack %s: %s", filename, error.c_str());
  return false;
}

void HGEImpl::Resource_RemovePack(const char* filename) {
  if (filename) packs_->Remove(filename);
}

void HGEImpl::Resource_RemoveAllPacks() { packs_->RemoveAll(); }

// The data is copied into a new[] block so it outlives the local vector. An empty file still gets
// a one-byte block, so a found but empty file returns non-null with *size 0, and only "not found"
// or a null name gives nullptr.
void* HGEImpl::Resource_Load(const char* filename, uint32_t* size) {
  std::vector<char> data;
  if (!filename || !packs_->Load(filename, &data)) return nullptr;
  char* block = new char[data.empty() ? 1 : data.size()];
  if (!data.empty()) std::memcpy(block, data.data(), data.size());
  if (size) *size = static_cast<uint32_t>(data.size());
  return block;
}

// delete[] matches the new[] in Resource_Load, so only blocks from Resource_Load may be passed
// here.
void HGEImpl::Resource_Free(void* res) { delete[] static_cast<char*>(res); }

const char* HGEImpl::Resource_EnumFiles(const char* wildcard) {
  return packs_->Enumerate(wildcard, false);
}

const char* HGEImpl::Resource_EnumFolders(const char* wildcard) {
  return packs_->Enumerate(wildcard, true);
}

void HGEImpl::Ini_SetString(const char* section, const char* name,
                            const char* value) {
  // With no INI file name, or with a null section or name, nothing is written. A null value is
  // stored as an empty string.
  if (!section || !name || ini_file_.empty()) return;
  std::string error;
  if (!ini_->Set(ini_file_, section, name, value ? value : "", &error))
    System_Log("WARNING: can't write %s [%s] %s: %s", ini_file_.c_str(),
               section, name, error.c_str());
}

std::string HGEImpl::Ini_GetString(const char* section, const char* name,
                                   const char* def_val) {
  std::optional<std::string> value;
  if (section && name) value = ini_->Get(ini_file_, section, name);
  if (value) return *value;
  // A null def_val gives an empty string.
  return def_val ? def_val : "";
}

// Numbers: a missing or empty value gives the default; otherwise the
// leading number of the text, 0 when there is none.
void HGEImpl::Ini_SetInt(const char* section, const char* name, int value) {
  Ini_SetString(section, name, std::to_string(value).c_str());
}

int HGEImpl::Ini_GetInt(const char* section, const char* name, int def_val) {
  std::string text = Ini_GetString(section, name, "");
  if (text.empty()) return def_val;
  // This parses in base 10 only: "010" gives 10, "0x10" gives 0 and "12abc" gives 12.
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

void HGEImpl::Ini_SetFloat(const char* section, const char* name, float value) {
  char text[32];
  // %g keeps six significant digits, so 0.1234567f is stored as "0.123457" and reads back as a
  // slightly different float.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  Ini_SetString(section, name, text);
}

float HGEImpl::Ini_GetFloat(const char* section, const char* name,
                            float def_val) {
  std::string text = Ini_GetString(section, name, "");
  if (text.empty()) return def_val;
  return std::strtof(text.c_str(), nullptr);
}
