// An intro video over the whole screen, with an optional sound track played
// beside it as a stream. A left click skips the rest of it.
#pragma once

#include <memory>
#include <string>

#include "platform/hge.h"
#include "screens/isplash_item.h"

namespace Controls {
class Video;
}

class SplashItemVideo : public ISplashItem {
 public:
  SplashItemVideo(HGE* hge, const std::string& video_path,
                  const std::string& audio_path, bool invert_y, bool invert_x);
  ~SplashItemVideo() override;
  SplashItemVideo(const SplashItemVideo&) = delete;
  SplashItemVideo& operator=(const SplashItemVideo&) = delete;

  // The first call starts the video and its sound; a file that cannot be
  // played is one log line and the item finishes.
  bool Update(float dt) override;
  void Render() override;

  const Controls::Video& GetVideo() const { return *video_; }

 private:
  void Start();
  void StopSound();

  HGE* hge_;
  std::string video_path_;
  std::string audio_path_;
  std::shared_ptr<Controls::Video> video_;
  bool started_ = false;
  HSTREAM stream_ = 0;
  HCHANNEL channel_ = 0;
};
