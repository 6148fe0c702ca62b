// One running copy per game title and data home (copies that would share a
// player's folder). The first copy holds an exclusive lock (flock) on a
// file in the runtime folder ($XDG_RUNTIME_DIR, else /tmp);
// a second copy finds the lock taken, leaves a raise request beside it and
// exits. The first copy polls for the request every frame and brings its
// window to the front.
#pragma once

#include <string>

class InstanceLock {
 public:
  // scope: what else tells copies apart (the data home); runtime_folder
  // empty: $XDG_RUNTIME_DIR, else /tmp.
  InstanceLock(const std::string& title, const std::string& scope,
               const std::string& runtime_folder = {});
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock. False when another copy holds it; that copy is then
  // asked to raise its window. When the lock file cannot be made at all
  // the game runs unguarded (true).
  bool Acquire();
  // True once per raise request left by a later copy.
  bool TakeRaiseRequest();

  const std::string& lock_path() const { return lock_path_; }

 private:
  std::string lock_path_;
  std::string request_path_;
  int fd_ = -1;
};
