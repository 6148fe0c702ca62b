#include "controls/video.h"

#include "app/globals.h"
#include "engine/hge_sprite.h"
#include "script/lua_support.h"

namespace Controls {

Video::Video() : AControl("video"), video_(g_hge) {}

Video::~Video() { Stop(); }

void Video::LoadFromLuaTableSpecial(lua_State* L,
                                    const std::string& screen_name,
                                    AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  SetFlip(lua_get_bool(L, "flip_x", false), lua_get_bool(L, "flip_y", false));
  on_finish_ = lua_get_string(L, "on_finish", "");
  SetLooping(lua_get_bool(L, "loop", false));
}

std::string Video::ToStringSpecial() const {
  return "flip_x = " + std::to_string(flip_x_ ? 1 : 0) +
         "\nflip_y = " + std::to_string(flip_y_ ? 1 : 0) +
         "\non_finish = " + on_finish_;
}

void Video::SetFlip(bool flip_x, bool flip_y) {
  flip_x_ = flip_x;
  flip_y_ = flip_y;
  if (sprite_) sprite_->SetFlip(flip_x_, flip_y_, false);
}

void Video::SetLooping(bool looping) {
  looping_ = looping;
  video_.SetLooping(looping);
}

void Video::Play(const std::string& file_name) {
  Stop();
  file_name_ = file_name;
  texture_failed_ = false;
  // The reason is logged by the decoder; ending at the next update keeps a
  // script that plays again from its on_finish from recursing.
  if (!video_.Open(file_name)) {
    video_.Close();
    finish_pending_ = true;
    return;
  }
  video_.SetLooping(looping_);
  playing_ = true;
}

void Video::Stop() {
  finish_pending_ = false;
  if (!playing_) return;
  video_.Close();
  sprite_.reset();
  if (texture_ && g_hge) g_hge->Texture_Free(texture_);
  texture_ = 0;
  playing_ = false;
}

void Video::Update(float dt) {
  // Videos do without the common control update (no transforms, entities
  // or effects of their own).
  if (finish_pending_) {
    finish_pending_ = false;
    Finish();
    return;
  }
  if (!playing_) return;
  if (video_.Advance(dt)) ShowFrame();
  if (video_.IsFinished()) {
    Stop();
    Finish();
  }
}

void Video::Finish() {
  if (on_finish_.empty()) return;
  // Copies: the function may play another file or change the callback.
  const std::string function = on_finish_;
  const std::string name = GetName();
  call_va(function.c_str(), "ss", name.c_str(), "finish");
}

void Video::ShowFrame() {
  if (texture_failed_ || !g_hge) return;
  const int width = video_.Width();
  const int height = video_.Height();
  if (!texture_) {
    texture_ = g_hge->Texture_Create(width, height);
    if (!texture_) {
      // The video runs on (and ends on time) without a picture.
      texture_failed_ = true;
      g_hge->System_Log("WARNING: video %s: can't create a %dx%d texture",
                        file_name_.c_str(), width, height);
      return;
    }
    sprite_ = std::make_unique<hgeSprite>(texture_, 0.0f, 0.0f,
                                          static_cast<float>(width),
                                          static_cast<float>(height));
    sprite_->SetFlip(flip_x_, flip_y_, false);
  }
  // Rows of the texture may be longer than the picture's.
  const int stride = g_hge->Texture_GetWidth(texture_);
  uint32_t* pixels = g_hge->Texture_Lock(texture_, false, 0, 0, width, height);
  if (!pixels) return;
  video_.CopyFrame(pixels, stride);
  g_hge->Texture_Unlock(texture_);
}

void Video::Render() {
  if (!playing_ || !sprite_) return;
  sprite_->SetVertexColor(0xFFFFFFFFu);
  sprite_->DrawStretched(rect.x1, rect.y1, rect.x2, rect.y2);
}

}  // namespace Controls
