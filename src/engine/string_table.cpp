/*
 * Parses a string table text into entries kept in file order plus an index from name to position.
 * Both constructors feed Parse, which stops at the first malformed entry and keeps the entries
 * before it. Find answers lookups through the index.
 */
#include "engine/string_table.h"

#include "app/globals.h"
#include "engine/resource_file.h"

namespace {

const char kHeader[] = "[HGESTRINGTABLE]";
constexpr size_t kHeaderLength = sizeof(kHeader) - 1;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

void Log(const std::string& name) {
  if (g_hge) {
    g_hge->System_Log("String table %s has incorrect format.", name.c_str());
  }
}

}  // namespace

StringTable::StringTable(const char* filename) {
  // Without the engine or a file name, the table stays empty and nothing is logged.
  if (!g_hge || !filename) return;
  std::string text;
  if (!ReadResourceFile(filename, &text)) {
    g_hge->System_Log("String table %s can't be loaded.", filename);
    return;
  }
  Parse(filename, text);
}

StringTable::StringTable(const std::string& name, const std::string& text) {
  Parse(name, text);
}

void StringTable::Parse(const std::string& name, const std::string& text) {
  if (text.compare(0, kHeaderLength, kHeader) != 0) {
    Log(name);
    return;
  }
  const size_t n = text.size();
  // The header's own line end is one character.
  size_t i = kHeaderLength + 1;
  while (i < n) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    if (text[i] == ';') {
      while (i < n && text[i] != '\n') ++i;
      continue;
    }
    std::string key;
    // A name longer than 64 characters fails the '=' check below at its 65th character.
    while (i < n && key.size() < kMaxNameLength && text[i] != '=' &&
           !IsBlank(text[i])) {
      key += text[i++];
    }
    while (i < n && IsBlank(text[i])) ++i;
    if (i >= n || text[i] != '=') {
      Log(name);
      return;
    }
    ++i;
    while (i < n && IsBlank(text[i])) ++i;
    if (i >= n || text[i] != '"') {
      Log(name);
      return;
    }
    ++i;

    std::string value;
    bool closed = false;
    while (i < n) {
      char c = text[i];
      if (c == '"') {
        closed = true;
        ++i;
        break;
      }
      // A backslash as the very last character is kept as it is, and the text is left unclosed.
      if (c == '\\' && i + 1 < n) {
        value += text[i + 1] == 'n' ? '\n' : text[i + 1];
        i += 2;
      } else if (IsLineBreak(c)) {
        // The break and the blanks around it become one blank.
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
          value.pop_back();
        while (i < n && IsBlank(text[i])) ++i;
        value += ' ';
      } else {
        value += c;
        ++i;
      }
    }
    if (!closed) {
      Log(name);
      return;
    }
    // emplace keeps the first index entry for a repeated name, so Find returns the first text,
    // while entries_ and GetCount hold both.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
  }
}

const char* StringTable::Find(const char* name) const {
  if (!name) return nullptr;
  auto it = index_.find(name);
  // The pointer stays valid while the table exists.
  return it == index_.end() ? nullptr : entries_[it->second].second.c_str();
}
