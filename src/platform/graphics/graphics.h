// The window, its OpenGL context and everything drawn into it: textures,
// render targets, batched quads and the letterboxed logical screen.
//
// The frame loop (hge_impl.cpp) owns events and input; it asks this class
// to open and close the window, to follow size changes and to map mouse
// positions between window pixels and the logical screen.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "graphics/letterbox.h"

struct SDL_Window;

namespace platform {

class Renderer;
class TextureStore;

class Graphics {
 public:
  Graphics();
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Window states: may be set before Open and changed while open.
  void SetTitle(const std::string& title);
  // Raw picture data (PNG, BMP...) for the window icon.
  void SetIcon(const void* data, uint32_t size);
  void SetWindowed(bool windowed);
  bool Windowed() const { return windowed_; }
  void SetTextureFilter(bool filter);
  bool TextureFilter() const { return texture_filter_; }
  void SetZBuffer(bool zbuffer);
  bool ZBuffer() const { return zbuffer_; }
  // Waits for the display's refresh on each shown frame (off by default).
  void SetVSync(bool vsync);
  // Turns vsync on at Open when the window is on a real display (not
  // SDL's offscreen or dummy driver).
  void PreferVSyncOnDisplay(bool prefer) { vsync_on_display_ = prefer; }
  bool VSync() const { return vsync_; }
  // How many shown frames the driver may still be drawing when the next
  // frame starts (at least 1, default 2). The frame loop never runs
  // further ahead of the screen, so input is at most that many frames old
  // when its frame appears.
  void SetMaxFramesInFlight(int frames);
  // The logical screen, 1024 x 768 unless set before Open.
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screen_width_; }
  int ScreenHeight() const { return screen_height_; }

  // Creates the window and its GL context; false with Error() on failure.
  // Starts SDL's video subsystem when nobody has yet.
  bool Open();
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  const std::string& Error() const { return error_; }
  SDL_Window* Window() const { return window_; }
  // Called by the frame loop when the window's size changed.
  void OnWindowResized();
  // Resizes a window that is not full screen (window units).
  void SetWindowSize(int width, int height);

  // Window pixels (as SDL reports the mouse) to logical coordinates and
  // back. Positions in the bars beside the picture map outside 0..width.
  void WindowToLogical(float wx, float wy, float* lx, float* ly) const;
  void LogicalToWindow(float lx, float ly, float* wx, float* wy) const;
  const Letterbox& Placement() const { return letterbox_; }

  // Drawing; both exist only while the window is open.
  Renderer* renderer() const { return renderer_.get(); }
  TextureStore* textures() const { return textures_.get(); }
  // Shows the frame drawn into the window.
  // Shows the frame, then waits until no more than the allowed number of
  // frames are still being drawn.
  void Present();
  // Shown frames the driver has not finished drawing yet.
  int FramesInFlight() const { return static_cast<int>(frame_fences_.size()); }
  // Writes the logical screen as a PNG; false when it cannot.
  bool Snapshot(const std::string& filename);
  // The loaded-texture list as log lines (see TextureStore::Describe).
  std::vector<std::string> DescribeTextures(bool by_size,
                                            bool by_ugly_size) const;

 private:
  void ApplyIcon();
  void DropFrameFences();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool started_video_ = false;
  std::string error_;
  std::string title_;
  std::vector<uint8_t> icon_;
  bool windowed_ = true;
  bool texture_filter_ = true;
  bool zbuffer_ = false;
  bool vsync_ = false;
  bool vsync_on_display_ = false;
  int max_frames_in_flight_ = 2;
  // One GL fence (a GLsync) per shown frame, oldest first.
  std::deque<void*> frame_fences_;
  int screen_width_ = 1024;
  int screen_height_ = 768;
  Letterbox letterbox_;
  std::unique_ptr<TextureStore> textures_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace platform
