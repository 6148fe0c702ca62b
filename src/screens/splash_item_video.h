// An intro video over the whole screen, with an optional sound track.
#pragma once

#include <string>

#include "screens/isplash_item.h"

class HGE;

class SplashItemVideo : public ISplashItem {
 public:
  SplashItemVideo(HGE* hge, const std::string& video_path,
                  const std::string& audio_path, bool invert_y, bool invert_x);
  bool Update(float dt) override;
  void Render() override;

 private:
  HGE* hge_;
  std::string video_path_;
  std::string audio_path_;
};
