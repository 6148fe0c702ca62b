// Video controls: loading, frames in step with the updates' game time, the
// texture they fill, flips, looping, the finish callback, the script
// functions and files that cannot be played.
#include "controls/video.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/script_fixture.h"
#include "video/theora_video.h"
#include "widget_fixture.h"

namespace {

using Controls::Video;

// 8 frames of 64 x 48 at 25 frames per second.
const std::string kClip =
    std::string(TEST_DATA_DIR) + "/video/clip_64x48_yuv420p.ogv";
constexpr float kSixtyHz = 1.0f / 60.0f;

class VideoTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Run("function replay(id, what) record(id, what) "
        "  hge.video_play(id, '" +
        kClip + "') end");
  }
  std::shared_ptr<Video> Projector(const std::string& extra = "") {
    return Load<Video>(
        "{id = 'projector', kind = 'video', rect = {100, 50, 228, 146},"
        " on_finish = 'record'" +
        extra + "}");
  }
  // The picture in the control's texture.
  std::vector<uint32_t> TexturePixels(const Video& video) {
    const FakeHge::Texture* t = hge.TextureOf(video.GetTexture());
    return t ? t->pixels : std::vector<uint32_t>();
  }
  // Frame `index` of the clip as the decoder gives it.
  static std::vector<uint32_t> DecodedFrame(int index) {
    FakeHge disk;
    TheoraVideo decoder(&disk);
    EXPECT_TRUE(decoder.Open(kClip));
    std::vector<uint32_t> pixels(64 * 48);
    for (int i = 0; i <= index; ++i) decoder.Advance(i == 0 ? 0.0 : 0.04);
    decoder.CopyFrame(pixels.data(), 64);
    return pixels;
  }
};

TEST_F(VideoTest, LoadsItsKeysAndDescribesThem) {
  auto video = Projector(", flip_x = true, loop = true");
  EXPECT_FALSE(video->bEnabled);
  EXPECT_TRUE(video->bStatic);
  EXPECT_FALSE(video->IsPlaying());
  EXPECT_TRUE(video->IsLooping());
  EXPECT_EQ("record", video->GetOnFinish());
  const std::string text = video->ToString();
  EXPECT_NE(std::string::npos,
            text.find("flip_x = 1\nflip_y = 0\non_finish = record"))
      << text;
}

// 25 frames per second at 60 updates per second: frame k shows once the
// game time reaches k / 25 (update n brings it to n / 60), so a new picture
// comes every second or third update, and the end comes once the ninth
// frame would be due (0.32 s).
TEST_F(VideoTest, FramesFollowTheGameTimeAndTheEndCallsOnFinishOnce) {
  auto video = Projector();
  video->Play(kClip);
  ASSERT_TRUE(video->IsPlaying());
  EXPECT_EQ(0u, video->GetTexture());  // created at the first frame
  std::vector<int> new_frame_updates;
  int64_t shown = -1;
  int update = 0;
  while (video->IsPlaying() && update < 100) {
    video->Update(kSixtyHz);
    ++update;
    if (video->IsPlaying() && video->GetFrameIndex() != shown) {
      shown = video->GetFrameIndex();
      new_frame_updates.push_back(update);
      EXPECT_EQ(static_cast<int64_t>(update * 25 / 60), shown);
    }
  }
  EXPECT_EQ((std::vector<int>{1, 3, 5, 8, 10, 12, 15, 17}), new_frame_updates);
  EXPECT_EQ(20, update);  // 19/60 < 0.32 <= 20/60
  EXPECT_EQ((std::vector<std::string>{"projector,finish"}), Calls());
  EXPECT_EQ(0u, video->GetTexture());
  EXPECT_TRUE(hge.textures.empty());  // the texture was freed
  video->Update(kSixtyHz);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(VideoTest, TextureHoldsTheCurrentFrameDrawnStretchedAndFlipped) {
  auto video = Projector(", flip_y = true");
  video->Play(kClip);
  video->Update(0.0f);
  ASSERT_NE(0u, video->GetTexture());
  EXPECT_EQ(DecodedFrame(0), TexturePixels(*video));
  video->Update(0.04f);
  EXPECT_EQ(DecodedFrame(1), TexturePixels(*video));

  video->color = 0x40FF0000;  // drawn without tint all the same
  video->Render();
  ASSERT_EQ(1u, hge.quads.size());
  const hgeQuad& quad = hge.quads[0];
  EXPECT_FLOAT_EQ(100.0f, quad.v[0].x);
  EXPECT_FLOAT_EQ(50.0f, quad.v[0].y);
  EXPECT_FLOAT_EQ(328.0f, quad.v[2].x);
  EXPECT_FLOAT_EQ(196.0f, quad.v[2].y);
  EXPECT_EQ(0xFFFFFFFFu, quad.v[0].col);
  EXPECT_FLOAT_EQ(1.0f, quad.v[0].ty);  // mirrored vertically
  EXPECT_FLOAT_EQ(0.0f, quad.v[2].ty);
  EXPECT_FLOAT_EQ(0.0f, quad.v[0].tx);

  video->Stop();
  hge.quads.clear();
  video->Render();
  EXPECT_TRUE(hge.quads.empty());
  EXPECT_TRUE(Calls().empty());  // stopping is no end of the file
}

TEST_F(VideoTest, LoopingRunsOnWithoutOnFinish) {
  auto video = Projector(", loop = true");
  video->Play(kClip);
  for (int i = 0; i < 60; ++i) video->Update(kSixtyHz);  // 1 s: three passes
  EXPECT_TRUE(video->IsPlaying());
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(1, video->GetFrameIndex());  // frame 25 of 3 x 8 + 1
}

TEST_F(VideoTest, ScriptFunctionsPlayRestartAndStop) {
  auto video = Projector();
  Run("hge.video_stop('projector')");  // stopped: nothing changes
  EXPECT_FALSE(video->IsPlaying());
  Run("hge.video_play('projector', '" + kClip + "')");
  EXPECT_TRUE(video->IsPlaying());
  EXPECT_EQ(kClip, video->GetFileName());
  for (int i = 0; i < 10; ++i) video->Update(kSixtyHz);
  EXPECT_EQ(4, video->GetFrameIndex());
  Run("hge.video_play('projector', '" + kClip + "')");  // from the start
  EXPECT_EQ(-1, video->GetFrameIndex());
  video->Update(0.0f);
  EXPECT_EQ(0, video->GetFrameIndex());
  Run("hge.video_stop('projector')");
  EXPECT_FALSE(video->IsPlaying());
  EXPECT_TRUE(Calls().empty());

  // A wrong id is a script error.
  EXPECT_NE(0, luaL_dostring(L, "hge.video_play('nobody', 'x.ogv')"));
  lua_settop(L, 0);
}

TEST_F(VideoTest, OnFinishMayPlayAgain) {
  auto video = Projector(", on_finish = 'replay'");
  video->Play(kClip);
  for (int i = 0; i < 20; ++i) video->Update(kSixtyHz);
  EXPECT_TRUE(video->IsPlaying());
  EXPECT_EQ((std::vector<std::string>{"projector,finish"}), Calls());
  EXPECT_EQ(-1, video->GetFrameIndex());
  video->Update(kSixtyHz);
  EXPECT_EQ(0, video->GetFrameIndex());
}

// A file that cannot be played is one log line; the video ends at the next
// update as if the file had ended, and never draws.
TEST_F(VideoTest, FilesThatCannotBePlayedEndAtTheNextUpdate) {
  hge.throw_on_load = "none";  // the fake's default would refuse ""
  std::string garbage(5000, '\x5a');
  hge.AddFile("garbage.ogv", garbage);
  const std::string clip = [] {
    std::ifstream in(kClip, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  hge.AddFile("cut.ogv", clip.substr(0, 3000));
  struct Case {
    std::string file;
    const char* reason;
  };
  const std::string data = std::string(TEST_DATA_DIR) + "/video/";
  for (const Case& c : {
           Case{"missing.ogv", "cannot open ogg-file"},
           Case{"", "cannot open ogg-file"},
           Case{"garbage.ogv", "eof searched, terminate..."},
           Case{"cut.ogv", "eof searched, terminate..."},
           Case{data + "sound_only.ogg", "eof searched. terminate..."},
           Case{data + "huge_frame.ogv", "is larger than 4096x4096"},
           Case{data + "zero_picture.ogv", "video picture size is zero"},
           Case{data + "no_frames.ogv", nullptr},
       }) {
    SCOPED_TRACE(c.file);
    auto video = Projector();
    hge.log.clear();
    video->Play(c.file);
    if (c.reason) {
      ASSERT_EQ(1u, hge.log.size());
      EXPECT_NE(std::string::npos, hge.log[0].find(c.reason)) << hge.log[0];
      EXPECT_FALSE(video->IsPlaying());
    }
    EXPECT_TRUE(Calls().empty());
    for (int i = 0; i < 5; ++i) video->Update(kSixtyHz);
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ((std::vector<std::string>{"projector,finish"}), Calls());
    hge.quads.clear();
    video->Render();
    EXPECT_TRUE(hge.quads.empty());
  }
  // A stop before that update drops the pending end.
  auto video = Projector();
  video->Play("missing.ogv");
  video->Stop();
  video->Update(kSixtyHz);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(VideoTest, FramesThatCannotBeWrittenAreSkippedAndTheEndComesOnTime) {
  auto video = Projector();
  hge.fail_lock = true;
  video->Play(kClip);
  video->Update(kSixtyHz);
  EXPECT_NE(0u, video->GetTexture());
  for (int i = 0; i < 18; ++i) video->Update(kSixtyHz);
  EXPECT_TRUE(Calls().empty());
  video->Update(kSixtyHz);
  EXPECT_EQ((std::vector<std::string>{"projector,finish"}), Calls());
}

}  // namespace
