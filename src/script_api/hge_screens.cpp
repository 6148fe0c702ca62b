// Screens, navigation and the dialogs of the current screen, for scripts.
#include <memory>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "app/globals.h"
#include "app/user_folder.h"
#include "controls/dialog.h"
#include "entities/back_ground.h"
#include "managers/resourse_manager.h"
#include "screens/ascreen.h"
#include "screens/screen_loader.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

int hge_load_screen(lua_State* L) {
  // The three strings are passed unchanged, in this order, together with the engine object.
  std::string file = script::arg_string(L, 1, "load_screen");
  std::string table = script::arg_string(L, 2, "load_screen");
  std::string kind = script::arg_string(L, 3, "load_screen");
  ScreenLoader::Load(g_hge, file, table, kind);
  return 0;
}

int hge_is_loaded_screen(lua_State* L) {
  std::string id = script::arg_string(L, 1, "is_loaded_screen");
  // True when any screen has that id, whatever its type.
  lua_pushboolean(L, AGameWindow::FindScreenById(id) != nullptr);
  return 1;
}

int hge_get_current_screen_id(lua_State* L) {
  auto screen = AGameWindow::GetCurrentScreen();
  // Pushes the empty text when no screen is current.
  script::push_text(L, screen ? screen->GetId() : std::string());
  return 1;
}

int hge_get_screen_data_by_id(lua_State* L) {
  std::string id = script::arg_string(L, 1, "get_screen_data_by_id");
  auto screen =
      std::dynamic_pointer_cast<AScreen>(AGameWindow::FindScreenById(id));
  // Returns nothing when no screen has the id or it is not an AScreen. Otherwise it returns three
  // results: script file, id and kind.
  if (!screen) return 0;
  script::push_text(L, screen->GetScriptFile());
  script::push_text(L, screen->GetId());
  script::push_text(L, screen->GetKind());
  return 3;
}

int hge_fade_to_screen(lua_State* L) {
  std::string id = script::arg_string(L, 1, "fade_to_screen");
  int count = script::arg_count(L);
  // The second argument is read only when given, and a missing one counts as false.
  bool push_previous = count >= 2 && script::arg_bool(L, 2);
  std::string param;
  // The parameter is read only when exactly three arguments are given; with four or more it stays
  // empty.
  if (count == 3) param = script::arg_string(L, 3, "fade_to_screen");
  AGameWindow::FadeToScreen(id, push_previous, param);
  return 0;
}

int hge_set_screen_by_id(lua_State* L) {
  AGameWindow::SetScreenById(script::arg_string(L, 1, "set_screen_by_id"));
  return 0;
}

int hge_leave_current_screen(lua_State*) {
  script::require_current_screen("leave_current_screen")->FreeResources(0.01f);
  return 0;
}

int hge_delete_screen_by_id(lua_State* L) {
  AGameWindow::DeleteScreenById(
      script::arg_string(L, 1, "delete_screen_by_id"));
  return 0;
}

// push_prev_screen_id, get_prev_screen_id and pop_prev_screen_id pass their strings straight to
// and from AGameWindow.
int hge_push_prev_screen_id(lua_State* L) {
  AGameWindow::PushPrevScreenId(
      script::arg_string(L, 1, "push_prev_screen_id"));
  return 0;
}

int hge_get_prev_screen_id(lua_State* L) {
  script::push_text(L, AGameWindow::GetPrevScreenId());
  return 1;
}

int hge_pop_prev_screen_id(lua_State* L) {
  script::push_text(L, AGameWindow::PopPrevScreenId());
  return 1;
}

int hge_sync_screen(lua_State* L) {
  // An unknown id is ignored, and only a found screen is synced with the user data.
  if (auto screen =
          AGameWindow::FindScreenById(script::arg_string(L, 1, "sync_screen")))
    screen->SyncWithUserData();
  return 0;
}

int hge_delete_current_episode_screens(lua_State*) {
  AGameWindow::DeleteEpisodeScreens();
  return 0;
}

int hge_switch_to_next_episode_screens(lua_State* L) {
  std::string id = script::arg_string(L, 1, "switch_to_next_episode_screens");
  // Drops the episode's screens, asks "LoadNextEpisodeScreens" and lets
  // every loaded screen read the player's progress again.
  AGameWindow::LoadNextEpisode(id, "sync");
  return 0;
}

int hge_close_window(lua_State* L) {
  bool quit = script::arg_bool(L, 1);
  // Resources are freed only when exactly two arguments are given and both are true. The quit flag
  // is set in every case, false included.
  if (script::arg_count(L) == 2 && quit && script::arg_bool(L, 2))
    script::require_current_screen("close_window")->FreeResources(0.1f);
  AGameWindow::SetQuit(quit);
  return 0;
}

int hge_block_gui(lua_State* L) {
  // The boolean argument is passed to SetInputSuspended as given. The call is fatal without a
  // current screen.
  script::require_current_screen("block_gui")
      ->GetGui()
      ->SetInputSuspended(script::arg_bool(L, 1));
  return 0;
}

int hge_save_gui(lua_State*) { return 0; }

int hge_screen_complex_anim_play(lua_State*) {
  script::require_current_screen("screen_complex_anim_play")
      ->PlayComplexAnimations();
  return 0;
}

int hge_is_complex_animation_playing(lua_State* L) {
  lua_pushboolean(L,
                  script::require_current_screen("is_complex_animation_playing")
                      ->IsComplexAnimationPlaying());
  return 1;
}

int hge_set_screen_back(lua_State* L) {
  std::string name = script::arg_string(L, 1, "set_screen_back");
  auto screen = script::current_screen();
  BackGround* background = screen ? screen->GetBackground() : nullptr;
  // Nothing happens without a current screen, or when that screen has no background.
  if (!background) return 0;
  // An empty or unknown name leaves the background without its sprite.
  std::shared_ptr<hgeSprite> sprite;
  // Without a resource manager the sprite also stays empty, just as for an unknown name.
  if (!name.empty() && g_resource_manager)
    sprite = g_resource_manager->GetSprite(name);
  background->SetSprite(sprite);
  return 0;
}

int hge_set_screen_inter_index(lua_State* L) {
  // The index is a Lua number narrowed to float, so fractional values pass through. Without a
  // background the call is silent.
  auto x = static_cast<float>(script::arg_number(L, 1));
  auto screen = script::current_screen();
  if (BackGround* background = screen ? screen->GetBackground() : nullptr)
    background->SetCurrentSpritesIndex(x);
  return 0;
}

int hge_screen_call_on_user_click(lua_State* L) {
  // The integer argument is passed to ProcessControlClick as the control id.
  script::require_current_screen("screen_call_on_user_click")
      ->ProcessControlClick(script::arg_int(L, 1));
  return 0;
}

int hge_disable_music_fade_out(lua_State*) {
  script::require_current_screen("disable_music_fade_out")->KeepSoundOnLeave();
  return 0;
}

// A named picture lands in the current folder: names that would leave it
// are refused with a log line.
int hge_screenshot(lua_State* L) {
  // With no argument the engine takes the snapshot without a name.
  if (script::arg_count(L) < 1) {
    g_hge->System_Snapshot();
    return 0;
  }
  std::string name = script::arg_string(L, 1, "screenshot");
  if (UserFolder::IsPlainFileName(name))
    g_hge->System_Snapshot(name.c_str());
  else
    g_hge->System_Log("WARNING: screenshot: not a plain file name: %s",
                      name.c_str());
  return 0;
}

int hge_dialog_get_state(lua_State* L) {
  auto dialog =
      script::find_control_arg_direct<Controls::Dialog>(L, "dialog_get_state");
  // An empty name means StateName has no name for the dialog's state. That is fatal, and the
  // message names the screen and the dialog.
  std::string name = Controls::Dialog::StateName(dialog->GetState());
  if (name.empty())
    CRUSH("Incorrect dialog state on screen: " + dialog->GetScreenName() +
          " dialog id: " + dialog->GetName());
  script::push_text(L, name);
  return 1;
}

int hge_is_any_dialog_on_screen(lua_State* L) {
  // True exactly when GetOpenDialogsText is not empty; debug_print_visible_dialogs returns that
  // same text.
  lua_pushboolean(L, !script::require_current_screen("is_any_dialog_on_screen")
                          ->GetOpenDialogsText()
                          .empty());
  return 1;
}

int hge_get_top_dialog_on_screen(lua_State* L) {
  script::push_text(L,
                    script::require_current_screen("get_top_dialog_on_screen")
                        ->GetTopDialogId());
  return 1;
}

int hge_vibrate_dialog_on_screen(lua_State*) {
  // Without a top dialog nothing shakes and no error is raised.
  if (auto dialog = script::require_current_screen("vibrate_dialog_on_screen")
                        ->GetTopDialog())
    dialog->StartShaking();
  return 0;
}

int hge_dialog_queue_add_filter(lua_State* L) {
  std::string filter = script::arg_string(L, 1, "dialog_queue_add_filter");
  script::require_current_screen("dialog_queue_add_filter")
      ->GetDialogQueue()
      .AddFilter(filter);
  return 0;
}

int hge_dialog_queue_remove_filter(lua_State* L) {
  std::string filter = script::arg_string(L, 1, "dialog_queue_remove_filter");
  script::require_current_screen("dialog_queue_remove_filter")
      ->GetDialogQueue()
      .RemoveFilter(filter, true);
  return 0;
}

int hge_dialog_queue_state(lua_State* L) {
  // Unlike its neighbours, this returns no values without a current screen instead of being fatal.
  auto screen = script::current_screen();
  if (!screen) return 0;
  script::push_text(L, screen->GetDialogQueueStateText());
  return 1;
}

int hge_debug_print_visible_dialogs(lua_State* L) {
  script::push_text(
      L, script::require_current_screen("debug_print_visible_dialogs")
             ->GetOpenDialogsText());
  return 1;
}

}  // namespace

// Some script names differ from the function names: hge_fade_to_screen is registered as "fade".
// The {nullptr, nullptr} entry ends the list and must stay last.
const luaL_Reg kHgeScreensFunctions[] = {
    HGE_SCRIPT_FUNCTION("load_screen", hge_load_screen),
    HGE_SCRIPT_FUNCTION("is_loaded_screen", hge_is_loaded_screen),
    HGE_SCRIPT_FUNCTION("get_current_screen_id", hge_get_current_screen_id),
    HGE_SCRIPT_FUNCTION("get_screen_data_by_id", hge_get_screen_data_by_id),
    HGE_SCRIPT_FUNCTION("fade", hge_fade_to_screen),
    HGE_SCRIPT_FUNCTION("set_screen_by_id", hge_set_screen_by_id),
    HGE_SCRIPT_FUNCTION("leave_current_screen", hge_leave_current_screen),
    HGE_SCRIPT_FUNCTION("delete_screen_by_id", hge_delete_screen_by_id),
    HGE_SCRIPT_FUNCTION("push_prev_screen_id", hge_push_prev_screen_id),
    HGE_SCRIPT_FUNCTION("get_prev_screen_id", hge_get_prev_screen_id),
    HGE_SCRIPT_FUNCTION("pop_prev_screen_id", hge_pop_prev_screen_id),
    HGE_SCRIPT_FUNCTION("sync_screen", hge_sync_screen),
    HGE_SCRIPT_FUNCTION("delete_current_episode_screens",
                        hge_delete_current_episode_screens),
    HGE_SCRIPT_FUNCTION("switch_to_next_episode_screens",
                        hge_switch_to_next_episode_screens),
    HGE_SCRIPT_FUNCTION("close_window", hge_close_window),
    HGE_SCRIPT_FUNCTION("block_gui", hge_block_gui),
    HGE_SCRIPT_FUNCTION("save_gui", hge_save_gui),
    HGE_SCRIPT_FUNCTION("screen_complex_anim_play",
                        hge_screen_complex_anim_play),
    HGE_SCRIPT_FUNCTION("is_complex_animation_playing",
                        hge_is_complex_animation_playing),
    HGE_SCRIPT_FUNCTION("set_screen_back", hge_set_screen_back),
    HGE_SCRIPT_FUNCTION("set_screen_inter_index", hge_set_screen_inter_index),
    HGE_SCRIPT_FUNCTION("screen_call_on_user_click",
                        hge_screen_call_on_user_click),
    HGE_SCRIPT_FUNCTION("disable_music_fade_out", hge_disable_music_fade_out),
    HGE_SCRIPT_FUNCTION("screenshot", hge_screenshot),
    HGE_SCRIPT_FUNCTION("dialog_get_state", hge_dialog_get_state),
    HGE_SCRIPT_FUNCTION("is_any_dialog_on_screen", hge_is_any_dialog_on_screen),
    HGE_SCRIPT_FUNCTION("get_top_dialog_on_screen",
                        hge_get_top_dialog_on_screen),
    HGE_SCRIPT_FUNCTION("vibrate_dialog_on_screen",
                        hge_vibrate_dialog_on_screen),
    HGE_SCRIPT_FUNCTION("dialog_queue_add_filter", hge_dialog_queue_add_filter),
    HGE_SCRIPT_FUNCTION("dialog_queue_remove_filter",
                        hge_dialog_queue_remove_filter),
    HGE_SCRIPT_FUNCTION("dialog_queue_state", hge_dialog_queue_state),
    HGE_SCRIPT_FUNCTION("debug_print_visible_dialogs",
                        hge_debug_print_visible_dialogs),
    {nullptr, nullptr}};
