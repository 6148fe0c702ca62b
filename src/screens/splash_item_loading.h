// The loading item: creates the resource manager, then loads the sixteen
// static resource groups one per frame while it shows a picture, a progress
// bar that grows in sixteenths and a label.
#pragma once

#include <memory>
#include <string>

#include "engine/hge_font.h"
#include "engine/hge_rect.h"
#include "engine/hge_sprite.h"
#include "engine/hge_vector.h"
#include "platform/hge.h"
#include "screens/isplash_item.h"

struct lua_State;

class SplashItemLoading : public ISplashItem {
 public:
  static constexpr int kStaticGroups = 16;

  struct Settings {
    std::string image_path;
    hgeRect image_rect{0, 0, 128, 128};
    hgeVector image_position{0, 0};
    std::string font_path = "assets/system/font/font_normal.fnt";
    hgeVector text_position{0, 0};
    std::string text_label = "Please wait. Loading...";
    int text_mode = 2;
    float font_scale = 1.0f;
    uint32_t font_color = 0xFFFFFFFF;
    std::string progress_image;
    hgeRect progress_image_rect{326, 633, 735, 679};
    std::string music;
  };

  // Textures that cannot be loaded are fatal: "cat't load texture for
  // loading screen." + path.
  SplashItemLoading(HGE* hge, const Settings& settings);
  ~SplashItemLoading() override;
  SplashItemLoading(const SplashItemLoading&) = delete;
  SplashItemLoading& operator=(const SplashItemLoading&) = delete;

  bool Update(float dt) override;
  void Render() override;

  // Static groups loaded so far.
  int GetLoadedGroups() const { return loaded_groups_; }
  // The right edge of the progress bar for k loaded groups.
  float ProgressRight(int groups) const;

 private:
  void StartMusic();
  HTEXTURE LoadTexture(const std::string& path);
  // Creates the controls of the script global "g_console_controls", when
  // it is a table, in the game window's console container (when there is
  // one).
  void LoadConsoleControls(lua_State* L);

  HGE* hge_;
  Settings settings_;
  HTEXTURE image_texture_ = 0;
  HTEXTURE progress_texture_ = 0;
  std::unique_ptr<hgeSprite> image_;
  std::unique_ptr<hgeFont> font_;
  HSTREAM music_ = 0;
  bool music_started_ = false;
  int steps_ = 0;
  int loaded_groups_ = 0;
};
