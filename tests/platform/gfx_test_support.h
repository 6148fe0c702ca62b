// Shared set-up of the graphics tests: one headless engine with its window
// open for the whole suite, and small helpers to draw and read pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/hge.h"

class GfxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hge_ = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge_, nullptr);
    ASSERT_TRUE(hge_->System_Initiate());
  }
  static void TearDownTestSuite() {
    hge_->System_Shutdown();
    hge_->Release();
    hge_ = nullptr;
  }

  static hgeQuad Quad(float x0, float y0, float x1, float y1, uint32_t color,
                      HTEXTURE tex = 0, int blend = BLEND_DEFAULT) {
    hgeQuad q{};
    const float xs[4] = {x0, x1, x1, x0};
    const float ys[4] = {y0, y0, y1, y1};
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
      q.v[i] = {xs[i], ys[i], 0.5f, color, us[i], vs[i]};
    q.tex = tex;
    q.blend = blend;
    return q;
  }

  // A new render target with a scene begun on it and cleared.
  static HTARGET BeginOnNewTarget(int w, int h, uint32_t clear,
                                  bool depth = false) {
    const HTARGET target = hge_->Target_Create(w, h, depth);
    EXPECT_NE(target, 0u);
    EXPECT_TRUE(hge_->Gfx_BeginScene(target));
    hge_->Gfx_Clear(clear);
    return target;
  }

  // One ARGB pixel of a texture (a target's texture after its scene).
  static uint32_t Pixel(HTEXTURE tex, int x, int y) {
    const uint32_t* p = hge_->Texture_Lock(tex, true, x, y, 1, 1);
    EXPECT_NE(p, nullptr);
    const uint32_t v = p ? *p : 0;
    hge_->Texture_Unlock(tex);
    return v;
  }

  // A texture of one colour.
  static HTEXTURE Solid(int w, int h, uint32_t argb) {
    HTEXTURE tex = hge_->Texture_Create(w, h);
    uint32_t* p = hge_->Texture_Lock(tex, false);
    for (int i = 0; i < w * h; ++i) p[i] = argb;
    hge_->Texture_Unlock(tex);
    return tex;
  }

 public:
  static HGE* hge() { return hge_; }

 protected:
  static HGE* hge_;
};

// Channel-wise comparison with a tolerance for blending round-off.
::testing::AssertionResult ArgbNear(uint32_t actual, uint32_t expected,
                                    int tolerance);

std::string Argb(uint32_t v);
