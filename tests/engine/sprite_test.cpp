/*
 * Checks hgeSprite and hgeAnimation against a FakeHge that records each quad drawn. The tests
 * cover where the four corners land for each draw call and that bounding boxes span those corners.
 * They also check the texture coordinates that areas, flips and texture changes produce, and how
 * the hot spot mirrors. For animations they check how frames lay out on a texture and which frames
 * each play mode shows over time. Every test makes its FakeHge before the objects it draws with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/hge_animation.h"
#include "engine/hge_sprite.h"
#include "support/fake_hge.h"

namespace {

struct Point {
  float x, y;
};

// Compares vertices in order v[0] to v[3], which for an unrotated quad run top-left, top-right,
// bottom-right, bottom-left. The 1e-4 tolerance absorbs rounding from sine and cosine.
void ExpectCorners(const hgeQuad& q, const std::vector<Point>& corners) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(q.v[i].x, corners[i].x, 1e-4) << "vertex " << i;
    EXPECT_NEAR(q.v[i].y, corners[i].y, 1e-4) << "vertex " << i;
  }
}

struct GeometryCase {
  const char* name;
  float w, h, hot_x, hot_y;
  bool transformed;
  float x, y, rot, hscale, vscale;
  std::vector<Point> corners;
};

// Each corner is its offset from the hot spot, scaled, then rotated about the draw position.
// Centred: 100 ± 32 gives 68 and 132. Scale 2 with vertical 0 uses 2 on both axes, so 10 by 20
// spans 5 to 25 and 5 to 45. Hot spot (5, 10) scaled by 2 and 0.5 gives −10..10 by −5..5. A
// quarter turn sends the top-right (10, 0) to (0, 10) and the bottom-right (10, 20) to (−20, 10).
TEST(SpriteGeometry, CornersFollowHotSpotScaleAndRotation) {
  const float half_pi = 1.57079632679f;
  const std::vector<GeometryCase> cases = {
      {"centred hot spot",
       64,
       64,
       32,
       32,
       false,
       100,
       100,
       0,
       0,
       0,
       {{68, 68}, {132, 68}, {132, 132}, {68, 132}}},
      {"hot spot at origin",
       10,
       20,
       0,
       0,
       false,
       5,
       5,
       0,
       0,
       0,
       {{5, 5}, {15, 5}, {15, 25}, {5, 25}}},
      {"vertical scale 0 uses horizontal",
       10,
       20,
       0,
       0,
       true,
       5,
       5,
       0,
       2,
       0,
       {{5, 5}, {25, 5}, {25, 45}, {5, 45}}},
      {"separate scales around hot spot",
       10,
       20,
       5,
       10,
       true,
       0,
       0,
       0,
       2,
       0.5,
       {{-10, -5}, {10, -5}, {10, 5}, {-10, 5}}},
      {"quarter turn",
       10,
       20,
       0,
       0,
       true,
       0,
       0,
       half_pi,
       1,
       1,
       {{0, 0}, {0, 10}, {-20, 10}, {-20, 0}}},
  };
  FakeHge hge;
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.name);
    hgeSprite sprite(0, 0, 0, c.w, c.h);
    sprite.SetHotSpot(c.hot_x, c.hot_y);
    // Cleared for each case so the single recorded quad is this case's draw.
    hge.quads.clear();
    if (c.transformed) {
      sprite.DrawTransformed(c.x, c.y, c.rot, c.hscale, c.vscale);
    } else {
      sprite.Draw(c.x, c.y);
    }
    ASSERT_EQ(hge.quads.size(), 1u);
    ExpectCorners(hge.quads[0], c.corners);

    hgeRect box;
    if (c.transformed) {
      sprite.GetBoundingBoxEx(c.x, c.y, c.rot, c.hscale, c.vscale, &box);
    } else {
      sprite.GetBoundingBox(c.x, c.y, &box);
    }
    // The expected box is the extent of the corners, so after a rotation it is the axis-aligned
    // box around the turned quad.
    float min_x = c.corners[0].x, max_x = min_x;
    float min_y = c.corners[0].y, max_y = min_y;
    for (const Point& p : c.corners) {
      min_x = std::fmin(min_x, p.x);
      max_x = std::fmax(max_x, p.x);
      min_y = std::fmin(min_y, p.y);
      max_y = std::fmax(max_y, p.y);
    }
    EXPECT_NEAR(box.x1, min_x, 1e-4);
    EXPECT_NEAR(box.y1, min_y, 1e-4);
    EXPECT_NEAR(box.x2, max_x, 1e-4);
    EXPECT_NEAR(box.y2, max_y, 1e-4);
  }
}

// Both calls put the corners exactly where they are given, whatever the hot spot. DrawCorners
// takes them in vertex order v[0] to v[3].
TEST(SpriteGeometry, StretchedAndCornersIgnoreHotSpot) {
  FakeHge hge;
  hgeSprite sprite(0, 0, 0, 10, 10);
  sprite.SetHotSpot(5, 5);
  sprite.DrawStretched(1, 2, 30, 40);
  sprite.DrawCorners(0, 0, 8, 1, 9, 9, -1, 7);
  ASSERT_EQ(hge.quads.size(), 2u);
  ExpectCorners(hge.quads[0], {{1, 2}, {30, 2}, {30, 40}, {1, 40}});
  ExpectCorners(hge.quads[1], {{0, 0}, {8, 1}, {9, 9}, {-1, 7}});
}

// On a 256 by 128 texture, the area 64, 32, 64, 32 gives 64/256 = 0.25 and 32/128 = 0.25 at v[0],
// and 128/256 = 0.5 and 64/128 = 0.5 at v[2]. Flipping both axes swaps those pairs. The flipped
// area 0, 0, 128, 64 puts 128/256 = 0.5 at v[0]. The area is kept in pixels, so on 512 by 256 v[2]
// becomes 128/512 = 0.25 and 64/256 = 0.25.
TEST(SpriteTexture, CoordinatesDefaultsAndFlips) {
  FakeHge hge;
  HTEXTURE tex = hge.MakeTexture(256, 128);
  hgeSprite sprite(tex, 64, 32, 64, 32);
  const hgeQuad& q = sprite.GetQuad();
  EXPECT_EQ(q.blend, BLEND_DEFAULT);
  EXPECT_EQ(q.v[2].col, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(q.v[3].z, 0.5f);
  EXPECT_FLOAT_EQ(q.v[0].tx, 0.25f);
  EXPECT_FLOAT_EQ(q.v[0].ty, 0.25f);
  EXPECT_FLOAT_EQ(q.v[2].tx, 0.5f);
  EXPECT_FLOAT_EQ(q.v[2].ty, 0.5f);

  sprite.SetFlip(true, true);
  EXPECT_FLOAT_EQ(q.v[0].tx, 0.5f);
  EXPECT_FLOAT_EQ(q.v[0].ty, 0.5f);
  EXPECT_FLOAT_EQ(q.v[2].tx, 0.25f);
  EXPECT_FLOAT_EQ(q.v[2].ty, 0.25f);

  // A new area keeps the flips.
  sprite.SetTextureArea(0, 0, 128, 64);
  EXPECT_FLOAT_EQ(q.v[0].tx, 0.5f);
  EXPECT_FLOAT_EQ(q.v[1].tx, 0.0f);
  EXPECT_FLOAT_EQ(q.v[0].ty, 0.5f);
  EXPECT_FLOAT_EQ(q.v[3].ty, 0.0f);
  EXPECT_FLOAT_EQ(sprite.GetWidth(), 128.0f);

  // A texture of twice the size shows the same pixels.
  sprite.SetFlip(false, false);
  sprite.ChangeTexture(hge.MakeTexture(512, 256));
  EXPECT_FLOAT_EQ(q.v[2].tx, 0.25f);
  EXPECT_FLOAT_EQ(q.v[2].ty, 0.25f);
}

// With no texture the divisor is 1, so a 1 by 1 area reaches 1.0.
TEST(SpriteTexture, NoTextureMeansUnitSize) {
  FakeHge hge;
  hgeSprite sprite(0, 0, 0, 1, 1);
  EXPECT_FLOAT_EQ(sprite.GetQuad().v[2].tx, 1.0f);
  // A texture the engine could not size behaves the same (no division by 0).
  hgeSprite unsized(999, 0, 0, 1, 1);
  EXPECT_FLOAT_EQ(unsized.GetQuad().v[2].tx, 1.0f);
}

// With the third flag on, GetHotSpot mirrors the hot spot on each flipped axis: 64 − 10 = 54 and
// 32 − 5 = 27. Repeating a flip does not mirror twice. A call with the flag off reports the
// unmirrored 10, 5. A centred hot spot mirrors onto itself.
TEST(SpriteHotSpot, MirroredExactlyWhileFlippedWithTheFlag) {
  FakeHge hge;
  hgeSprite centred(0, 0, 0, 64, 64);
  centred.SetHotSpot(32, 32);
  centred.SetFlip(true, false, true);
  float hx, hy;
  centred.GetHotSpot(&hx, &hy);
  EXPECT_FLOAT_EQ(hx, 32);
  EXPECT_FLOAT_EQ(hy, 32);

  struct Step {
    bool fx, fy, fh;
    float hot_x, hot_y;
  };
  const Step steps[] = {
      {true, false, true, 54, 5},  {true, false, true, 54, 5},
      {true, true, true, 54, 27},  {false, true, false, 10, 5},
      {false, true, true, 10, 27}, {false, false, true, 10, 5},
  };
  hgeSprite sprite(0, 0, 0, 64, 32);
  sprite.SetHotSpot(10, 5);
  for (const Step& s : steps) {
    sprite.SetFlip(s.fx, s.fy, s.fh);
    sprite.GetHotSpot(&hx, &hy);
    EXPECT_FLOAT_EQ(hx, s.hot_x) << s.fx << s.fy << s.fh;
    EXPECT_FLOAT_EQ(hy, s.hot_y) << s.fx << s.fy << s.fh;
  }
}

// 64 by 32 frames on a 256 by 128 texture fit four per row, so frame 5 is row 1, column 1: u =
// 64/256 and v = 32/128. Frame indices wrap modulo the 8 frames: −3 becomes 5, and 11 becomes 3,
// which is column 3 of row 0 at 192/256.
TEST(AnimationFrames, WrapOntoTheNextTextureRow) {
  FakeHge hge;
  HTEXTURE tex = hge.MakeTexture(256, 128);
  hgeAnimation anim(tex, 8, 10, 0, 0, 64, 32);
  anim.ShowFrame(5);
  const hgeQuad& q = anim.GetQuad();
  EXPECT_FLOAT_EQ(q.v[0].tx, 64.0f / 256);
  EXPECT_FLOAT_EQ(q.v[0].ty, 32.0f / 128);
  EXPECT_FLOAT_EQ(q.v[2].tx, 128.0f / 256);
  EXPECT_FLOAT_EQ(q.v[2].ty, 64.0f / 128);

  anim.ShowFrame(-3);  // negative remainders wrap
  EXPECT_EQ(anim.GetFrame(), 5);
  anim.ShowFrame(11);
  EXPECT_EQ(anim.GetFrame(), 3);
  EXPECT_FLOAT_EQ(q.v[0].tx, 192.0f / 256);
  EXPECT_FLOAT_EQ(q.v[0].ty, 0.0f);

  // A frame wider than the texture shows the whole texture.
  hgeAnimation wide(hge.MakeTexture(32, 32), 2, 10, 0, 0, 64, 32);
  wide.ShowFrame(1);
  EXPECT_FLOAT_EQ(wide.GetQuad().v[2].tx, 1.0f);
  EXPECT_FLOAT_EQ(wide.GetQuad().v[2].ty, 1.0f);
}

// Frame 4, at three per row, is row 1, column 1, yet u still divides by the stored width of 256.
TEST(AnimationFrames, RowsUseTheUnscaledTextureWidth) {
  FakeHge hge;
  // Loaded 192 wide, stored 256 wide: three frames per row.
  HTEXTURE tex = hge.MakeTexture(256, 128, 192, 128);
  hgeAnimation anim(tex, 6, 10, 0, 0, 64, 32);
  anim.ShowFrame(4);
  EXPECT_FLOAT_EQ(anim.GetQuad().v[0].tx, 64.0f / 256);
  EXPECT_FLOAT_EQ(anim.GetQuad().v[0].ty, 32.0f / 128);
}

// Plays 4 frames for up to the given number of updates, each one frame long, and records the frame
// after each update. The loop ends early once playback stops, so a non-looping mode shows where it
// halts.
std::vector<int> PlayedFrames(int mode, int updates) {
  hgeAnimation anim(0, 4, 4, 0, 0, 8, 8);  // 0.25 s per frame
  anim.SetPlayMode(mode);
  anim.Play();
  anim.Update(0.25f);  // the first update only starts the clock
  std::vector<int> frames = {anim.GetFrame()};
  for (int i = 0; i < updates && anim.IsPlaying(); ++i) {
    anim.Update(0.25f);
    frames.push_back(anim.GetFrame());
  }
  if (anim.IsPlaying()) frames.push_back(-1);  // still running
  return frames;
}

// By the rows, bit 1 starts from the last frame, bit 2 bounces at the ends and bit 4 keeps
// playing. A mode without bit 4 repeats its final frame once, because the update that would pass
// the end stops playback instead. Looping rows run all 8 updates and end with −1.
TEST(AnimationPlayback, FrameSequencePerMode) {
  FakeHge hge;
  const struct {
    int mode;
    std::vector<int> frames;
  } cases[] = {
      {0, {0, 1, 2, 3, 3}},
      {1, {3, 2, 1, 0, 0}},
      {2, {0, 1, 2, 3, 2, 1, 0, 0}},
      {3, {3, 2, 1, 0, 1, 2, 3, 3}},
      {4, {0, 1, 2, 3, 0, 1, 2, 3, 0, -1}},
      {5, {3, 2, 1, 0, 3, 2, 1, 0, 3, -1}},
      {6, {0, 1, 2, 3, 2, 1, 0, 1, 2, -1}},
      {7, {3, 2, 1, 0, 1, 2, 3, 2, 1, -1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlayedFrames(c.mode, 8), c.frames) << "mode " << c.mode;
  }
}

// A new animation is FORWARD|LOOP and stopped, so Update does nothing until Play. After Play, the
// zero update starts the clock, and 0.35 s at 10 fps moves 3 frames. The copy then advances on its
// own clock while the original stays at 3.
TEST(AnimationPlayback, LargeStepAdvancesSeveralFramesAndCopiesAreIndependent) {
  FakeHge hge;
  hgeAnimation anim(0, 10, 10, 0, 0, 8, 8);
  EXPECT_EQ(anim.GetMode(), HGEANIM_FORWARD | HGEANIM_LOOP);
  EXPECT_FALSE(anim.IsPlaying());
  anim.Update(1.0f);
  EXPECT_EQ(anim.GetFrame(), 0);
  anim.Play();
  anim.Update(0.0f);
  anim.Update(0.35f);
  EXPECT_EQ(anim.GetFrame(), 3);
  hgeAnimation copy(anim);
  copy.Update(0.1f);
  EXPECT_EQ(copy.GetFrame(), 4);
  EXPECT_EQ(anim.GetFrame(), 3);
}

}  // namespace
