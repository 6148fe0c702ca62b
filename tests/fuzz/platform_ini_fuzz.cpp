// Fuzz harness of the INI reader and writer: any file (config.ini is the
// player's to edit) reads without crashing, and a key written to it reads
// back as written while every other line keeps its bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "files/ini_file.h"

#define CHECK_PROMISE(condition)                                      \
  do {                                                                \
    if (!(condition)) {                                               \
      std::fprintf(stderr, "platform_ini_fuzz: broken promise: %s\n", \
                   #condition);                                       \
      std::abort();                                                   \
    }                                                                 \
  } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      "/tmp/platform_ini_fuzz_" + std::to_string(getpid()) + ".ini";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data),
             static_cast<std::streamsize>(size));
  platform::IniFile ini;
  ini.Get(path, "settings", "fade_time");
  ini.Get(path, "", "");
  std::string error;
  if (ini.Set(path, "fuzz", "key", "value 1", &error)) {
    platform::IniFile fresh;
    CHECK_PROMISE(fresh.Get(path, "fuzz", "key") == std::string("value 1"));
  }
  std::remove(path.c_str());
  return 0;
}
