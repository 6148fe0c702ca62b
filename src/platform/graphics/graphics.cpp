#include "platform/graphics/graphics.h"

namespace platform {

Graphics::Graphics() = default;
Graphics::~Graphics() { Close(); }

void Graphics::SetTitle(const std::string& title) { title_ = title; }
void Graphics::SetIcon(const void*, uint32_t) {}
void Graphics::SetWindowed(bool windowed) { windowed_ = windowed; }
void Graphics::SetTextureFilter(bool filter) { texture_filter_ = filter; }
void Graphics::SetZBuffer(bool zbuffer) { zbuffer_ = zbuffer; }
void Graphics::SetScreenSize(int width, int height) {
  screen_width_ = width;
  screen_height_ = height;
}

bool Graphics::Open() {
  error_ = "no window yet";
  return false;
}
void Graphics::Close() {}
void Graphics::OnWindowResized() {}

void Graphics::WindowToLogical(float wx, float wy, float* lx, float* ly) const {
  *lx = wx;
  *ly = wy;
}
void Graphics::LogicalToWindow(float lx, float ly, float* wx, float* wy) const {
  *wx = lx;
  *wy = ly;
}

}  // namespace platform
