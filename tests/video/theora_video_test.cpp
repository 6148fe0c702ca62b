#include "video/theora_video.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "video/video_test_support.h"

namespace {

// Mean and largest absolute difference per channel of two pictures.
struct Difference {
  double mean = 0.0;
  int largest = 0;
};

Difference Compare(const ArgbPicture& a, const ArgbPicture& b) {
  Difference d;
  long total = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int diff = std::abs(static_cast<int>(a.pixels[i] >> shift & 0xFF) -
                                static_cast<int>(b.pixels[i] >> shift & 0xFF));
      total += diff;
      d.largest = std::max(d.largest, diff);
    }
  }
  d.mean = static_cast<double>(total) / (a.pixels.size() * 3);
  return d;
}

// Raw RGB frames a clip was encoded from, and where its picture lies in
// them.
struct Source {
  const char* raw;
  int width, height;
  int x, y, w, h;
};

struct ClipCase {
  const char* file;
  TheoraVideo::ChromaFormat format;
  Source source;
};

TEST(TheoraVideoDecode, FramesMatchTheirSourcesInEveryPixelFormat) {
  using F = TheoraVideo::ChromaFormat;
  const Source whole{"frames_64x48.rgb", 64, 48, 0, 0, 64, 48};
  // 48 x 32 coded frames showing only a 33 x 17 picture at (5, 7).
  const Source cut{"frames_48x32.rgb", 48, 32, 5, 7, 33, 17};
  const std::vector<ClipCase> cases = {
      {"clip_64x48_yuv420p.ogv", F::k420, whole},
      {"clip_64x48_yuv422p.ogv", F::k422, whole},
      {"clip_64x48_yuv444p.ogv", F::k444, whole},
      {"clip_33x17_yuv420p.ogv", F::k420, cut},
      {"clip_33x17_yuv422p.ogv", F::k422, cut},
      {"clip_33x17_yuv444p.ogv", F::k444, cut},
      {"clip_with_sound.ogv", F::k420, whole},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.file);
    FakeHge hge;
    TheoraVideo video(&hge);
    ASSERT_TRUE(video.Open(VideoData(c.file))) << video.Error();
    const Source& src = c.source;
    EXPECT_EQ(video.Width(), src.w);
    EXPECT_EQ(video.Height(), src.h);
    EXPECT_EQ(video.GetChromaFormat(), c.format);
    EXPECT_DOUBLE_EQ(video.FrameRate(), 25.0);
    const std::vector<ArgbPicture> frames = DecodeAll(video);
    EXPECT_TRUE(video.IsFinished());
    EXPECT_FALSE(video.HasFailed()) << video.Error();
    EXPECT_TRUE(hge.log.empty());
    ASSERT_EQ(frames.size(), 8u);

    const std::string raw = ReadBytes(VideoData(src.raw));
    const auto source_frame = [&](int index, int dx, int dy) {
      return SourceFrame(raw, src.width, src.height, index, src.x + dx,
                         src.y + dy, src.w, src.h);
    };
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE("frame " + std::to_string(k));
      const Difference d = Compare(frames[k], source_frame(k, 0, 0));
      // Lossy coding and chroma subsampling: within 3 levels per channel
      // on average (the clips reach 1.2 to 2.3) and 24 at most (16).
      EXPECT_LE(d.mean, 3.0);
      EXPECT_LE(d.largest, 24);
      // The tolerance still tells the other frames and pictures moved by one
      // pixel apart (those differ by 10 and more).
      for (int other = 0; other < 8; ++other) {
        if (other == k) continue;
        EXPECT_GT(Compare(frames[k], source_frame(other, 0, 0)).mean, 3.0)
            << "frame " << k << " looks like " << other;
      }
      if (src.x > 0 && src.y > 0) {
        const int moves[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& m : moves) {
          EXPECT_GT(Compare(frames[k], source_frame(k, m[0], m[1])).mean, 3.0)
              << "moved by " << m[0] << ", " << m[1];
        }
      }
    }
  }
}

constexpr char kClip[] = "clip_64x48_yuv420p.ogv";  // 8 frames at 25 fps

TEST(TheoraVideoTiming, FrameShownAtEachGameTimeAtSixtyUpdatesPerSecond) {
  FakeHge hge;
  TheoraVideo video(&hge);
  ASSERT_TRUE(video.Open(VideoData(kClip)));
  EXPECT_EQ(video.FrameIndex(), -1);
  EXPECT_FALSE(video.HasFrame());
  // Frame k is due at k * 0.04 s: update n (at n / 60 s) shows frame
  // floor(n * 25 / 60). Updates 12 and 17 land exactly on or just past a
  // frame time after summing sixtieths.
  const int shown[] = {0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 7};
  int previous = -1;
  for (int n = 1; n <= 19; ++n) {
    SCOPED_TRACE("update " + std::to_string(n));
    const bool changed = video.Advance(1.0 / 60.0);
    EXPECT_EQ(video.FrameIndex(), shown[n - 1]);
    EXPECT_EQ(changed, shown[n - 1] != previous);
    EXPECT_TRUE(video.IsPlaying());
    previous = shown[n - 1];
  }
  // At 20 / 60 s frame 8 would be due: the clip has ended, once.
  EXPECT_FALSE(video.Advance(1.0 / 60.0));
  EXPECT_TRUE(video.IsFinished());
  EXPECT_FALSE(video.IsPlaying());
  EXPECT_FALSE(video.HasFailed());
  EXPECT_FALSE(video.Advance(1.0 / 60.0));
  // The last picture stays available.
  EXPECT_TRUE(video.HasFrame());
  EXPECT_EQ(video.FrameIndex(), 7);
  EXPECT_TRUE(hge.log.empty());
}

TEST(TheoraVideoTiming, LateVideoDecodesAtMostTwoFramesPerCall) {
  FakeHge hge;
  TheoraVideo video(&hge);
  ASSERT_TRUE(video.Open(VideoData(kClip)));
  // A one-second hitch: every frame is due, and the end.
  EXPECT_TRUE(video.Advance(1.0));
  EXPECT_EQ(video.FrameIndex(), 1);
  for (int expected : {3, 5, 7}) {
    EXPECT_TRUE(video.Advance(0.0));
    EXPECT_EQ(video.FrameIndex(), expected);
  }
  EXPECT_FALSE(video.IsFinished());
  EXPECT_FALSE(video.Advance(0.0));
  EXPECT_TRUE(video.IsFinished());
}

TEST(TheoraVideoTiming, NegativeOrInvalidDeltasDoNotMoveTheClock) {
  FakeHge hge;
  TheoraVideo video(&hge);
  ASSERT_TRUE(video.Open(VideoData(kClip)));
  video.Advance(0.05);
  EXPECT_EQ(video.FrameIndex(), 1);
  video.Advance(-10.0);
  video.Advance(std::nan(""));
  EXPECT_DOUBLE_EQ(video.Clock(), 0.05);
  EXPECT_EQ(video.FrameIndex(), 1);
}

TEST(TheoraVideoLoop, LoopingRestartsSeamlesslyWithTheSamePictures) {
  FakeHge hge;
  TheoraVideo video(&hge);
  ASSERT_TRUE(video.Open(VideoData(kClip)));
  video.SetLooping(true);
  std::vector<ArgbPicture> first;
  for (int k = 0; k < 8; ++k) {
    ASSERT_TRUE(video.Advance(k == 0 ? 0.0 : 0.04));
    first.push_back(CurrentPicture(video));
  }
  // Two more passes: the frames come again in order, the clock runs on.
  for (int pass = 1; pass <= 2; ++pass) {
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE("pass " + std::to_string(pass) + " frame " +
                   std::to_string(k));
      ASSERT_TRUE(video.Advance(0.04));
      EXPECT_EQ(video.FrameIndex(), k);
      EXPECT_EQ(video.LoopCount(), pass);
      EXPECT_EQ(CurrentPicture(video).pixels, first[k].pixels);
    }
  }
  EXPECT_FALSE(video.IsFinished());
  // Time past the end carries into the next pass: 0.05 s after frame 7
  // (shown from 0.28 s) is 0.01 s into the next pass.
  EXPECT_NEAR(video.Clock(), 0.28, 1e-9);
  EXPECT_TRUE(video.Advance(0.05));
  EXPECT_EQ(video.LoopCount(), 3);
  EXPECT_EQ(video.FrameIndex(), 0);
  EXPECT_NEAR(video.Clock(), 0.01, 1e-9);
  EXPECT_TRUE(hge.log.empty());
}

TEST(TheoraVideoLoop, RewindAfterTheEndPlaysFromTheFirstFrame) {
  FakeHge hge;
  TheoraVideo video(&hge);
  ASSERT_TRUE(video.Open(VideoData(kClip)));
  const std::vector<ArgbPicture> frames = DecodeAll(video);
  ASSERT_EQ(frames.size(), 8u);
  ASSERT_TRUE(video.IsFinished());
  ASSERT_TRUE(video.Rewind());
  EXPECT_TRUE(video.IsPlaying());
  EXPECT_FALSE(video.HasFrame());
  EXPECT_EQ(video.FrameIndex(), -1);
  EXPECT_TRUE(video.Advance(0.0));
  EXPECT_EQ(CurrentPicture(video).pixels, frames[0].pixels);
}

TEST(TheoraVideoLoop, AClipWithoutFramesEndsAtOnceEvenWhenLooping) {
  FakeHge hge;
  TheoraVideo video(&hge);
  ASSERT_TRUE(video.Open(VideoData("no_frames.ogv"))) << video.Error();
  video.SetLooping(true);
  EXPECT_FALSE(video.Advance(0.04));
  EXPECT_TRUE(video.IsFinished());
  EXPECT_FALSE(video.HasFailed());
  EXPECT_FALSE(video.HasFrame());
  uint32_t pixel = 0;
  EXPECT_FALSE(video.CopyFrame(&pixel, 64));
}

TEST(TheoraVideoCopy, RefusesADestinationNarrowerThanThePicture) {
  FakeHge hge;
  TheoraVideo video(&hge);
  ASSERT_TRUE(video.Open(VideoData(kClip)));
  ASSERT_TRUE(video.Advance(0.0));
  std::vector<uint32_t> pixels(64 * 48);
  EXPECT_FALSE(video.CopyFrame(pixels.data(), 63));
  EXPECT_FALSE(video.CopyFrame(nullptr, 64));
  EXPECT_TRUE(video.CopyFrame(pixels.data(), 64));
}

// Rewrites the Ogg pages of a file, letting `change` alter the body of page
// `index` (counted from 0) before its checksum is computed again.
template <typename Change>
std::string WithPageChanged(const std::string& file, int index, Change change) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
  std::copy(file.begin(), file.end(), buffer);
  ogg_sync_wrote(&sync, static_cast<long>(file.size()));
  std::string out;
  ogg_page page;
  for (int i = 0; ogg_sync_pageout(&sync, &page) > 0; ++i) {
    if (i == index) {
      change(page.body, page.body_len);
      ogg_page_checksum_set(&page);
    }
    out.append(reinterpret_cast<const char*>(page.header), page.header_len);
    out.append(reinterpret_cast<const char*>(page.body), page.body_len);
  }
  ogg_sync_clear(&sync);
  return out;
}

struct BadInput {
  const char* name;
  std::string bytes;  // opened from memory, unless path is set
  std::string path;
  const char* error;  // expected at Open, or "" when it opens
};

TEST(TheoraVideoBadInput, FailsWithItsReasonAndOneLogLine) {
  const std::string clip = ReadBytes(VideoData(kClip));
  std::mt19937 random(7);
  std::string garbage(20000, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  // Page 0 holds the identification header, page 1 the comment and setup
  // headers, the pages after them one frame each.
  const std::string broken_headers =
      WithPageChanged(clip, 1, [](unsigned char* body, long size) {
        std::fill(body + 7, body + size, 0);
      });
  const std::vector<BadInput> cases = {
      {"missing file", "", VideoData("no_such_video.ogv"),
       "cannot open ogg-file"},
      {"empty file", "", "", "eof searched, terminate..."},
      {"garbage", garbage, "", "eof searched, terminate..."},
      {"cut inside the first page", clip.substr(0, 40), "",
       "eof searched, terminate..."},
      {"cut inside the setup header", clip.substr(0, 2000), "",
       "eof searched, terminate..."},
      {"sound only", ReadBytes(VideoData("sound_only.ogg")), "",
       "eof searched. terminate..."},
      {"broken headers", broken_headers, "",
       "error during theora_decode_header (corrupt stream)"},
      {"huge claimed frame", "", VideoData("huge_frame.ogv"),
       "video frame size 65536x65536 is larger than 4096x4096"},
      {"zero-sized picture", "", VideoData("zero_picture.ogv"),
       "video picture size is zero"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHge hge;
    TheoraVideo video(&hge);
    const bool opened =
        c.path.empty() ? video.OpenMemory(c.bytes, c.name) : video.Open(c.path);
    EXPECT_FALSE(opened);
    EXPECT_EQ(video.Error(), c.error);
    EXPECT_TRUE(video.IsFinished());
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_FALSE(video.Advance(1.0));
    ASSERT_EQ(hge.log.size(), 1u);
    EXPECT_NE(hge.log[0].find(c.error), std::string::npos) << hge.log[0];
    EXPECT_EQ(hge.log[0].rfind("WARNING: video ", 0), 0u) << hge.log[0];
  }
}

TEST(TheoraVideoBadInput, OpeningAnotherFileAfterAFailureStartsClean) {
  FakeHge hge;
  TheoraVideo video(&hge);
  EXPECT_FALSE(video.Open(VideoData("huge_frame.ogv")));
  ASSERT_TRUE(video.Open(VideoData(kClip)));
  EXPECT_TRUE(video.Error().empty());
  EXPECT_TRUE(video.IsPlaying());
  EXPECT_EQ(video.Width(), 64);
  EXPECT_TRUE(video.Advance(0.0));
  video.Close();
  EXPECT_FALSE(video.IsPlaying());
  EXPECT_FALSE(video.HasFrame());
  EXPECT_FALSE(video.Advance(1.0));
  EXPECT_FALSE(video.Rewind());
}

// Damage that leaves the headers readable: the clip opens, plays what it can
// and ends or fails cleanly, within a bounded number of updates.
TEST(TheoraVideoBadInput, DamagedFrameDataEndsCleanly) {
  const std::string clip = ReadBytes(VideoData(kClip));
  struct Case {
    const char* name;
    std::string bytes;
    int frames;         // pictures shown; -1: up to 8, whatever the library
                        // makes of the damage
    const char* error;  // nullptr: either outcome
  };
  // Pages 8 and 9 (the last two frames) are both already read when page 8
  // turns out damaged.
  std::string bad_checksum = clip;
  bad_checksum[9600] ^= 0x55;
  const std::vector<Case> cases = {
      {"junk before the first page", std::string(300, 'x') + clip, 8, ""},
      // Pages 2 and 3 are whole, page 4 is cut.
      {"cut in the middle of the frames", clip.substr(0, clip.size() / 2), 2,
       ""},
      // The page is dropped; the frame after it still decodes.
      {"a page with a wrong checksum", bad_checksum, 7, ""},
      {"frame data overwritten, checksums fixed",
       WithPageChanged(clip, 3,
                       [](unsigned char* body, long size) {
                         std::mt19937 random(3);
                         for (long i = 0; i < size; ++i)
                           body[i] = static_cast<unsigned char>(random());
                       }),
       -1, nullptr},
      {"a frame packet marked as a header",
       WithPageChanged(clip, 3,
                       [](unsigned char* body, long) { body[0] |= 0x80; }),
       1, "error during theora_decode_packetin..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHge hge;
    TheoraVideo video(&hge);
    ASSERT_TRUE(video.OpenMemory(c.bytes, c.name)) << video.Error();
    const std::vector<ArgbPicture> frames = DecodeAll(video, 100);
    EXPECT_TRUE(video.IsFinished());
    if (c.frames >= 0) {
      EXPECT_EQ(static_cast<int>(frames.size()), c.frames);
    } else {
      EXPECT_LE(frames.size(), 8u);
    }
    if (c.error) {
      EXPECT_EQ(video.Error(), c.error);
    }
    EXPECT_EQ(hge.log.size(), video.HasFailed() ? 1u : 0u);
  }
}

}  // namespace
