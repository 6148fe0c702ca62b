/*
 * Drives a mini-game screen made of sub-games read from the screen's Lua table. The constructor
 * reads the script handler names, each with a default, and builds one sub-game per "sub_games"
 * entry through CreateSubGame. It then syncs every sub-game with the saved data. Only the current
 * sub-game, chosen by SelectSubGame, receives updates, clicks, params and render calls, while
 * loading, freeing and syncing go to all of them. OnUpdate reports appearance, finish and time-out
 * to scripts at most once each; ClearReports resets those flags on select or reload. ReportTime
 * passes whole seconds left to the scripts.
 */
#include "screens/mini_game_screen.h"

#include <cmath>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "app/globals.h"
#include "items/location_support.h"
#include "items/usable_item.h"
#include "managers/icursor_manager.h"
#include "platform/hge.h"
#include "screens/mini_game/sub_game.h"
#include "screens/mini_game/sub_game_bandits_fire.h"
#include "screens/mini_game/sub_game_items_search.h"
#include "script/lua_support.h"

MiniGameScreen::MiniGameScreen(HGE* hge, const std::string& script_file,
                               const std::string& table_name)
    : AScreen(hge, script_file, table_name) {
  SetKind("minigame");
  lua_State* L = g_lua_state;
  script::StackGuard guard(L);
  // The screen table is the global named by the screen id. It is left on top for ReadTable.
  lua_getglobal(L, GetId().c_str());
  ReadTable(L);
  // What the save records as used stays used.
  SyncWithUserData();
}

MiniGameScreen::~MiniGameScreen() = default;

void MiniGameScreen::ReadTable(lua_State* L) {
  on_finish_ = lua_get_string(L, "on_subgame_finish", "OnSubGameFished");
  on_started_ = lua_get_string(L, "on_subgame_started", "OnSubGameFished");
  on_time_end_ = lua_get_string(L, "on_subgame_time_end", "OnSubGameTimeEnd");
  on_time_update_ =
      lua_get_string(L, "on_sub_game_time_update", "OnSubGameTimeUpdate");
  on_change_ = lua_get_string(L, "on_subgame_change", "OnSubGameChange");
  on_appeared_ = lua_get_string(L, "on_subgame_appeared", "OnSubGameAppere");
  // lua_gettop gives the table an absolute index, which stays valid while the entries are pushed
  // above it.
  LoadSubGames(L, lua_gettop(L));
}

void MiniGameScreen::LoadSubGames(lua_State* L, int screen_table) {
  script::StackGuard guard(L);
  lua_getfield(L, screen_table, "sub_games");
  if (!lua_istable(L, -1)) {
    log_line("WARNING: mini-game screen " + GetId() + " has no sub_games");
    return;
  }
  const int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    script::StackGuard entry_guard(L);
    lua_rawgeti(L, -1, i);
    if (!lua_istable(L, -1)) {
      log_line("WARNING: sub_games element " + std::to_string(i) +
               " on screen " + GetId() + " is not a table; skipped");
      continue;
    }
    // Indices are 1-based and count only loaded entries. For example, if the second entry is not a
    // table, the third entry becomes sub-game 2.
    const int index = static_cast<int>(sub_games_.size()) + 1;
    std::shared_ptr<SubGame> game =
        CreateSubGame(L, screen_table, this, index, GetId());
    if (game->GetRoundTime() <= 0.0f)
      log_line("WARNING: sub-game " + std::to_string(index) + " on screen " +
               GetId() + " has no round_time above 0; it starts timed out");
    sub_games_.push_back(std::move(game));
  }
}

std::shared_ptr<MiniGameScreen::SubGame> MiniGameScreen::CreateSubGame(
    lua_State* L, int screen_table, MiniGameScreen* owner, int index,
    const std::string& screen_id) {
  // "game_type" is read from the entry on top of the stack. A missing or unknown type is fatal.
  const std::string type = lua_get_string(L, "game_type", "");
  std::shared_ptr<SubGame> game;
  if (type == "search") {
    if (script::field_type(L, "usable_items_common_data", screen_table) !=
        LUA_TTABLE)
      CRUSH("Can't load 'usable_items_common_data' for items.");
    // The inner guard pops the common table, so the entry is back on top when LoadFromLua runs
    // below. layer_step defaults to 1.
    int layer_step = 1;
    {
      script::StackGuard common_guard(L);
      lua_getfield(L, screen_table, "usable_items_common_data");
      UsableItem::LoadCommon(L, false);
      layer_step = lua_get_int(L, "layer_step", 1);
    }
    game = std::make_shared<SubGameItemsSearch>(owner, index, layer_step);
  } else if (type == "fire") {
    SubGameBanditsFire::LoadCommon(L, screen_table, screen_id);
    game = std::make_shared<SubGameBanditsFire>(owner, index);
  } else {
    CRUSH("unknown type of minigame - '" + type + "' on screen: " + screen_id +
          ".");
  }
  game->LoadFromLua(L, screen_id);
  return game;
}

MiniGameScreen::SubGame* MiniGameScreen::GetCurrentSubGame() const {
  // With no sub-games this returns null. Every forwarding method then falls back: IsCurrentActive
  // gives true, GetCurrentState gives -1 and GetParam gives 0.
  return current_ < sub_games_.size() ? sub_games_[current_].get() : nullptr;
}

void MiniGameScreen::ClearReports() {
  appeared_reported_ = false;
  finish_reported_ = false;
  time_end_reported_ = false;
  completed_by_script_ = false;
}

void MiniGameScreen::CallHandler(const std::string& name,
                                 const SubGame& game) const {
  // Names that are empty or have no script function are skipped silently.
  if (name.empty() || !script_function_exists(name)) return;
  call_va(name.c_str(), "is", game.GetIndex(), game.GetType().c_str());
}

void MiniGameScreen::SelectSubGame(int index) {
  // The position passed in is 0-based, but handlers receive 1-based indices: selecting 0 reports
  // index 1.
  if (index < 0 || index >= static_cast<int>(sub_games_.size()))
    CRUSH("Incorrect subgame minigame index");
  // The previous sub-game is captured before the switch. With no previous sub-game, the handler
  // gets 0 and an empty type.
  const SubGame* previous = GetCurrentSubGame();
  const int previous_index = previous ? previous->GetIndex() : 0;
  const std::string previous_type = previous ? previous->GetType() : "";
  // Every report belongs to one sub-game: the new one reports its own
  // finish and time-out again.
  ClearReports();
  current_ = static_cast<size_t>(index);
  const SubGame& game = *sub_games_[current_];
  if (on_change_.empty() || !script_function_exists(on_change_)) return;
  call_va(on_change_.c_str(), "isis", game.GetIndex(), game.GetType().c_str(),
          previous_index, previous_type.c_str());
}

void MiniGameScreen::SetParam(const std::string& name, float value) {
  SubGame* game = GetCurrentSubGame();
  if (!game) return;
  if (name == "complete") {
    // Marking finish and time-out as reported keeps OnUpdate from calling those handlers for a
    // scripted completion. Clearing the appeared flag makes the appear handler fire again. The
    // param is still forwarded to the sub-game afterwards.
    finish_reported_ = true;
    completed_by_script_ = true;
    time_end_reported_ = true;
    appeared_reported_ = false;
    game->Complete();
  } else if (name == "timeleft") {
    // The value given is reported, not the sub-game's own time.
    ReportTime(value);
  }
  game->SetParam(name, value);
}

float MiniGameScreen::GetParam(const std::string& name) const {
  const SubGame* game = GetCurrentSubGame();
  return game ? game->GetParam(name) : 0.0f;
}

bool MiniGameScreen::IsCurrentActive() const {
  const SubGame* game = GetCurrentSubGame();
  return game ? game->IsActive() : true;
}

int MiniGameScreen::GetCurrentState() const {
  const SubGame* game = GetCurrentSubGame();
  return game ? game->GetState() : -1;
}

void MiniGameScreen::ResetAppearance() {
  if (SubGame* game = GetCurrentSubGame()) game->ClearDone();
  // A last time of -1 lets the next report through, since any time_left above -1 passes the first
  // test.
  last_reported_time_ = -1.0f;
}

bool MiniGameScreen::ReloadCurrentSubGame() {
  SubGame* game = GetCurrentSubGame();
  if (!game || IsFreed() || AGameWindow::IsSwitchingScreens()) {
    log_line(
        "WARNING: reload_mini_game_part ignored on screen " + GetId() +
        (game ? ": the screen is being switched" : ": it has no sub-games"));
    return false;
  }
  game->Reset();
  ClearReports();
  last_reported_time_ = -1.0f;
  return true;
}

void MiniGameScreen::OnUpdate(float dt) {
  SubGame* game = GetCurrentSubGame();
  if (!game) return;
  // Any dialog open on the screen holds the round.
  const bool paused = GetOpenDialogCount() > 0;
  game->Update(dt, paused);
  if (!paused) {
    // Neither finish nor time-out is checked while the round is paused or not active. If both hold
    // in the same frame, done wins.
    if (!appeared_reported_ && game->IsActive()) {
      appeared_reported_ = true;
      CallHandler(on_appeared_, *game);
    }
    if (game->IsActive()) {
      if (game->IsDone()) {
        if (!finish_reported_) {
          finish_reported_ = true;
          CallHandler(on_finish_, *game);
        }
      } else if (!game->HasTimeLeft() && !time_end_reported_) {
        time_end_reported_ = true;
        CallHandler(on_time_end_, *game);
      }
    }
  }
  // A handler may have switched the sub-game.
  if (SubGame* now = GetCurrentSubGame()) ReportTime(now->GetTimeLeft());
}

void MiniGameScreen::ReportTime(float time_left) {
  const SubGame* game = GetCurrentSubGame();
  if (!game) return;
  const bool has_time = game->HasTimeLeft();
  // A countdown tells each whole second once. Waiting for a drop of more
  // than a second instead lets the reports drift a little every second
  // until the display skips a number.
  const auto whole = [](float t) {
    return static_cast<int>(std::floor(t + 0.5f));
  };
  // The whole-second value rounds half up, so 9.5 becomes 10. For example, after 10.4, a time of
  // 10.3 also rounds to 10 and is skipped, while 9.4 rounds to 9 and is reported. A rise in time,
  // as after a reset, is always reported. Once time has run out, every call reports 0.
  if (!(time_left > last_reported_time_) &&
      whole(last_reported_time_) == whole(time_left) && has_time)
    return;
  last_reported_time_ = time_left;
  if (on_time_update_.empty() || !script_function_exists(on_time_update_))
    return;
  call_va(on_time_update_.c_str(), "i", has_time ? whole(time_left) : 0);
}

bool MiniGameScreen::LoadResources(float dt) {
  // Each sub-game's result is ignored; only the base screen's result is returned.
  for (const auto& game : sub_games_) game->LoadResources(dt);
  return AScreen::LoadResources(dt);
}

bool MiniGameScreen::FreeResources(float dt) {
  // The cursor is shown again and the sub-games are freed only until the screen counts as freed.
  if (!IsFreed()) {
    g_cursor_manager->SetHidden(false, false);
    for (const auto& game : sub_games_) game->FreeResources(dt);
  }
  return AScreen::FreeResources(dt);
}

bool MiniGameScreen::OnControlClick(int id) {
  SubGame* game = GetCurrentSubGame();
  if (!game) return false;
  float x = 0.0f, y = 0.0f;
  // Without hge_, the click goes to 0,0.
  if (hge_) hge_->Input_GetMousePos(&x, &y);
  return game->OnClick(id, x, y);
}

void MiniGameScreen::SyncWithUserData() {
  for (const auto& game : sub_games_) game->SyncWithUserData();
}

void MiniGameScreen::RenderLayer(const std::string& name) {
  if (SubGame* game = GetCurrentSubGame()) game->RenderLayer(name);
}

void MiniGameScreen::OnItemEvent(void*, const std::string& kind,
                                 const std::string&) {
  if (kind != "usable_item") return;
  // The done test reruns at once, without waiting for the next Update. This happens only when the
  // current sub-game is a search round.
  if (auto* search = dynamic_cast<SubGameItemsSearch*>(GetCurrentSubGame()))
    search->OnUsableItemUsed();
}
