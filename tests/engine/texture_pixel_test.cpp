// Pixel-exact hits read the texture under the point; any point or picture
// rectangle, however broken, gives an answer and never reads outside.
#include "engine/texture_pixel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/fake_hge.h"

namespace {

TEST(TexturePixel, HitsFollowTheAlphaOfThePictureAndNothingElse) {
  FakeHge hge;
  // A 4 x 2 texture: the right half of each row is transparent.
  hge.AddImage("mask.png", 4, 2,
               {0xFF000000, 0x01000000, 0x00FFFFFF, 0x00000000,  //
                0xFF000000, 0x80000000, 0x00FFFFFF, 0x00000000});
  HTEXTURE tex = hge.Texture_Load("mask.png", 0, false);
  // The picture is the texture's right three columns.
  hgeSprite sprite(tex, 1, 0, 3, 2);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float frame_x, frame_y, u, v;
    bool opaque;
  } cases[] = {
      {1, 0, 0, 0, true},        // texture (1, 0), alpha 0x01
      {1, 0, 0.9f, 1.5f, true},  // fractions fall in the same pixel
      {1, 0, -0.5f, 0, true},    // as does a point just left of it
      {1, 0, 1, 0, false},       // (2, 0) is transparent
      {1, 0, 3, 0, false},       // right of the picture
      {1, 0, -1, 0, false},      // left of it
      {1, 0, 0, 2, false},       // below it
      {1, 0, nan, 0, false},     // not a number
      {1, 0, 0, inf, false},     //
      {1, 0, 1e30f, 1e30f, false},
      {3e9f, 0, 0, 0, false},  // a picture far outside the texture
      {-3e9f, 0, 0, 0, false},
      {2147483520.0f, 0, 2, 0, false},  // near the largest int
      {nan, nan, 0, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.opaque,
              sprite_pixel_opaque(sprite, c.frame_x, c.frame_y, c.u, c.v))
        << c.frame_x << " " << c.frame_y << " " << c.u << " " << c.v;
}

}  // namespace
