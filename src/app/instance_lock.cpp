/*
 * Decides whether this copy of the game may run by taking a non-blocking exclusive flock on a
 * per-user file whose name comes from a hash of scope and title. The constructor only computes the
 * lock path and the raise-request path. Acquire keeps the locked descriptor open for the object's
 * lifetime. TakeRaiseRequest consumes request files left by later copies, and only while that lock
 * is held.
 */
#include "app/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A file name that any title maps to; the hash keeps titles that differ
// only in replaced characters, and different scopes, apart.
std::string LockName(const std::string& title, const std::string& scope) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  // The scope and a newline are hashed before the title, so scope "a" with title "bc" hashes a
  // different byte sequence than scope "ab" with title "c".
  for (unsigned char c : scope + '\n') hash = (hash ^ c) * 1099511628211ull;
  std::string safe;
  for (unsigned char c : title) {
    hash = (hash ^ c) * 1099511628211ull;
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                 (c >= '0' && c <= '9') || c == '-' || c == '_';
    // Only the first 40 title bytes appear in the name, each byte outside letters, digits, '-' and
    // '_' written as '_'; the hash still covers the whole title.
    if (safe.size() < 40) safe += plain ? static_cast<char>(c) : '_';
  }
  char text[96];
  // The user id in the name keeps two accounts sharing /tmp on separate lock files.
  std::snprintf(text, sizeof text, "game-%u-%s-%016llx", getuid(), safe.c_str(),
                static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

InstanceLock::InstanceLock(const std::string& title, const std::string& scope,
                           const std::string& runtime_folder) {
  std::string folder = runtime_folder;
  if (folder.empty()) {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    // Only an absolute XDG_RUNTIME_DIR is used; a relative or missing one gives /tmp.
    folder = xdg && xdg[0] == '/' ? xdg : "/tmp";
  }
  if (folder.back() != '/') folder += '/';
  lock_path_ = folder + LockName(title, scope) + ".lock";
  request_path_ = folder + LockName(title, scope) + ".raise";
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);
}

bool InstanceLock::Acquire() {
  // Once held, repeated calls succeed without reopening the file.
  if (fd_ >= 0) return true;
  int fd =
      open(lock_path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  // When the lock file cannot be opened or created, the copy runs unguarded rather than refusing
  // to start.
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    unlink(request_path_.c_str());  // a stale request from an old run
    return true;
  }
  int error = errno;
  close(fd);
  // Only EWOULDBLOCK means another copy holds the lock; any other flock failure also lets this
  // copy run.
  if (error != EWOULDBLOCK) return true;
  // The empty request file is the whole message; if it cannot be created, this copy still reports
  // false and exits without a request.
  int request = open(request_path_.c_str(),
                     O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (request >= 0) close(request);
  return false;
}

bool InstanceLock::TakeRaiseRequest() {
  if (fd_ < 0) return false;
  // Unlinking consumes the request, so each file yields true once; several later copies before one
  // poll merge into one request.
  return unlink(request_path_.c_str()) == 0;
}
