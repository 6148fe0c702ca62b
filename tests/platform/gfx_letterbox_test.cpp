/*
 * Checks the mapping between window points and a 1024 x 768 logical picture that is scaled to fit
 * the drawable and centred between bars. Each table case maps one window point to logical space,
 * maps the result back, and checks the visible logical rectangle. A second test checks logical
 * rectangles converted to drawable pixels.
 */
#include <gtest/gtest.h>

#include "graphics/letterbox.h"

namespace {

struct PlacementCase {
  const char* name;
  int drawable_w, drawable_h, window_w, window_h;
  // A window point and the logical point it shows.
  float wx, wy, lx, ly;
  // The visible logical rectangle.
  float x0, y0, x1, y1;
};

// In the last case the scale is min(1920/1024, 1080/768) = 1.40625, so the picture is 1440 pixels
// wide and starts (1920 - 1440) / 2 = 240 pixels in. That bar of 240 pixels is 240 / 1.40625 =
// 170.6667 logical units on each side.
const PlacementCase kCases[] = {
    {"exact", 1024, 768, 1024, 768, 0, 0, 0, 0, 0, 0, 1024, 768},
    {"wide: bars left and right", 1280, 768, 1280, 768, 128, 0, 0, 0, -128, 0,
     1152, 768},
    {"wide: right edge", 1280, 768, 1280, 768, 1280, 768, 1152, 768, -128, 0,
     1152, 768},
    {"tall: bars above and below", 1024, 1024, 1024, 1024, 0, 128, 0, 0, 0,
     -128, 1024, 896},
    {"half size", 512, 384, 512, 384, 256, 192, 512, 384, 0, 0, 1024, 768},
    {"high DPI: drawable twice the window", 2048, 1536, 1024, 768, 512, 384,
     512, 384, 0, 0, 1024, 768},
    {"wide full screen 1920x1080", 1920, 1080, 1920, 1080, 240, 1080, 0, 768,
     -170.6667f, 0, 1194.6667f, 768},
};

TEST(GfxLetterbox, MapsWindowPointsAndVisibleArea) {
  for (const PlacementCase& c : kCases) {
    SCOPED_TRACE(c.name);
    platform::Letterbox box(1024, 768, c.drawable_w, c.drawable_h, c.window_w,
                            c.window_h);
    float lx, ly;
    box.WindowToLogical(c.wx, c.wy, &lx, &ly);
    EXPECT_NEAR(lx, c.lx, 1e-3);
    EXPECT_NEAR(ly, c.ly, 1e-3);
    float wx, wy;
    // The computed point is fed back instead of the case's, so this checks that the two mappings
    // are inverses.
    box.LogicalToWindow(lx, ly, &wx, &wy);
    EXPECT_NEAR(wx, c.wx, 1e-3);
    EXPECT_NEAR(wy, c.wy, 1e-3);
    float x0, y0, x1, y1;
    box.VisibleArea(&x0, &y0, &x1, &y1);
    EXPECT_NEAR(x0, c.x0, 1e-3);
    EXPECT_NEAR(y0, c.y0, 1e-3);
    EXPECT_NEAR(x1, c.x1, 1e-3);
    EXPECT_NEAR(y1, c.y1, 1e-3);
  }
}

TEST(GfxLetterbox, LogicalRectangleInDrawablePixels) {
  // 1280 x 768: the picture starts 128 pixels in.
  platform::Letterbox wide(1024, 768, 1280, 768, 1280, 768);
  int x, y, w, h;
  wide.LogicalRectToDrawable(10, 20, 100, 50, &x, &y, &w, &h);
  EXPECT_EQ(x, 138);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 50);
  // Half size: everything halves.
  platform::Letterbox half(1024, 768, 512, 384, 512, 384);
  half.LogicalRectToDrawable(10, 20, 100, 50, &x, &y, &w, &h);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(w, 50);
  EXPECT_EQ(h, 25);
}

}  // namespace
