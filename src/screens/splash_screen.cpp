/*
 * Plays a queue of splash items (pictures, videos, loading) read from a script table, one at a
 * time, then builds the main screen and fades to the first screen. Start installs the control
 * lookup and builds the screen. It reads the screen from the table, or builds it without items
 * when the file or table is not configured. It then registers the screen and makes it current.
 * ReadItems turns each table element into an item by its kind. Update drives the front item and
 * pops it on the frame after it reports done.
 */
#include "screens/splash_screen.h"

#include <lua.hpp>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "managers/cursor_manager.h"
#include "platform/hge.h"
#include "screens/main_screen.h"
#include "screens/splash_item_loading.h"
#include "screens/splash_item_picture.h"
#include "screens/splash_item_video.h"
#include "script/lua_support.h"

namespace {

bool configured(const std::string& file, const std::string& table) {
  return !file.empty() && !table.empty();
}

}  // namespace

SplashScreen::SplashScreen(HGE* hge, const std::string& script_file,
                           const std::string& table_name,
                           const std::string& first_screen_id)
    : AScreen(hge, script_file, table_name), first_screen_id_(first_screen_id) {
  lua_State* L = g_lua_state;
  // The guard pops the table pushed here once all items are read.
  script::StackGuard guard(L);
  lua_getglobal(L, table_name.c_str());
  ReadItems(L);
}

std::shared_ptr<SplashScreen> SplashScreen::Start(
    HGE* hge, const std::string& script_file, const std::string& table_name,
    const std::string& first_screen_id) {
  // Installed before any screen is built.
  AScreen::InstallControlLookup();
  std::shared_ptr<SplashScreen> screen;
  if (configured(script_file, table_name)) {
    screen = std::make_shared<SplashScreen>(hge, script_file, table_name,
                                            first_screen_id);
  } else {
    hge->System_Log("WARNING: splash screen not set in config.ini");
    // Without a script this screen has no items, so its first Update goes straight to the main
    // screen.
    screen.reset(new SplashScreen(hge, table_name, first_screen_id));
  }
  AGameWindow::AddScreen(screen);
  AGameWindow::SetScreenById(table_name);
  return screen;
}

SplashScreen::SplashScreen(HGE* hge, const std::string& id,
                           const std::string& first_screen_id)
    : AScreen(hge, id), first_screen_id_(first_screen_id) {}

void SplashScreen::ReadItems(lua_State* L) {
  if (!lua_istable(L, -1)) CRUSH(GetId() + " - is not a valid splash table");
  // lua_objlen gives the array length; elements that are not tables are skipped without an error.
  int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    // Each element is pushed and popped within its own iteration, so inside ReadItem index -1 is
    // always that element.
    script::StackGuard element(L);
    lua_rawgeti(L, -1, i);
    if (lua_istable(L, -1)) ReadItem(L);
  }
}

void SplashScreen::ReadItem(lua_State* L) {
  std::string kind = lua_get_string(L, "kind", "");
  if (kind == "image") {
    // A missing back field has its own fatal message; any other type that is neither string nor
    // number goes to fail_nil_value.
    const int back = script::field_type(L, "back");
    if (back == LUA_TNIL)
      CRUSH("invalid component in splash screen lua table. in 'back' field");
    if (back != LUA_TSTRING && back != LUA_TNUMBER)
      script::fail_nil_value("SplashScreen::SplashScreen");
    // wait, fadein and fadeout each default to 1 when absent.
    items_.push_back(std::make_shared<SplashItemPicture>(
        hge_, lua_get_string(L, "back", ""), lua_get_float(L, "wait", 1.0f),
        lua_get_float(L, "fadein", 1.0f), lua_get_float(L, "fadeout", 1.0f)));
  } else if (kind == "video") {
    items_.push_back(std::make_shared<SplashItemVideo>(
        hge_, lua_get_string(L, "video_path", ""),
        lua_get_string(L, "audio_path", ""),
        lua_get_bool(L, "invert_video_y", false),
        lua_get_bool(L, "invert_video_x", false)));
  } else if (kind == "loading") {
    SplashItemLoading::Settings s;
    s.image_path = lua_get_string(L, "image_path", "");
    // Each setting falls back to its Settings default when the field is missing, so a loading item
    // names only what it changes.
    s.image_rect = lua_get_rect(L, "image_rect", s.image_rect);
    s.image_position = lua_get_vector(L, "image_position", s.image_position);
    s.font_path = lua_get_string(L, "font_path", s.font_path);
    s.text_position = lua_get_vector(L, "text_position", s.text_position);
    s.text_label = lua_get_string(L, "text_label", s.text_label);
    s.text_mode = lua_get_int(L, "text_mode", s.text_mode);
    s.font_scale = lua_get_float(L, "font_scale", s.font_scale);
    {
      script::StackGuard guard(L);
      lua_getfield(L, -1, "font_color");
      // lua_isstring also accepts numbers, which arrive here as their text form.
      if (lua_isstring(L, -1))
        s.font_color = script::parse_color_text(lua_tostring(L, -1));
    }
    s.progress_image = lua_get_string(L, "progress_image", "");
    s.progress_image_rect =
        lua_get_rect(L, "progress_image_rect", s.progress_image_rect);
    s.music = lua_get_string(L, "music", "");
    items_.push_back(std::make_shared<SplashItemLoading>(hge_, s));
  } else {
    // Any other kind is fatal.
    CRUSH("incorrect kind of splash: " + kind);
  }
}

bool SplashScreen::OnControlClick(int) { return false; }

ISplashItem* SplashScreen::GetFrontItem() const {
  return items_.empty() ? nullptr : items_.front().get();
}

bool SplashScreen::Update(float dt) {
  // Popping waits for the next Update, so a finished item gets no more updates but is still
  // rendered for one more frame.
  if (front_finished_ && !items_.empty()) {
    items_.pop_front();
    front_finished_ = false;
  }
  if (!items_.empty()) {
    front_finished_ = items_.front()->Update(dt);
    return false;
  }
  // Once the queue is empty, the main screen is built from kMainScreenScript and registered, the
  // window fades to first_screen_id_, and the cursor is shown.
  auto main_screen =
      std::make_shared<MainScreen>(hge_, kMainScreenScript, kMainScreenId);
  AGameWindow::AddScreen(main_screen);
  AGameWindow::FadeToScreen(first_screen_id_, true, "");
  g_cursor_manager->SetHidden(false, false);
  // Update returns false on every path; the end of the splash shows in the fade, not in the return
  // value.
  return false;
}

void SplashScreen::Render() {
  if (!items_.empty()) items_.front()->Render();
}
