// Script names of the virtual-key codes ("HGEK_ESCAPE" for 27), built once
// at start-up from the platform's key table; codes without a name map to "".
#pragma once

#include <array>
#include <string>

class KeyNames {
 public:
  static void Build();
  // The name of a code, "" for unnamed or out-of-range codes.
  static const std::string& Get(int code);

 private:
  static inline std::array<std::string, 256> names_;
};
