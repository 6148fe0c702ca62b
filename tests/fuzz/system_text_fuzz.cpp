// Fuzzes the readers of outside text behind the system functions: locale
// names from the environment, file-dialog filters and paths from scripts,
// and what the opener may receive.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/file_dialog.h"
#include "app/launch_target.h"
#include "app/locale_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const LocaleInfo locale = LocaleInfo::FromName(text);
  if (locale.iso639.size() < 2 || locale.iso639.size() > 3) __builtin_trap();
  for (const FileDialog::Filter& filter : FileDialog::ParseFilters(text))
    if (filter.patterns.find(';') != std::string::npos) __builtin_trap();
  if (LaunchTarget::StaysInside(text) &&
      (text.empty() || text[0] == '/' || text == ".."))
    __builtin_trap();
  // Only web addresses and absolute paths of existing things come out.
  const std::string target = LaunchTarget::Resolve(text, "/nonexistent/");
  if (!target.empty() && !LaunchTarget::IsWebUrl(target) && target[0] != '/')
    __builtin_trap();
  return 0;
}
