// A mini-game: a standard screen of kind "minigame" that hosts an ordered
// list of timed sub-games. One is current; the screen runs its clock,
// tells the scripts when it appears, is won, runs out of time or changes,
// and forwards clicks and item notifications to it. The sub-games live in
// screens/mini_game/.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "screens/ascreen.h"

class MiniGameScreen : public AScreen {
 public:
  class SubGame;
  class SubGameItemsSearch;
  class SubGameBanditsFire;
  class BanditControl;

  MiniGameScreen(HGE* hge, const std::string& script_file,
                 const std::string& table_name);
  ~MiniGameScreen() override;

  bool OnControlClick(int id) override;
  void OnUpdate(float dt) override;
  bool LoadResources(float dt) override;
  bool FreeResources(float dt) override;
  void SyncWithUserData() override;
  void RenderLayer(const std::string& name) override;
  void OnItemEvent(void* item, const std::string& kind,
                   const std::string& action) override;

  // The sub-game (numbered `index`) whose table is at the top of the stack,
  // with the shared settings of the screen table at `screen_table`. Bad
  // tables are fatal.
  static std::shared_ptr<SubGame> CreateSubGame(lua_State* L, int screen_table,
                                                MiniGameScreen* owner,
                                                int index,
                                                const std::string& screen_id);

  // `index` is the 0-based position in the list; outside it is fatal.
  void SelectSubGame(int index);
  // "complete" ends the current sub-game as won without reporting it;
  // "timeleft" reports the new time. Then the sub-game's own parameter.
  void SetParam(const std::string& name, float value);
  float GetParam(const std::string& name) const;
  bool IsCurrentActive() const;
  int GetCurrentState() const;
  // The current sub-game starts its appearance again.
  void ResetAppearance();
  // The current sub-game is played again from its full time, with every
  // report to come again. Asked for while the screen is being switched
  // (or without sub-games) it is logged and dropped: false.
  bool ReloadCurrentSubGame();

  // Null when the screen has no sub-games.
  SubGame* GetCurrentSubGame() const;
  int GetCurrentPosition() const { return static_cast<int>(current_); }
  const std::vector<std::shared_ptr<SubGame>>& GetSubGames() const {
    return sub_games_;
  }
  float GetLastReportedTime() const { return last_reported_time_; }

 private:
  void ReadTable(lua_State* L);
  void LoadSubGames(lua_State* L, int screen_table);
  void ClearReports();
  void ReportTime(float time_left);
  // Calls the global function `name` with the sub-game's index and type
  // when it is a function.
  void CallHandler(const std::string& name, const SubGame& game) const;

  std::vector<std::shared_ptr<SubGame>> sub_games_;
  size_t current_ = 0;
  bool appeared_reported_ = false;
  bool finish_reported_ = false;
  bool time_end_reported_ = false;
  bool completed_by_script_ = false;
  float last_reported_time_ = -1.0f;
  std::string on_finish_ = "OnSubGameFished";
  std::string on_started_ = "OnSubGameFished";
  std::string on_time_end_ = "OnSubGameTimeEnd";
  std::string on_time_update_ = "OnSubGameTimeUpdate";
  std::string on_change_ = "OnSubGameChange";
  std::string on_appeared_ = "OnSubGameAppere";
};
