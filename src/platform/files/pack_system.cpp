// Zip packs through libzip; disk files through POSIX calls.
#include "files/pack_system.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

namespace platform {

namespace {

// The cast to unsigned char keeps bytes above 127 valid for tolower; letters are folded by the
// current C locale.
std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Turns the code zip_open reports into readable text.
std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Reads a whole entry; false on any error, including a wrong passphrase
// (bad header check) and a failed checksum at the end.
bool ReadEntry(zip_t* zip, zip_uint64_t index, const char* password,
               std::vector<char>* data, std::string* error) {
  zip_stat_t st;
  zip_stat_init(&st);
  // The size must be known, since the buffer is sized from it before reading.
  if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    if (error) *error = zip_strerror(zip);
    return false;
  }
  zip_file_t* file = zip_fopen_index_encrypted(zip, index, 0, password);
  if (!file) {
    if (error) *error = zip_strerror(zip);
    return false;
  }
  data->assign(static_cast<size_t>(st.size), '\0');
  zip_uint64_t done = 0;
  while (done < st.size) {
    zip_int64_t got = zip_fread(file, data->data() + done, st.size - done);
    // An error or an early end stops the loop; done then stays short of st.size and the read
    // counts as failed.
    if (got <= 0) break;
    done += static_cast<zip_uint64_t>(got);
  }
  // Reading past the end makes libzip compare the checksum.
  char probe;
  bool ok = done == st.size && zip_fread(file, &probe, 1) == 0;
  if (!ok && error) *error = zip_file_strerror(file);
  zip_fclose(file);
  return ok;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Case-insensitive order with byte order breaking ties, so "A" and "a" always sort the same way,
// with "A" first.
bool CaseLess(const std::string& a, const std::string& b) {
  int c = strcasecmp(a.c_str(), b.c_str());
  return c != 0 ? c < 0 : a < b;
}

// Splits "dir/name" into "dir/" (or "") and "name" ("*" when empty).
void SplitPattern(const std::string& pattern, std::string* folder,
                  std::string* name) {
  std::string::size_type slash = pattern.rfind('/');
  *folder = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
  *name = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  if (name->empty()) *name = "*";
}

}  // namespace

struct PackSystem::Pack {
  std::string filename;
  std::string password;
  bool has_password = false;
  zip_t* zip = nullptr;
  // names is filled in zip index order, so names[i] is entry i; emplace in the maps keeps the
  // first index when two entries share a name.
  std::vector<std::string> names;  // normalised, index = zip index
  std::unordered_map<std::string, zip_uint64_t> exact;
  std::unordered_map<std::string, zip_uint64_t> folded;  // lower-case names

  ~Pack() {
    if (zip) zip_discard(zip);
  }
  // has_password tells an empty passphrase apart from none; only the latter passes nullptr to
  // libzip.
  const char* Password() const {
    return has_password ? password.c_str() : nullptr;
  }
};

PackSystem::PackSystem() = default;
PackSystem::~PackSystem() = default;

bool PackSystem::Attach(const std::string& filename, const char* password,
                        std::string* error) {
  // The pack file itself is found on disk ignoring case, like any other disk file.
  std::string path = ResolveDiskPath(NormaliseName(filename));
  if (path.empty()) {
    // error must not be null here; the empty text tells the caller the pack is absent rather than
    // broken.
    error->clear();  // nothing to report: the pack is simply not there
    return false;
  }
  int code = 0;
  // ZIP_CHECKCONS asks libzip for extra consistency checks of the archive when opening it.
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!zip) {
    *error = ZipErrorText(code);
    return false;
  }
  auto pack = std::make_unique<Pack>();
  pack->filename = filename;
  pack->zip = zip;
  if (password) {
    pack->password = password;
    pack->has_password = true;
  }

  zip_int64_t count = zip_get_num_entries(zip, 0);
  // The smallest entry, encrypted ones first, proves the passphrase.
  zip_int64_t probe = -1;
  zip_uint64_t probe_size = 0;
  bool probe_encrypted = false;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_uint64_t index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(zip, index, 0);
    std::string name = NormaliseName(raw ? raw : "");
    pack->names.push_back(name);
    pack->exact.emplace(name, index);
    pack->folded.emplace(Lower(name), index);
    zip_stat_t st;
    zip_stat_init(&st);
    // Empty names and folder entries (ending in "/") are indexed but cannot serve as the probe.
    if (name.empty() || name.back() == '/' ||
        zip_stat_index(zip, index, 0, &st) != 0)
      continue;
    bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                     st.encryption_method != ZIP_EM_NONE;
    // An encrypted entry beats any plain one, and between entries of the same kind the smaller
    // wins: a plain 10-byte file, an encrypted 500-byte one and an encrypted 200-byte one pick the
    // 200-byte entry.
    if (probe < 0 || (encrypted && !probe_encrypted) ||
        (encrypted == probe_encrypted && st.size < probe_size)) {
      probe = i;
      probe_size = st.size;
      probe_encrypted = encrypted;
    }
  }
  // A pack without file entries has no probe and attaches without a check.
  if (probe >= 0) {
    std::vector<char> data;
    std::string reason;
    if (!ReadEntry(zip, static_cast<zip_uint64_t>(probe), pack->Password(),
                   &data, &reason)) {
      *error = probe_encrypted ? "wrong or missing passphrase (" + reason + ")"
                               : reason;
      // Returning drops the unique_ptr, so ~Pack discards the open zip.
      return false;
    }
  }
  // Appending makes the new pack the last one searched among attached packs.
  packs_.push_back(std::move(pack));
  return true;
}

// Matches the filename exactly as given to Attach and removes every pack with it.
void PackSystem::Remove(const std::string& filename) {
  packs_.erase(std::remove_if(packs_.begin(), packs_.end(),
                              [&](const std::unique_ptr<Pack>& pack) {
                                return pack->filename == filename;
                              }),
               packs_.end());
}

void PackSystem::RemoveAll() { packs_.clear(); }

bool PackSystem::Load(const std::string& name, std::vector<char>* data) const {
  std::string normal = NormaliseName(name);
  // Names that normalise to nothing, such as "" or "./", never load.
  if (normal.empty()) return false;
  std::string folded = Lower(normal);
  for (const auto& pack : packs_) {
    auto found = pack->exact.find(normal);
    if (found == pack->exact.end()) {
      found = pack->folded.find(folded);
      if (found == pack->folded.end()) continue;
    }
    // A pack whose entry cannot be read does not end the search; later packs and then the disk are
    // tried.
    if (ReadEntry(pack->zip, found->second, pack->Password(), data, nullptr))
      return true;
  }
  // The disk is tried after all packs; S_ISREG keeps folders and devices from being read.
  std::string path = ResolveDiskPath(normal);
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // The buffer is sized from stat and then cut to what was read, in case the file shrank
  // meanwhile.
  data->assign(static_cast<size_t>(st.st_size), '\0');
  size_t got = std::fread(data->data(), 1, data->size(), file);
  std::fclose(file);
  data->resize(got);
  return true;
}

std::vector<std::string> PackSystem::ListFiles(
    const std::string& pattern) const {
  return List(pattern, false);
}

std::vector<std::string> PackSystem::ListFolders(
    const std::string& pattern) const {
  return List(pattern, true);
}

std::vector<std::string> PackSystem::List(const std::string& pattern,
                                          bool folders) const {
  std::string folder, name_pattern;
  SplitPattern(NormaliseName(pattern), &folder, &name_pattern);
  std::vector<std::string> result;
  // A name listed from an earlier pack hides every name equal to it ignoring case in later packs
  // and on disk.
  std::set<std::string> seen;  // lower-case names already listed
  auto add_sorted = [&](std::vector<std::string> names) {
    std::sort(names.begin(), names.end(), CaseLess);
    for (auto& name : names)
      if (seen.insert(Lower(name)).second) result.push_back(std::move(name));
  };

  for (const auto& pack : packs_) {
    std::map<std::string, std::string> matches;  // lower-case → name
    for (const std::string& entry : pack->names) {
      // The size check leaves out the folder's own entry; the prefix compare ignores case.
      if (entry.size() <= folder.size() ||
          strncasecmp(entry.c_str(), folder.c_str(), folder.size()) != 0)
        continue;
      std::string rest = entry.substr(folder.size());
      std::string::size_type slash = rest.find('/');
      // An entry below a sub-folder gives that sub-folder's name: with folder "maps/",
      // "maps/e1/start.bsp" lists folder "e1" and no file.
      bool is_folder = slash != std::string::npos;
      if (is_folder != folders) continue;
      if (is_folder) rest.erase(slash);
      if (!rest.empty() && WildcardMatch(name_pattern, rest))
        matches.emplace(Lower(rest), rest);
    }
    std::vector<std::string> names;
    for (auto& match : matches) names.push_back(match.second);
    add_sorted(std::move(names));
  }

  // With no folder part the current folder is listed; a folder that does not resolve on disk gives
  // an empty path and skips the disk.
  std::string disk_folder =
      folder.empty() ? std::string(".") : ResolveDiskPath(folder);
  if (!disk_folder.empty()) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(disk_folder.c_str())) {
      while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (IsDirectory(disk_folder + "/" + name) != folders) continue;
        if (WildcardMatch(name_pattern, name)) names.push_back(name);
      }
      closedir(dir);
    }
    add_sorted(std::move(names));
  }
  return result;
}

const char* PackSystem::Enumerate(const char* pattern, bool folders) {
  // Files and folders keep their own cursors, so the two enumerations can be interleaved.
  Cursor& cursor = folders ? folders_cursor_ : files_cursor_;
  if (pattern) {
    cursor.names = List(pattern, folders);
    cursor.next = 0;
  }
  if (cursor.next >= cursor.names.size()) return nullptr;
  // The pointer stays valid until a new pattern replaces this cursor's names.
  return cursor.names[cursor.next++].c_str();
}

std::string PackSystem::NormaliseName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '\\') c = '/';
    // Repeated separators collapse, but a leading "/" stays, so "\\\\a" becomes "/a".
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out.push_back(c);
    // Drop "./" at the start and after a separator.
    if (c == '/' && out.size() >= 2 && out[out.size() - 2] == '.' &&
        (out.size() == 2 || out[out.size() - 3] == '/'))
      out.erase(out.size() - 2);
  }
  return out;
}

std::string PackSystem::ResolveDiskPath(const std::string& path) {
  if (path.empty()) return {};
  struct stat st;
  // An exact hit needs no folder scans.
  if (stat(path.c_str(), &st) == 0) return path;
  std::string current = path[0] == '/' ? "/" : "";
  std::string::size_type start = 0;
  // Using <= with empty parts skipped lets the last part be handled and ignores doubled or
  // trailing separators.
  while (start <= path.size()) {
    std::string::size_type end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    std::string candidate = current + part;
    if (stat(candidate.c_str(), &st) != 0) {
      // The first match in byte order keeps the choice stable.
      std::string best;
      if (DIR* dir = opendir(current.empty() ? "." : current.c_str())) {
        while (dirent* entry = readdir(dir)) {
          // Of several case-insensitive matches the smallest in byte order wins: with "Maps" and
          // "MAPS" both present, "MAPS" is chosen.
          if (strcasecmp(entry->d_name, part.c_str()) == 0 &&
              (best.empty() || best > entry->d_name))
            best = entry->d_name;
        }
        closedir(dir);
      }
      // A component with no match in any case means the path does not exist.
      if (best.empty()) return {};
      candidate = current + best;
    }
    current = candidate + "/";
  }
  // The trailing "/" added after the last part goes, but a bare "/" is kept.
  if (current.size() > 1) current.pop_back();
  return current;
}

bool PackSystem::WildcardMatch(const std::string& pattern,
                               const std::string& name) {
  // As on Windows, "*.*" also matches names without a dot.
  if (pattern == "*.*") return true;
  // Iterative matcher with one back-track point for the last "*".
  size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  // "?" takes any one character; on a mismatch after a "*", the star takes one more character and
  // matching resumes, so "*.txt" matches "a.b.txt" after the first "." fails.
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' ||
         (pattern[p] != '*' && same(pattern[p], name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace platform
