// The bookkeeping of atlas pages: places never overlap or leave the page,
// given-back places are found again, and a page whose places are all given
// back is empty.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/atlas_packer.h"

namespace {

using platform::AtlasPacker;

bool Overlap(const AtlasPacker::Rect& a, const AtlasPacker::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

TEST(AtlasPackerTest, RandomPlacesAndRemovalsNeverOverlapOrLeaveThePage) {
  AtlasPacker packer(256, 256);
  std::mt19937 random(7);
  std::vector<AtlasPacker::Rect> placed;
  int refused = 0;
  for (int step = 0; step < 3000; ++step) {
    if (!placed.empty() && random() % 3 == 0) {
      const size_t i = random() % placed.size();
      packer.Remove(placed[i]);
      placed.erase(placed.begin() + i);
    } else {
      const int w = 1 + random() % 40, h = 1 + random() % 40;
      AtlasPacker::Rect r;
      if (!packer.Place(w, h, &r)) {
        ++refused;
        continue;
      }
      ASSERT_GE(r.x, 0);
      ASSERT_GE(r.y, 0);
      ASSERT_LE(r.x + w, 256);
      ASSERT_LE(r.y + h, 256);
      ASSERT_EQ(r.w, w);
      ASSERT_EQ(r.h, h);
      for (const AtlasPacker::Rect& other : placed)
        ASSERT_FALSE(Overlap(r, other)) << "step " << step;
      placed.push_back(r);
    }
    ASSERT_EQ(packer.Used(), static_cast<int>(placed.size()));
  }
  EXPECT_GT(refused, 0) << "the page never filled: the test proves little";
  for (const AtlasPacker::Rect& r : placed) packer.Remove(r);
  EXPECT_TRUE(packer.Empty());
  // An empty page has all its room again.
  AtlasPacker::Rect whole;
  EXPECT_TRUE(packer.Place(256, 256, &whole));
}

TEST(AtlasPackerTest, AGivenBackPlaceIsReusedBeforeNewRoom) {
  AtlasPacker packer(64, 64);
  AtlasPacker::Rect a, b, c;
  ASSERT_TRUE(packer.Place(20, 10, &a));
  ASSERT_TRUE(packer.Place(20, 10, &b));
  packer.Remove(a);
  ASSERT_TRUE(packer.Place(12, 10, &c));
  EXPECT_EQ(c.x, a.x);
  EXPECT_EQ(c.y, a.y);
  // Removing twice, or something never placed, changes nothing more.
  packer.Remove(c);
  packer.Remove(c);
  packer.Remove({40, 40, 5, 5});
  EXPECT_EQ(packer.Used(), 1);
}

TEST(AtlasPackerTest, RefusesWhatCannotFit) {
  AtlasPacker packer(32, 32);
  AtlasPacker::Rect r;
  EXPECT_FALSE(packer.Place(33, 1, &r));
  EXPECT_FALSE(packer.Place(1, 33, &r));
  EXPECT_FALSE(packer.Place(0, 5, &r));
  ASSERT_TRUE(packer.Place(32, 20, &r));
  EXPECT_FALSE(packer.Place(8, 13, &r));
  EXPECT_TRUE(packer.Place(8, 12, &r));
}

}  // namespace

namespace {

TEST(AtlasPackerTest, PlacesFillTheTopRowsFirst) {
  platform::AtlasPacker packer(64, 64);
  platform::AtlasPacker::Rect r;
  EXPECT_EQ(packer.Bottom(), 0);
  ASSERT_TRUE(packer.Place(40, 10, &r));
  ASSERT_TRUE(packer.Place(20, 30, &r));
  EXPECT_EQ(r.y, 0);  // beside the first, not under it
  EXPECT_EQ(packer.Bottom(), 30);
  ASSERT_TRUE(packer.Place(40, 12, &r));
  EXPECT_EQ(r.y, 10);  // under the lower one, within the rows in use
  EXPECT_EQ(packer.Bottom(), 30);
  ASSERT_TRUE(packer.Place(64, 30, &r));
  EXPECT_EQ(r.y, 30);
  EXPECT_EQ(packer.Bottom(), 60);
}

}  // namespace
