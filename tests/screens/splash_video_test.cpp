// The splash video item: plays the intro over the whole screen with its
// sound beside it, ends with the file or a click, and ends at once (with
// one log line) on a file it cannot play.
#include <gtest/gtest.h>

#include <string>

#include "controls/video.h"
#include "screens/splash_item_video.h"
#include "support/fake_hge.h"

namespace {

const std::string kClip =
    std::string(TEST_DATA_DIR) + "/video/clip_64x48_yuv420p.ogv";
const std::string kSound = std::string(TEST_DATA_DIR) + "/video/sound_only.ogg";
constexpr float kDt = 1.0f / 60.0f;

class SplashVideoHge : public FakeHge {
 public:
  using FakeHge::System_GetState;
  int System_GetState(hgeIntState state) override {
    if (state == HGE_SCREENWIDTH) return 1024;
    if (state == HGE_SCREENHEIGHT) return 768;
    if (state == HGE_STREAMVOLUME) return 60;
    return 0;
  }
  bool Input_KeyDown(int key) override { return key == HGEK_LBUTTON && click; }
  HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume) override {
    played.push_back({stream, loop, volume});
    return 77;
  }
  void Channel_Stop(HCHANNEL channel) override { stopped.push_back(channel); }

  struct Play {
    HSTREAM stream;
    bool loop;
    int volume;
  };
  bool click = false;
  std::vector<Play> played;
  std::vector<HCHANNEL> stopped;
};

// Updates until the item finishes; the number of updates, or -1.
int UpdatesUntilFinished(SplashItemVideo& item, int limit = 200) {
  for (int n = 1; n <= limit; ++n)
    if (item.Update(kDt)) return n;
  return -1;
}

TEST(SplashVideo, PlaysOverTheScreenWithItsSoundUntilTheFileEnds) {
  SplashVideoHge hge;
  SplashItemVideo item(&hge, kClip, kSound, true, false);
  EXPECT_TRUE(hge.played.empty());  // nothing starts before the first update
  EXPECT_FALSE(item.Update(kDt));
  ASSERT_EQ(1u, hge.played.size());
  EXPECT_FALSE(hge.played[0].loop);
  EXPECT_EQ(60, hge.played[0].volume);
  EXPECT_TRUE(item.GetVideo().IsPlaying());

  item.Render();
  ASSERT_EQ(1u, hge.quads.size());
  EXPECT_FLOAT_EQ(1024.0f, hge.quads[0].v[2].x);
  EXPECT_FLOAT_EQ(768.0f, hge.quads[0].v[2].y);
  EXPECT_FLOAT_EQ(1.0f, hge.quads[0].v[0].ty);  // invert_video_y

  // 8 frames at 25 per second end at 0.32 s: update 20.
  EXPECT_EQ(19, UpdatesUntilFinished(item));
  EXPECT_EQ((std::vector<HCHANNEL>{77}), hge.stopped);
  // The video's texture and the stream.
  EXPECT_EQ(1u, hge.freed_textures.size());
  EXPECT_EQ(1u, hge.freed_sounds.size());
}

TEST(SplashVideo, AClickSkipsTheRest) {
  SplashVideoHge hge;
  SplashItemVideo item(&hge, kClip, "", false, false);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(item.Update(kDt));
  hge.click = true;
  EXPECT_TRUE(item.Update(kDt));
  EXPECT_FALSE(item.GetVideo().IsPlaying());
  EXPECT_EQ("splash video skipped: " + kClip, hge.log.back());
  EXPECT_TRUE(hge.textures.empty());
  hge.quads.clear();
  item.Render();
  EXPECT_TRUE(hge.quads.empty());
}

TEST(SplashVideo, AFileItCannotPlayIsOneLogLineAndTheItemEnds) {
  SplashVideoHge hge;
  hge.throw_on_load = "none";  // the fake's default would refuse ""
  hge.AddFile("bad.ogv", std::string(3000, 'x'));
  for (const std::string file : {"missing.ogv", "", "bad.ogv"}) {
    SCOPED_TRACE(file);
    hge.log.clear();
    SplashItemVideo item(&hge, file, "", false, false);
    EXPECT_TRUE(item.Update(kDt));
    ASSERT_EQ(1u, hge.log.size());
    EXPECT_EQ(0u, hge.log[0].rfind("WARNING: video " + file + ": ", 0))
        << hge.log[0];
  }
  // A missing sound is one more line; the video plays all the same.
  hge.log.clear();
  SplashItemVideo item(&hge, kClip, "missing.ogg", false, false);
  EXPECT_FALSE(item.Update(kDt));
  EXPECT_EQ("WARNING: splash video: can't load the sound missing.ogg",
            hge.log[0]);
  EXPECT_TRUE(hge.played.empty());
}

}  // namespace
