// A plain script screen of kind "common_screen".
#pragma once

#include "screens/ascreen.h"

class CommonScreen : public AScreen {
 public:
  CommonScreen(HGE* hge, const std::string& script_file,
               const std::string& table_name);
  bool OnControlClick(int id) override;
};
