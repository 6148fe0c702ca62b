// Where the logical screen sits in a window: the picture keeps its aspect,
// is centred, and the bars beside or above it belong to the logical plane
// too (they map to coordinates below 0 or beyond the logical size).
#pragma once

namespace platform {

class Letterbox {
 public:
  // logical: the logical screen size; drawable: the window's size in GL
  // pixels; window: its size in the units SDL reports the mouse in (they
  // differ on high-DPI displays).
  Letterbox(int logical_w, int logical_h, int drawable_w, int drawable_h,
            int window_w, int window_h);
  Letterbox() : Letterbox(1024, 768, 1024, 768, 1024, 768) {}

  // Drawable pixels per logical pixel.
  float Scale() const { return scale_; }
  // Top-left corner of the logical picture in drawable pixels.
  float OffsetX() const { return offset_x_; }
  float OffsetY() const { return offset_y_; }
  int DrawableWidth() const { return drawable_w_; }
  int DrawableHeight() const { return drawable_h_; }

  void WindowToLogical(float wx, float wy, float* lx, float* ly) const;
  void LogicalToWindow(float lx, float ly, float* wx, float* wy) const;
  // The logical rectangle that fills the whole drawable.
  void VisibleArea(float* x0, float* y0, float* x1, float* y1) const;
  // Logical coordinates to GL clip space of the whole drawable:
  // clip x = sx * x + ox, clip y = sy * y + oy.
  void ClipSpace(float* sx, float* ox, float* sy, float* oy) const;
  // A logical rectangle in drawable pixels (top-left origin), rounded to
  // whole pixels.
  void LogicalRectToDrawable(float x, float y, float w, float h, int* dx,
                             int* dy, int* dw, int* dh) const;

 private:
  int drawable_w_;
  int drawable_h_;
  float scale_;
  float offset_x_;
  float offset_y_;
  // Drawable pixels per window unit.
  float dpi_x_;
  float dpi_y_;
};

}  // namespace platform
