/*
 * Checks what may go to the opener: web URLs pass unchanged, other text must name an existing
 * path, and relative paths can be tested for climbing out of their folder.
 */
#include "app/launch_target.h"

#include <filesystem>
#include <sstream>

#include "net/trophy_reply.h"

bool LaunchTarget::IsWebUrl(const std::string& text) {
  return net::IsTrustedUrl(text);
}

std::string LaunchTarget::Resolve(const std::string& text,
                                  const std::string& base_folder) {
  if (IsWebUrl(text)) return text;
  // Text with an embedded NUL is refused, since system calls would read only the part before it.
  if (text.empty() || text.find('\0') != std::string::npos) return "";
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path path(text);
  if (path.is_relative() && !base_folder.empty())
    path = fs::path(base_folder) / path;
  path = fs::absolute(path, error);
  // Any filesystem error, including one reported by exists itself, gives "".
  if (error || !fs::exists(path, error) || error) return "";
  return path.lexically_normal().string();
}

bool LaunchTarget::StaysInside(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  std::string part;
  std::istringstream parts(path);
  // Splitting on '/' and then on '\' rejects both "a/../b" and "a\..\b".
  while (std::getline(parts, part, '/')) {
    std::istringstream pieces(part);
    std::string piece;
    while (std::getline(pieces, piece, '\\'))
      if (piece == "..") return false;
  }
  return true;
}
