// INI parsing and the write-to-temporary-then-rename update.
#include "files/ini_file.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"

namespace platform {

namespace {

// A text of only spaces, tabs and line ends gives an empty string.
std::string Trim(const std::string& text) {
  const char* space = " \t\r\n";
  std::string::size_type first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  std::string::size_type last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// What one line of the file is.
struct Line {
  enum Kind { kOther, kSection, kKey } kind = kOther;
  std::string name;   // section or key name, trimmed
  std::string value;  // key value, trimmed and unquoted
};

Line Parse(const std::string& raw) {
  Line line;
  std::string text = Trim(raw);
  // Blank lines and lines starting with ";" or "#" stay kOther, so lookups skip them and writes
  // keep them untouched.
  if (text.empty() || text[0] == ';' || text[0] == '#') return line;
  if (text[0] == '[') {
    std::string::size_type close = text.find(']');
    // "[abc" with no closing bracket is not a section; text after the "]" is ignored, so "[ Video
    // ] x" names "Video".
    if (close == std::string::npos) return line;
    line.kind = Line::kSection;
    line.name = Trim(text.substr(1, close - 1));
    return line;
  }
  // Only the first "=" splits, so "a = b=c" has name "a" and value "b=c"; a line without "=" is
  // kOther.
  std::string::size_type equals = text.find('=');
  if (equals == std::string::npos) return line;
  line.kind = Line::kKey;
  line.name = Trim(text.substr(0, equals));
  line.value = Trim(text.substr(equals + 1));
  // Quotes are removed after trimming and only when both ends carry the same quote: "\" hi \""
  // gives " hi ", while "'x\"" and a lone "\"" stay as they are.
  if (line.value.size() >= 2 &&
      (line.value.front() == '"' || line.value.front() == '\'') &&
      line.value.back() == line.value.front())
    line.value = line.value.substr(1, line.value.size() - 2);
  return line;
}

}  // namespace

bool IniFile::Stamp::operator==(const Stamp& other) const {
  return exists == other.exists && device == other.device &&
         inode == other.inode && size == other.size &&
         mtime_sec == other.mtime_sec && mtime_nsec == other.mtime_nsec;
}

// A missing file gives exists false and all zeros, so two stamps of a missing file compare equal
// and the empty cache is kept until the file appears.
IniFile::Stamp IniFile::StampOf(const std::string& path) {
  Stamp stamp;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = static_cast<unsigned long long>(st.st_size);
  stamp.mtime_sec = st.st_mtim.tv_sec;
  stamp.mtime_nsec = st.st_mtim.tv_nsec;
  return stamp;
}

void IniFile::Refresh(const std::string& path) {
  Stamp stamp = StampOf(path);
  // The file is read again only when the path changes, the stamp differs, or a failed write
  // cleared cached_.
  if (cached_ && path == cached_path_ && stamp == cached_stamp_) return;
  lines_.clear();
  crlf_ = false;
  final_newline_ = true;
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string content = buffer.str();
    std::string::size_type start = 0;
    // Splitting on "\n": "a\nb" gives lines "a" and "b" with final_newline_ false, "a\n" gives "a"
    // with it true, and an empty or unreadable file gives no lines.
    while (start < content.size()) {
      std::string::size_type end = content.find('\n', start);
      if (end == std::string::npos) {
        lines_.push_back(content.substr(start));
        final_newline_ = false;
        break;
      }
      lines_.push_back(content.substr(start, end - start));
      start = end + 1;
    }
    // Only the first line decides the line end used for added lines; the "\r" stays inside each
    // line and Trim removes it when parsing.
    crlf_ = !lines_.empty() && !lines_[0].empty() && lines_[0].back() == '\r';
  }
  cached_path_ = path;
  cached_stamp_ = stamp;
  cached_ = true;
}

std::optional<std::string> IniFile::Get(const std::string& path,
                                        const std::string& section,
                                        const std::string& key) {
  // An empty path returns nothing without touching the cache.
  if (path.empty()) return std::nullopt;
  Refresh(path);
  bool inside = false;
  for (const std::string& raw : lines_) {
    Line line = Parse(raw);
    if (line.kind == Line::kSection) {
      // Each section header sets inside anew, so a key in a later section with the same name is
      // also found; the first match in file order wins.
      inside = SameName(line.name, section);
    } else if (inside && line.kind == Line::kKey && SameName(line.name, key)) {
      return line.value;
    }
  }
  return std::nullopt;
}

bool IniFile::Set(const std::string& path, const std::string& section,
                  const std::string& key, const std::string& value,
                  std::string* error) {
  if (path.empty()) {
    *error = "no INI file set";
    return false;
  }
  Refresh(path);
  // A line break in a value would add lines of its own.
  std::string clean = value;
  for (char& c : clean)
    if (c == '\n' || c == '\r') c = ' ';
  // Added lines carry "\r" themselves; WriteAtomically adds the "\n" after each, giving "\r\n" in
  // a CRLF file.
  const std::string eol_mark = crlf_ ? "\r" : "";

  // Section range [header, end) of the first matching section.
  size_t header = lines_.size(), end = lines_.size();
  // The loop stops at the header after the first matching section; end stays at lines_.size() when
  // that section is the last one.
  for (size_t i = 0; i < lines_.size(); ++i) {
    Line line = Parse(lines_[i]);
    if (line.kind != Line::kSection) continue;
    if (header == lines_.size()) {
      if (SameName(line.name, section)) header = i;
    } else {
      end = i;
      break;
    }
  }

  // A missing section goes at the end, after an added blank line when the last line holds text.
  if (header == lines_.size()) {
    if (!lines_.empty() && !Trim(lines_.back()).empty())
      lines_.push_back(eol_mark);
    lines_.push_back("[" + section + "]" + eol_mark);
    lines_.push_back(key + "=" + clean + eol_mark);
  } else {
    // A new key goes after the last non-blank line of the section: header at 2, keys at 3 and 4, a
    // blank at 5 and the next header at 6 put it at 5, so the blank line stays before the next
    // section.
    size_t last_content = header;
    bool replaced = false;
    for (size_t i = header + 1; i < end; ++i) {
      if (!Trim(lines_[i]).empty()) last_content = i;
      Line line = Parse(lines_[i]);
      if (line.kind == Line::kKey && SameName(line.name, key)) {
        // The whole line is rewritten, keeping the key's spelling as found in the file but not its
        // spacing around "=".
        lines_[i] = line.name + "=" + clean + eol_mark;
        replaced = true;
        break;
      }
    }
    if (!replaced)
      lines_.insert(lines_.begin() + static_cast<long>(last_content) + 1,
                    key + "=" + clean + eol_mark);
  }
  // Every written file ends with a line break, even when the old one did not.
  final_newline_ = true;

  bool ok = WriteAtomically(path, error);
  // Failed or not, the disk is the truth for the next call.
  cached_ = ok;
  // Taking the stamp after the write keeps the next Get from reading back the file just written.
  if (ok) cached_stamp_ = StampOf(path);
  return ok;
}

bool IniFile::WriteAtomically(const std::string& path, std::string* error) {
  std::string content;
  for (size_t i = 0; i < lines_.size(); ++i) {
    content += lines_[i];
    // Lines are joined with "\n"; the last line gets one only when final_newline_ is set.
    if (i + 1 < lines_.size() || final_newline_) content += '\n';
  }
  return WriteFileAtomically(path, content, error);
}

}  // namespace platform
