/*
 * Builds a sprite's quad. Texture coordinates come from a pixel rectangle divided by the texture
 * size. Corner positions are computed at each draw from the hot spot, scale and rotation, then
 * passed to the engine's quad rendering when an engine exists. Flips are kept as swapped texture
 * coordinates, and in the hot spot when asked, so SetUV reapplies the current flags after
 * rewriting them.
 */
#include "engine/hge_sprite.h"

#include <cmath>
#include <utility>

#include "app/globals.h"

namespace {

// The size the engine reports for a texture; 1 x 1 without one (or when
// the engine knows no size), so that coordinates never divide by zero.
void TextureSize(HTEXTURE tex, float* w, float* h) {
  *w = 1.0f;
  *h = 1.0f;
  // A zero texture or a missing engine keeps 1 x 1, so pixel coordinates are used unchanged as
  // texture coordinates.
  if (!tex || !g_hge) return;
  int tw = g_hge->Texture_GetWidth(tex);
  int th = g_hge->Texture_GetHeight(tex);
  if (tw > 0 && th > 0) {
    *w = static_cast<float>(tw);
    *h = static_cast<float>(th);
  }
}

}  // namespace

hgeSprite::hgeSprite(HTEXTURE tex, float x, float y, float w, float h)
    : tx_(x), ty_(y), width_(w), height_(h) {
  // The texture size must be known before SetTextureCoords divides by it. Example: x 64 and w 32
  // on a 256-wide texture give u from 0.25 to 0.375.
  TextureSize(tex, &tex_width_, &tex_height_);
  quad_.tex = tex;
  quad_.blend = BLEND_DEFAULT;
  for (hgeVertex& v : quad_.v) {
    v.x = v.y = 0.0f;
    v.z = 0.5f;
    v.col = 0xFFFFFFFF;
    v.tx = v.ty = 0.0f;
  }
  SetTextureCoords(x, y, w, h);
}

void hgeSprite::SetCorners(float x0, float y0, float x1, float y1, float x2,
                           float y2, float x3, float y3) {
  const float xs[4] = {x0, x1, x2, x3};
  const float ys[4] = {y0, y1, y2, y3};
  for (int i = 0; i < 4; ++i) {
    quad_.v[i].x = xs[i];
    quad_.v[i].y = ys[i];
  }
}

void hgeSprite::Draw(float x, float y) {
  // Example: hot spot (16, 16) and size 32 x 32, drawn at (100, 100), fill (84, 84)-(116, 116).
  float left = x - hot_x_, top = y - hot_y_;
  float right = left + width_, bottom = top + height_;
  SetCorners(left, top, right, top, right, bottom, left, bottom);
  // Without an engine nothing is drawn, but the corners are still stored, so GetQuad shows them.
  if (g_hge) g_hge->Gfx_RenderQuad(&quad_);
}

void hgeSprite::TransformedCorners(float x, float y, float rot, float hscale,
                                   float vscale, float corners[8]) const {
  // Corners are offsets from the hot spot, scaled and then rotated about (x, y); without rotation
  // the trigonometry is skipped.
  if (vscale == 0.0f) vscale = hscale;
  float a = -hot_x_ * hscale, b = -hot_y_ * vscale;
  float c = (width_ - hot_x_) * hscale, d = (height_ - hot_y_) * vscale;
  const float offsets[8] = {a, b, c, b, c, d, a, d};
  if (rot == 0.0f) {
    for (int i = 0; i < 4; ++i) {
      corners[2 * i] = x + offsets[2 * i];
      corners[2 * i + 1] = y + offsets[2 * i + 1];
    }
    return;
  }
  float cs = std::cos(rot), sn = std::sin(rot);
  for (int i = 0; i < 4; ++i) {
    float p = offsets[2 * i], q = offsets[2 * i + 1];
    corners[2 * i] = x + p * cs - q * sn;
    corners[2 * i + 1] = y + p * sn + q * cs;
  }
}

void hgeSprite::DrawTransformed(float x, float y, float rot, float hscale,
                                float vscale) {
  float c[8];
  TransformedCorners(x, y, rot, hscale, vscale, c);
  SetCorners(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
  if (g_hge) g_hge->Gfx_RenderQuad(&quad_);
}

void hgeSprite::DrawStretched(float x1, float y1, float x2, float y2) {
  SetCorners(x1, y1, x2, y1, x2, y2, x1, y2);
  if (g_hge) g_hge->Gfx_RenderQuad(&quad_);
}

void hgeSprite::DrawCorners(float x0, float y0, float x1, float y1, float x2,
                            float y2, float x3, float y3) {
  SetCorners(x0, y0, x1, y1, x2, y2, x3, y3);
  if (g_hge) g_hge->Gfx_RenderQuad(&quad_);
}

void hgeSprite::ChangeTexture(HTEXTURE tex) {
  float new_w, new_h;
  TextureSize(tex, &new_w, &new_h);
  quad_.tex = tex;
  // If the size is the same, only the handle changes, since the coordinates already map the same
  // pixels.
  if (new_w == tex_width_ && new_h == tex_height_) return;
  // Example: with old width 256 and new width 512, u 0.5 becomes 0.25, which is still pixel 128.
  float su = tex_width_ / new_w, sv = tex_height_ / new_h;
  for (hgeVertex& v : quad_.v) {
    v.tx *= su;
    v.ty *= sv;
  }
  tex_width_ = new_w;
  tex_height_ = new_h;
}

void hgeSprite::SetTextureArea(float x, float y, float w, float h,
                               bool adjust_size) {
  tx_ = x;
  ty_ = y;
  // With adjust_size false the drawn size stays, and the new area is stretched to fit it.
  if (adjust_size) {
    width_ = w;
    height_ = h;
  }
  SetTextureCoords(x, y, w, h);
}

void hgeSprite::SetTextureCoords(float x, float y, float w, float h) {
  SetUV(x / tex_width_, y / tex_height_, (x + w) / tex_width_,
        (y + h) / tex_height_);
}

void hgeSprite::SetWholeTextureCoords() { SetUV(0.0f, 0.0f, 1.0f, 1.0f); }

void hgeSprite::SetUV(float u1, float v1, float u2, float v2) {
  // Vertex order is top-left, top-right, bottom-right, bottom-left: u1 is on the left and v1 on
  // top.
  const float us[4] = {u1, u2, u2, u1};
  const float vs[4] = {v1, v1, v2, v2};
  for (int i = 0; i < 4; ++i) {
    quad_.v[i].tx = us[i];
    quad_.v[i].ty = vs[i];
  }
  ReapplyFlips();
}

// The coordinates were just set unflipped: swap them for the flips that are
// on, leaving the hot spot alone.
void hgeSprite::ReapplyFlips() {
  if (flip_x_) {
    std::swap(quad_.v[0].tx, quad_.v[1].tx);
    std::swap(quad_.v[3].tx, quad_.v[2].tx);
  }
  if (flip_y_) {
    std::swap(quad_.v[0].ty, quad_.v[3].ty);
    std::swap(quad_.v[1].ty, quad_.v[2].ty);
  }
}

void hgeSprite::SetFlip(bool flip_x, bool flip_y, bool flip_hot_spot) {
  // The hot spot is kept mirrored for exactly the flips in force while the
  // hot-spot flag is on: undone for the old flips, redone for the new ones.
  if (flip_hot_spot_ && flip_x_) hot_x_ = width_ - hot_x_;
  if (flip_hot_spot_ && flip_y_) hot_y_ = height_ - hot_y_;

  // The coordinates hold the old flips, so they are swapped only when a flag actually changes.
  if (flip_x != flip_x_) {
    std::swap(quad_.v[0].tx, quad_.v[1].tx);
    std::swap(quad_.v[3].tx, quad_.v[2].tx);
    flip_x_ = flip_x;
  }
  if (flip_y != flip_y_) {
    std::swap(quad_.v[0].ty, quad_.v[3].ty);
    std::swap(quad_.v[1].ty, quad_.v[2].ty);
    flip_y_ = flip_y;
  }

  // Example: width 32 and hot_x 4 give 28 when flip_x is turned on with the flag; turning it off
  // first undoes that, back to 4.
  flip_hot_spot_ = flip_hot_spot;
  if (flip_hot_spot_ && flip_x_) hot_x_ = width_ - hot_x_;
  if (flip_hot_spot_ && flip_y_) hot_y_ = height_ - hot_y_;
}

void hgeSprite::SetVertexColor(uint32_t color, int vertex) {
  // Any other index besides -1 is ignored.
  if (vertex >= 0 && vertex < 4) {
    quad_.v[vertex].col = color;
  } else if (vertex == -1) {
    for (hgeVertex& v : quad_.v) v.col = color;
  }
}

void hgeSprite::SetVertexDepth(float z, int vertex) {
  if (vertex >= 0 && vertex < 4) {
    quad_.v[vertex].z = z;
  } else if (vertex == -1) {
    for (hgeVertex& v : quad_.v) v.z = z;
  }
}

void hgeSprite::GetTextureArea(float* x, float* y, float* w, float* h) const {
  *x = tx_;
  *y = ty_;
  *w = width_;
  *h = height_;
}

uint32_t hgeSprite::GetVertexColor(int vertex) const {
  // An index outside 0-3 reads vertex 0.
  return quad_.v[vertex >= 0 && vertex < 4 ? vertex : 0].col;
}

float hgeSprite::GetVertexDepth(int vertex) const {
  return quad_.v[vertex >= 0 && vertex < 4 ? vertex : 0].z;
}

void hgeSprite::GetHotSpot(float* x, float* y) const {
  *x = hot_x_;
  *y = hot_y_;
}

void hgeSprite::GetFlip(bool* flip_x, bool* flip_y) const {
  *flip_x = flip_x_;
  *flip_y = flip_y_;
}

hgeRect* hgeSprite::GetBoundingBox(float x, float y, hgeRect* rect) const {
  // Ignores rotation and scale; GetBoundingBoxEx covers those.
  rect->Set(x - hot_x_, y - hot_y_, x - hot_x_ + width_, y - hot_y_ + height_);
  return rect;
}

hgeRect* hgeSprite::GetBoundingBoxEx(float x, float y, float rot, float hscale,
                                     float vscale, hgeRect* rect) const {
  float c[8];
  TransformedCorners(x, y, rot, hscale, vscale, c);
  // Starting clean makes the first corner the box and lets the others widen it, which gives the
  // axis-aligned hull of a rotated quad.
  rect->Clear();
  for (int i = 0; i < 4; ++i) rect->Encapsulate(c[2 * i], c[2 * i + 1]);
  return rect;
}
