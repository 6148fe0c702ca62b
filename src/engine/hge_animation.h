// A sprite whose texture rectangle steps through frames laid side by side
// in the texture (continuing on the following rows), played forward or in
// reverse, once, looped or ping-pong.
#pragma once

#include "engine/hge_sprite.h"

// Play-mode bits.
enum : int {
  HGEANIM_FORWARD = 0,
  HGEANIM_REVERSE = 1,
  HGEANIM_NOPINGPONG = 0,
  HGEANIM_PINGPONG = 2,
  HGEANIM_NOLOOP = 0,
  HGEANIM_LOOP = 4,
};

class hgeAnimation : public hgeSprite {
 public:
  // (x, y, w, h) is frame 0's rectangle in the texture.
  hgeAnimation(HTEXTURE tex, int frames, float fps, float x, float y, float w,
               float h);
  hgeAnimation(const hgeAnimation&) = default;
  hgeAnimation& operator=(const hgeAnimation&) = default;
  ~hgeAnimation() override = default;

  void Play();
  void Stop() { playing_ = false; }
  void Resume() { playing_ = true; }
  void Update(float dt);
  void SetPlayMode(int mode);
  void ShowFrame(int frame);
  void SetSpeed(float fps) {
    seconds_per_frame_ = fps != 0.0f ? 1.0f / fps : 0.0f;
  }
  void SetFrames(int frames);
  void SetPlaying(bool playing) { playing_ = playing; }

  bool IsPlaying() const { return playing_; }
  int GetMode() const { return mode_; }
  float GetSpeed() const {
    return seconds_per_frame_ != 0.0f ? 1.0f / seconds_per_frame_ : 0.0f;
  }
  int GetFrame() const { return current_frame_; }
  int GetFrames() const { return frames_; }

 private:
  int original_width_ = 0;
  bool playing_ = false;
  float seconds_per_frame_ = 0.0f;
  float since_last_frame_ = -1.0f;
  int mode_ = HGEANIM_FORWARD | HGEANIM_LOOP;
  int delta_ = 1;
  int frames_ = 1;
  int current_frame_ = 0;
};
