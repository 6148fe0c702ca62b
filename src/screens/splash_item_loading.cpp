/*
 * Runs the loading step of the splash sequence. The first Update creates the resource manager if
 * there is none and loads the script's console controls. Each later Update precaches one more
 * static group until kStaticGroups are done. Render draws the picture, a progress bar cut and
 * stretched to the share loaded so far, and the label. This item owns its textures and frees them
 * in the destructor. Once the music starts, it is handed to the audio manager.
 */
#include "screens/splash_item_loading.h"

#include <lua.hpp>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "controls/control_factory.h"
#include "managers/audio_manager.h"
#include "managers/resourse_manager.h"
#include "script/lua_support.h"
#include "script/stack_guard.h"

namespace {

const char kStaticScript[] = "assets/data/res/static.res";
const char kDynamicScript[] = "assets/data/res/dynamic.res";

}  // namespace

SplashItemLoading::SplashItemLoading(HGE* hge, const Settings& settings)
    : hge_(hge), settings_(settings) {
  image_texture_ = LoadTexture(settings_.image_path);
  const hgeRect& r = settings_.image_rect;
  // The sprite takes image_rect as x, y, width, height; the default {0,0,128,128} gives a 128 by
  // 128 region at the texture origin.
  image_ = std::make_unique<hgeSprite>(image_texture_, r.x1, r.y1, r.x2 - r.x1,
                                       r.y2 - r.y1);
  // The progress bar is optional: with no image its texture stays 0, and Render skips the bar.
  if (!settings_.progress_image.empty())
    progress_texture_ = LoadTexture(settings_.progress_image);
  font_ = std::make_unique<hgeFont>(settings_.font_path.c_str());
  font_->SetScale(settings_.font_scale);
  font_->SetColor(settings_.font_color);
}

SplashItemLoading::~SplashItemLoading() {
  if (image_texture_) hge_->Texture_Free(image_texture_);
  if (progress_texture_) hge_->Texture_Free(progress_texture_);
}

HTEXTURE SplashItemLoading::LoadTexture(const std::string& path) {
  HTEXTURE texture = hge_->Texture_Load(path.c_str());
  if (!texture) CRUSH("cat't load texture for loading screen." + path);
  return texture;
}

void SplashItemLoading::StartMusic() {
  music_started_ = true;
  music_ = hge_->Stream_Load(settings_.music.c_str());
  // A stream that fails to load leaves music_ at 0 and plays nothing; music_started_ is already
  // set, so there is no retry.
  if (!music_) return;
  HCHANNEL channel =
      hge_->Stream_Play(music_, true, hge_->System_GetState(HGE_STREAMVOLUME));
  // The audio manager owns the music from here on.
  g_audio_manager->SetMusic(music_, channel);
}

bool SplashItemLoading::Update(float) {
  if (!settings_.music.empty() && !music_started_) StartMusic();
  ++steps_;
  if (steps_ == 1) {
    if (!g_resource_manager) new ResourseManager(kStaticScript, kDynamicScript);
    if (g_lua_state) LoadConsoleControls(g_lua_state);
    // The first step only sets up, so it reports unfinished, and precaching begins on the next
    // frame.
    return false;
  }
  // Step 2 precaches group 1 and step 17 precaches group 16; at that point loaded_groups_ reaches
  // 16 and Update returns true.
  g_resource_manager->PrecacheStatic(steps_ - 1);
  loaded_groups_ = steps_ - 1;
  return loaded_groups_ >= kStaticGroups;
}

void SplashItemLoading::LoadConsoleControls(lua_State* L) {
  if (script::field_type(L, "g_console_controls", LUA_GLOBALSINDEX) !=
      LUA_TTABLE)
    return;
  // Without a game window (a tool or a test) there is no console to add to.
  hgeGUI* container = AGameWindow::ConsoleContainer();
  if (!container) {
    hge_->System_Log("console controls: no console window, left out");
    return;
  }
  try {
    // The guard restores the Lua stack whatever LoadControls leaves on it or throws.
    script::StackGuard guard(L);
    lua_getglobal(L, "g_console_controls");
    LoadControls(L, container, nullptr, "console", nullptr);
  } catch (const crush_exception& error) {
    CRUSH("can't load console controls, error:" + error.message());
  } catch (const std::exception& error) {
    CRUSH(std::string("can't load console controls, error:") + error.what());
  }
}

float SplashItemLoading::ProgressRight(int groups) const {
  const hgeRect& r = settings_.progress_image_rect;
  // Linear across the rect: with the default 326..735, 8 groups give 326 + 409 * 8 / 16 = 530.5.
  return r.x1 + (r.x2 - r.x1) * static_cast<float>(groups) / kStaticGroups;
}

void SplashItemLoading::Render() {
  image_->Draw(settings_.image_position.x, settings_.image_position.y);
  if (progress_texture_ && loaded_groups_ > 0) {
    // Clamped so the bar never grows past full.
    int k = std::min(loaded_groups_, kStaticGroups);
    float w =
        static_cast<float>(hge_->Texture_GetWidth(progress_texture_, true));
    float h =
        static_cast<float>(hge_->Texture_GetHeight(progress_texture_, true));
    // The source width is the same share of the texture, so only the loaded part of the image is
    // cut out and stretched over the matching part of the rect.
    hgeSprite bar(progress_texture_, 0.0f, 0.0f, w * k / kStaticGroups, h);
    const hgeRect& r = settings_.progress_image_rect;
    bar.DrawStretched(r.x1, r.y1, ProgressRight(k), r.y2);
  }
  font_->Print(settings_.text_position.x, settings_.text_position.y,
               settings_.text_mode, settings_.text_label.c_str());
}
