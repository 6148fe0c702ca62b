/*
 * Steps a sprite's texture rectangle through frames. ShowFrame maps a frame index to texture
 * coordinates and wraps onto later rows when a frame would pass the texture's right edge. Update
 * advances by whole frame times and turns or stops at the ends according to the mode bits.
 */
#include "engine/hge_animation.h"

#include "app/globals.h"

hgeAnimation::hgeAnimation(HTEXTURE tex, int frames, float fps, float x,
                           float y, float w, float h)
    : hgeSprite(tex, x, y, w, h), frames_(frames > 0 ? frames : 1) {
  // ShowFrame uses this width to find row wraps; it stays 0 when there is no texture.
  if (tex && g_hge) original_width_ = g_hge->Texture_GetWidth(tex, true);
  SetSpeed(fps);
}

void hgeAnimation::SetFrames(int frames) {
  frames_ = frames > 0 ? frames : 1;
  ShowFrame(current_frame_);
}

void hgeAnimation::SetPlayMode(int mode) {
  mode_ = mode;
  if (mode_ & HGEANIM_REVERSE) {
    delta_ = -1;
    ShowFrame(frames_ - 1);
  } else {
    delta_ = 1;
    ShowFrame(0);
  }
}

void hgeAnimation::Play() {
  playing_ = true;
  // -1 marks the first Update after Play, which starts timing without moving on a frame.
  since_last_frame_ = -1.0f;
  // Resets the direction and shows the first frame for the mode: frame 0 forward, the last frame
  // in reverse.
  SetPlayMode(mode_);
}

void hgeAnimation::ShowFrame(int frame) {
  // Keeps the index in range: frame -1 of 4 becomes 3, and frame 4 becomes 0.
  frame %= frames_;
  if (frame < 0) frame += frames_;
  current_frame_ = frame;

  const int w = static_cast<int>(width_);
  float fx = tx_ + width_ * static_cast<float>(frame);
  float fy = ty_;
  // Example with tx 0, width 64 and a texture 256 wide: 4 frames fit per row, so frame 5 has n = 5
  // - 4 = 1 and lands at x 64 on the next row down.
  if (fx > static_cast<float>(original_width_) - width_) {
    int per_row = w > 0 ? original_width_ / w : 0;
    // A frame wider than the texture falls back to the whole texture.
    if (per_row == 0) {
      SetWholeTextureCoords();
      return;
    }
    int n = frame - (original_width_ - static_cast<int>(tx_)) / w;
    fx = width_ * static_cast<float>(n % per_row);
    fy = ty_ + static_cast<float>(n / per_row + 1) * height_;
  }
  SetTextureCoords(fx, fy, width_, height_);
}

void hgeAnimation::Update(float dt) {
  if (!playing_) return;
  if (since_last_frame_ == -1.0f) {
    since_last_frame_ = 0.0f;
  } else {
    since_last_frame_ += dt;
  }
  // A zero frame time would never leave the loop.
  if (seconds_per_frame_ <= 0.0f) return;
  while (since_last_frame_ >= seconds_per_frame_) {
    since_last_frame_ -= seconds_per_frame_;
    // Modes without a case here, such as a plain forward loop, keep the direction, and ShowFrame's
    // modulo wraps frame 4 of 4 back to 0.
    if (current_frame_ + delta_ == frames_) {
      switch (mode_) {
        case HGEANIM_FORWARD | HGEANIM_NOLOOP:
        case HGEANIM_REVERSE | HGEANIM_PINGPONG:
          playing_ = false;
          break;
        case HGEANIM_FORWARD | HGEANIM_PINGPONG:
        case HGEANIM_FORWARD | HGEANIM_PINGPONG | HGEANIM_LOOP:
        case HGEANIM_REVERSE | HGEANIM_PINGPONG | HGEANIM_LOOP:
          delta_ = -delta_;
          break;
      }
    } else if (current_frame_ + delta_ < 0) {
      switch (mode_) {
        case HGEANIM_REVERSE | HGEANIM_NOLOOP:
        case HGEANIM_FORWARD | HGEANIM_PINGPONG:
          playing_ = false;
          break;
        case HGEANIM_REVERSE | HGEANIM_PINGPONG:
        case HGEANIM_FORWARD | HGEANIM_PINGPONG | HGEANIM_LOOP:
        case HGEANIM_REVERSE | HGEANIM_PINGPONG | HGEANIM_LOOP:
          delta_ = -delta_;
          break;
      }
    }
    if (playing_) ShowFrame(current_frame_ + delta_);
    // A stop ends the loop, leaving the final frame shown and any surplus time unused.
    if (!playing_) break;
  }
}
