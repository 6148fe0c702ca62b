// Zip packs and the disk, searched in attach order then the disk.
#pragma once

namespace platform {

class PackSystem {
 public:
  PackSystem() = default;
  ~PackSystem() = default;
};

}  // namespace platform
