// UTF-8 text to UTF-32 characters, for typed text.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Appends the characters of text to out; false (out unchanged) when the
// text is not valid UTF-8.
bool DecodeUtf8(const std::string& text, std::vector<int>* out);

}  // namespace platform
