/*
 * Computes the scale and centring offsets that fit the logical screen into the drawable. All
 * coordinate conversions use these values together with the drawable-per-window-unit ratio.
 */
#include "graphics/letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox::Letterbox(int logical_w, int logical_h, int drawable_w,
                     int drawable_h, int window_w, int window_h)
    : drawable_w_(std::max(drawable_w, 1)),
      drawable_h_(std::max(drawable_h, 1)) {
  // Every size is at least 1, so none of the divisions can divide by zero.
  logical_w = std::max(logical_w, 1);
  logical_h = std::max(logical_h, 1);
  // The smaller ratio keeps the whole picture visible. A 1024 x 768 screen in a 1920 x 1080
  // drawable gives scale 1.40625, a 1440-pixel-wide picture, offset_x 240 and offset_y 0.
  scale_ = std::min(static_cast<float>(drawable_w_) / logical_w,
                    static_cast<float>(drawable_h_) / logical_h);
  offset_x_ = (drawable_w_ - logical_w * scale_) * 0.5f;
  offset_y_ = (drawable_h_ - logical_h * scale_) * 0.5f;
  dpi_x_ = static_cast<float>(drawable_w_) / std::max(window_w, 1);
  dpi_y_ = static_cast<float>(drawable_h_) / std::max(window_h, 1);
}

void Letterbox::WindowToLogical(float wx, float wy, float* lx,
                                float* ly) const {
  *lx = (wx * dpi_x_ - offset_x_) / scale_;
  *ly = (wy * dpi_y_ - offset_y_) / scale_;
}

void Letterbox::LogicalToWindow(float lx, float ly, float* wx,
                                float* wy) const {
  *wx = (lx * scale_ + offset_x_) / dpi_x_;
  *wy = (ly * scale_ + offset_y_) / dpi_y_;
}

// In that example the visible area runs from x -170.67 to 1194.67, which are the bars mapped into
// logical space.
void Letterbox::VisibleArea(float* x0, float* y0, float* x1, float* y1) const {
  *x0 = -offset_x_ / scale_;
  *y0 = -offset_y_ / scale_;
  *x1 = (drawable_w_ - offset_x_) / scale_;
  *y1 = (drawable_h_ - offset_y_) / scale_;
}

void Letterbox::ClipSpace(float* sx, float* ox, float* sy, float* oy) const {
  const float w = static_cast<float>(drawable_w_);
  const float h = static_cast<float>(drawable_h_);
  *sx = 2.0f * scale_ / w;
  *ox = 2.0f * offset_x_ / w - 1.0f;
  *sy = -2.0f * scale_ / h;
  *oy = 1.0f - 2.0f * offset_y_ / h;
}

void Letterbox::LogicalRectToDrawable(float x, float y, float w, float h,
                                      int* dx, int* dy, int* dw,
                                      int* dh) const {
  // The edges are rounded instead of the size, so neighbouring rectangles meet with no gap.
  // Negative sizes become 0.
  const int left = static_cast<int>(std::lround(x * scale_ + offset_x_));
  const int top = static_cast<int>(std::lround(y * scale_ + offset_y_));
  const int right = static_cast<int>(std::lround((x + w) * scale_ + offset_x_));
  const int bottom =
      static_cast<int>(std::lround((y + h) * scale_ + offset_y_));
  *dx = left;
  *dy = top;
  *dw = std::max(right - left, 0);
  *dh = std::max(bottom - top, 0);
}

}  // namespace platform
