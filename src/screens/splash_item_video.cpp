#include "screens/splash_item_video.h"

#include "platform/hge.h"

SplashItemVideo::SplashItemVideo(HGE* hge, const std::string& video_path,
                                 const std::string& audio_path, bool, bool)
    : hge_(hge), video_path_(video_path), audio_path_(audio_path) {}

bool SplashItemVideo::Update(float) {
  // SEAM (video control): the video plays over the screen, mirrored as
  // asked, with its sound track as a stream; until videos play the item
  // says so in the log and ends at once.
  hge_->System_Log("WARNING: splash video is not played (no video support): %s",
                   video_path_.c_str());
  return true;
}

void SplashItemVideo::Render() {}
