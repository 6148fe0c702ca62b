// Fuzz harness of the typed-text helpers of labels and input fields: any
// bytes (a script's text, the clipboard) are counted, checked and edited
// character by character without reading out of bounds, and appending the
// code points the text decodes to always gives valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/text_support.h"
#include "platform/utf8.h"

namespace {

#define CHECK_PROMISE(condition)                                    \
  do {                                                              \
    if (!(condition)) {                                             \
      std::fprintf(stderr, "typed_text_fuzz: broken promise: %s\n", \
                   #condition);                                     \
      std::abort();                                                 \
    }                                                               \
  } while (0)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int count = Controls::CountCharacters(text);
  CHECK_PROMISE(count >= 0 && static_cast<size_t>(count) <= size);
  const bool valid = Controls::IsValidUtf8(text);

  // Typing back what the text decodes to gives a valid text, the same one
  // when it was valid.
  std::string retyped;
  std::u32string codes;
  platform::Utf8Decode(text, platform::Utf8Mode::kLenient, &codes);
  for (char32_t code : codes)
    CHECK_PROMISE(Controls::AppendCharacter(retyped, code));
  CHECK_PROMISE(Controls::IsValidUtf8(retyped));
  if (valid) CHECK_PROMISE(retyped == text);

  // Backspace removes exactly one character each time.
  std::string edited = text;
  for (int left = count; left > 0; --left) {
    Controls::RemoveLastCharacter(edited);
    CHECK_PROMISE(Controls::CountCharacters(edited) == left - 1);
  }
  CHECK_PROMISE(edited.empty());
  return 0;
}
