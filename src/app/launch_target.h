// What the game may hand to the desktop's opener (xdg-open): web addresses
// and files or folders that exist. A script line or a server reply can so
// never make the opener run a command or read its text as an option.
#pragma once

#include <string>

class LaunchTarget {
 public:
  // "http://" or "https://" (any case) followed by a host, in printable
  // ASCII without blanks: the rule for a score server's URL too.
  static bool IsWebUrl(const std::string& text);
  // The text itself when it is a web URL; an existing file or folder as an
  // absolute path (a relative one is taken from `base_folder`, else from
  // the current folder); "" for anything else.
  static std::string Resolve(const std::string& text,
                             const std::string& base_folder = "");
  // True when a relative path stays below its folder: not absolute, no ".."
  // part.
  static bool StaysInside(const std::string& path);
};
