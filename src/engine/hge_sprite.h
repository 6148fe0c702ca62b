// A textured quad cut out of a texture: hot spot, flips, per-vertex colour
// and depth, and a blend mode. Everything visible is drawn by one of these,
// through the engine's quad rendering.
#pragma once

#include <cstdint>

#include "engine/hge_rect.h"
#include "platform/hge.h"

class hgeSprite {
 public:
  // A rectangle (x, y, w, h) of the texture, in texture pixels; tex may be
  // 0 (an untextured quad with texture size 1 x 1).
  hgeSprite(HTEXTURE tex, float x, float y, float w, float h);
  hgeSprite(const hgeSprite&) = default;
  hgeSprite& operator=(const hgeSprite&) = default;
  virtual ~hgeSprite() = default;

  // Draws with the hot spot at (x, y).
  void Draw(float x, float y);
  // Rotation in radians around the hot spot; vscale 0 means hscale.
  void DrawTransformed(float x, float y, float rot, float hscale,
                       float vscale = 0.0f);
  // Fills the rectangle (x1, y1)-(x2, y2), ignoring the hot spot.
  void DrawStretched(float x1, float y1, float x2, float y2);
  // The four corners in vertex order: top-left, top-right, bottom-right,
  // bottom-left.
  void DrawCorners(float x0, float y0, float x1, float y1, float x2, float y2,
                   float x3, float y3);

  // Keeps the same pixel rectangle when the new texture has another size.
  void ChangeTexture(HTEXTURE tex);
  void SetTextureArea(float x, float y, float w, float h,
                      bool adjust_size = true);
  // vertex -1 means all four.
  void SetVertexColor(uint32_t color, int vertex = -1);
  void SetVertexDepth(float z, int vertex = -1);
  void SetBlend(int blend) { quad_.blend = blend; }
  void SetHotSpot(float x, float y) {
    hot_x_ = x;
    hot_y_ = y;
  }
  void SetFlip(bool flip_x, bool flip_y, bool flip_hot_spot = false);

  HTEXTURE GetTexture() const { return quad_.tex; }
  void GetTextureArea(float* x, float* y, float* w, float* h) const;
  uint32_t GetVertexColor(int vertex = 0) const;
  float GetVertexDepth(int vertex = 0) const;
  int GetBlend() const { return quad_.blend; }
  void GetHotSpot(float* x, float* y) const;
  void GetFlip(bool* flip_x, bool* flip_y) const;
  bool GetHotSpotFlip() const { return flip_hot_spot_; }
  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }
  // The box covered by Draw(x, y), or by DrawTransformed with these values.
  hgeRect* GetBoundingBox(float x, float y, hgeRect* rect) const;
  hgeRect* GetBoundingBoxEx(float x, float y, float rot, float hscale,
                            float vscale, hgeRect* rect) const;
  // The quad as last prepared (positions of the last draw).
  const hgeQuad& GetQuad() const { return quad_; }

 protected:
  // Sets the texture coordinates of the pixel rectangle (x, y, w, h),
  // unflipped, then applies the current flips again.
  void SetTextureCoords(float x, float y, float w, float h);
  void SetWholeTextureCoords();

  hgeQuad quad_;
  float tx_ = 0.0f, ty_ = 0.0f;
  float width_ = 0.0f, height_ = 0.0f;
  float tex_width_ = 1.0f, tex_height_ = 1.0f;
  float hot_x_ = 0.0f, hot_y_ = 0.0f;
  bool flip_x_ = false, flip_y_ = false, flip_hot_spot_ = false;

 private:
  void SetUV(float u1, float v1, float u2, float v2);
  void ReapplyFlips();
  void SetCorners(float x0, float y0, float x1, float y1, float x2, float y2,
                  float x3, float y3);
  void TransformedCorners(float x, float y, float rot, float hscale,
                          float vscale, float corners[8]) const;
};
