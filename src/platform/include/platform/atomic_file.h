// Whole-file replacement that never leaves a half-written file behind: the
// content goes to a temporary file in the same folder, is flushed to the
// disk and then renamed over the target. Used for the player's files, where
// a full disk or a crash must not cost the old copy.
#pragma once

#include <string>

namespace platform {

// Replaces the file at path (following a symbolic link, keeping the old
// file's permissions) with content. When backup_path is not empty and the
// file exists, its old content is first stored the same way at
// backup_path. False with *error set when anything fails; the file then
// keeps its old content and no temporary file is left.
bool WriteFileAtomically(const std::string& path, const std::string& content,
                         std::string* error,
                         const std::string& backup_path = std::string());

}  // namespace platform
