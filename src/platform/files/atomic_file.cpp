// Write to a temporary file, fsync, rename, fsync the folder.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

// Turns an errno code into text and always returns false, so callers can write return Fail(...).
bool Fail(std::string* error, int code) {
  if (error) *error = std::strerror(code);
  return false;
}

// write may take fewer bytes than asked, so the loop resumes at the first unwritten byte; an
// interrupted call is retried, and any other failure leaves errno for the caller.
bool WriteAll(int fd, const std::string& content) {
  size_t written = 0;
  while (written < content.size()) {
    ssize_t got = write(fd, content.data() + written, content.size() - written);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(got);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be opened for this
// (some file systems) only loses that extra guarantee.
void SyncFolderOf(const std::string& path) {
  // "a/b.ini" gives folder "a", "b.ini" gives ".", and "/b.ini" gives "", which the next lines
  // turn into the root "/".
  std::string::size_type slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  if (folder.empty()) folder = "/";
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& content,
                         std::string* error, const std::string& backup_path) {
  // Follow a symbolic link so that the link itself survives.
  std::string target = path;
  // A new file gets 0644; an existing one keeps its permission bits, including setuid, setgid and
  // sticky.
  mode_t mode = 0644;
  struct stat st;
  bool exists = stat(path.c_str(), &st) == 0;
  if (exists) {
    mode = st.st_mode & 07777;
    // After resolving, the temporary file and the rename land in the link target's folder, so the
    // rename replaces the target and not the link.
    if (char* real = realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }

  if (exists && !backup_path.empty()) {
    std::ifstream old(target, std::ios::binary);
    // A failed stream open may leave errno at 0, so EIO stands in to keep the reason non-empty.
    if (!old) return Fail(error, errno ? errno : EIO);
    std::string old_content((std::istreambuf_iterator<char>(old)),
                            std::istreambuf_iterator<char>());
    if (old.bad()) return Fail(error, EIO);
    // The backup is written by the same atomic steps; the empty default backup_path stops the
    // recursion there.
    if (!WriteFileAtomically(backup_path, old_content, error)) return false;
  }

  // mkstemp replaces the six X in place with a unique suffix; keeping the file beside the target
  // keeps the rename inside one file system.
  std::string temp = target + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return Fail(error, errno);
  auto fail = [&](int code) {
    close(fd);
    unlink(temp.c_str());
    return Fail(error, code);
  };
  if (!WriteAll(fd, content)) return fail(errno);
  // The mode is set and the data flushed before the rename, so the file never appears under its
  // name with the wrong mode or unwritten content.
  if (fchmod(fd, mode) != 0 || fsync(fd) != 0) return fail(errno);
  // The close is handled apart from the fail lambda because that lambda would close the descriptor
  // a second time.
  if (close(fd) != 0) {
    int code = errno;
    unlink(temp.c_str());
    return Fail(error, code);
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    int code = errno;
    unlink(temp.c_str());
    return Fail(error, code);
  }
  SyncFolderOf(target);
  return true;
}

}  // namespace platform
