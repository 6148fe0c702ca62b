/*
 * Plays one video as a splash item. The first Update starts the video and an optional separate
 * sound stream. Later Updates advance the video and let a left click stop it. The item finishes
 * once the video is no longer playing, and its sound is then freed.
 */
#include "screens/splash_item_video.h"

#include "controls/video.h"

SplashItemVideo::SplashItemVideo(HGE* hge, const std::string& video_path,
                                 const std::string& audio_path, bool invert_y,
                                 bool invert_x)
    : hge_(hge),
      video_path_(video_path),
      audio_path_(audio_path),
      video_(std::make_shared<Controls::Video>()) {
  video_->SetName("splash_video");
  // The control covers the screen at the size it has when this item is constructed.
  video_->SetRect(hgeRect(
      0.0f, 0.0f, static_cast<float>(hge_->System_GetState(HGE_SCREENWIDTH)),
      static_cast<float>(hge_->System_GetState(HGE_SCREENHEIGHT))));
  video_->SetFlip(invert_x, invert_y);
}

SplashItemVideo::~SplashItemVideo() {
  video_->Stop();
  StopSound();
}

void SplashItemVideo::Start() {
  started_ = true;
  if (!audio_path_.empty()) {
    stream_ = hge_->Stream_Load(audio_path_.c_str());
    // A sound that cannot be loaded only logs a warning; the video still plays without it.
    if (stream_)
      channel_ = hge_->Stream_Play(stream_, false,
                                   hge_->System_GetState(HGE_STREAMVOLUME));
    else
      hge_->System_Log("WARNING: splash video: can't load the sound %s",
                       audio_path_.c_str());
  }
  video_->Play(video_path_);
  if (video_->IsPlaying())
    hge_->System_Log("splash video started: %s", video_path_.c_str());
}

void SplashItemVideo::StopSound() {
  // Both handles are zeroed, so the destructor's call after Update has already stopped the sound
  // does nothing.
  if (channel_) hge_->Channel_Stop(channel_);
  channel_ = 0;
  if (stream_) hge_->Stream_Free(stream_);
  stream_ = 0;
}

bool SplashItemVideo::Update(float dt) {
  if (!started_) Start();
  if (video_->IsPlaying() && hge_->Input_KeyDown(HGEK_LBUTTON)) {
    hge_->System_Log("splash video skipped: %s", video_path_.c_str());
    video_->Stop();
  }
  video_->Update(dt);
  // This check comes right after the first Update's start, so a video that failed to play ends the
  // item on that same frame.
  if (video_->IsPlaying()) return false;
  StopSound();
  return true;
}

void SplashItemVideo::Render() { video_->Render(); }
