#include "screens/mini_game/sub_game_bandits_fire.h"

MiniGameScreen::SubGameBanditsFire::SubGameBanditsFire(MiniGameScreen* owner,
                                                       int index)
    : SubGame(owner, index, "fire") {}

MiniGameScreen::SubGameBanditsFire::~SubGameBanditsFire() = default;

void MiniGameScreen::SubGameBanditsFire::LoadCommon(lua_State*, int,
                                                    const std::string&) {}

bool MiniGameScreen::SubGameBanditsFire::FreeResources(float) { return true; }
bool MiniGameScreen::SubGameBanditsFire::LoadResources(float) { return true; }
bool MiniGameScreen::SubGameBanditsFire::OnClick(int, float, float) {
  return false;
}
void MiniGameScreen::SubGameBanditsFire::RenderLayer(const std::string&) {}
void MiniGameScreen::SubGameBanditsFire::SyncWithUserData() {}
bool MiniGameScreen::SubGameBanditsFire::IsActive() const { return true; }
int MiniGameScreen::SubGameBanditsFire::GetState() const { return 0; }
void MiniGameScreen::SubGameBanditsFire::Complete() { done_ = true; }
