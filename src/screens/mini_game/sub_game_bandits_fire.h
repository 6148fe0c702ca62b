// The fire round: bandits and citizens pop up and the player shoots the
// bandits with a gun of limited pistols.
#pragma once

#include "screens/mini_game/sub_game.h"

class MiniGameScreen::SubGameBanditsFire : public MiniGameScreen::SubGame {
 public:
  SubGameBanditsFire(MiniGameScreen* owner, int index);
  ~SubGameBanditsFire() override;

  // Reads "fire_common_data" and "star_common_data" from the screen table
  // (the table at `screen_table`); missing ones are fatal.
  static void LoadCommon(lua_State* L, int screen_table,
                         const std::string& screen_id);

  bool FreeResources(float dt) override;
  bool LoadResources(float dt) override;
  bool OnClick(int control_id, float x, float y) override;
  void RenderLayer(const std::string& value) override;
  void SyncWithUserData() override;
  bool IsActive() const override;
  int GetState() const override;
  void Complete() override;
};
