// Names mapped to texts, read from a "[HGESTRINGTABLE]" file:
//   name = "text"   ; comment
// In a text, \n is a line feed, a backslash keeps the next character, and
// a line break with the blanks around it becomes one blank.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class StringTable {
 public:
  // Reads the file through the engine's resource loader; a missing or
  // malformed file leaves the table empty (or holding the entries before
  // the broken one).
  explicit StringTable(const char* filename);
  // Parses text already in memory; name is used in log lines.
  StringTable(const std::string& name, const std::string& text);

  // The text of name, or nullptr.
  const char* Find(const char* name) const;
  size_t GetCount() const { return entries_.size(); }
  const std::vector<std::pair<std::string, std::string>>& GetEntries() const {
    return entries_;
  }

  static constexpr size_t kMaxNameLength = 64;

 private:
  void Parse(const std::string& name, const std::string& text);

  std::vector<std::pair<std::string, std::string>> entries_;
  std::unordered_map<std::string, size_t> index_;
};
