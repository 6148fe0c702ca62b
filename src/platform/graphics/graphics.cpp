/*
 * Owns the SDL window and its OpenGL 3.3 core context, plus the TextureStore and Renderer that
 * live inside it. Each setter stores its value and applies it only when a window or context
 * already exists. Open creates the window, then the context, store and renderer, and applies the
 * stored values again. Close releases them in reverse order. OnWindowResized rebuilds the
 * Letterbox from the real drawable size and passes it to the renderer. Present limits how many
 * frames the GPU may still be drawing by keeping one fence per shown frame.
 */
#include "graphics/graphics.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "graphics/renderer.h"
#include "graphics/texture_store.h"

namespace platform {

Graphics::Graphics() = default;
Graphics::~Graphics() { Close(); }

void Graphics::SetTitle(const std::string& title) {
  title_ = title;
  if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void Graphics::SetIcon(const void* data, uint32_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  // A null data pointer stores an empty icon, so ApplyIcon then does nothing.
  icon_.assign(bytes, bytes + (data ? size : 0));
  if (window_) ApplyIcon();
}

void Graphics::ApplyIcon() {
  if (icon_.empty()) return;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(
      icon_.data(), static_cast<int>(icon_.size()), &w, &h, &channels, 4);
  if (!pixels) return;
  // The surface borrows the decoded RGBA pixels without copying them, so it is freed before the
  // pixels are.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }
  stbi_image_free(pixels);
}

void Graphics::SetWindowed(bool windowed) {
  windowed_ = windowed;
  if (!window_) return;
  SDL_SetWindowFullscreen(window_,
                          windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Switching between full screen and a window changes the drawable size.
  OnWindowResized();
}

void Graphics::SetTextureFilter(bool filter) {
  texture_filter_ = filter;
  if (renderer_) renderer_->SetTextureFilter(filter);
}

void Graphics::SetZBuffer(bool zbuffer) {
  zbuffer_ = zbuffer;
  if (renderer_) renderer_->SetZBuffer(zbuffer);
}

void Graphics::SetVSync(bool vsync) {
  vsync_ = vsync;
  if (context_) SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

void Graphics::SetScreenSize(int width, int height) {
  // The logical size is fixed once the window exists. Sizes of zero or below are ignored.
  if (window_ || width <= 0 || height <= 0) return;
  screen_width_ = width;
  screen_height_ = height;
  // With all three sizes equal the letterbox has scale 1 and no offset until Open measures the
  // window.
  letterbox_ = Letterbox(width, height, width, height, width, height);
}

bool Graphics::Open() {
  if (window_) return true;
  error_.clear();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = std::string("can't start video: ") + SDL_GetError();
      return false;
    }
    // Recorded so that Close quits only a subsystem this object started.
    started_video_ = true;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool headless = !driver || std::strcmp(driver, "offscreen") == 0 ||
                        std::strcmp(driver, "dummy") == 0;
  // This can only turn vsync on. A null driver, or SDL's offscreen or dummy driver, leaves vsync
  // as it was.
  if (vsync_on_display_ && !headless) vsync_ = true;
  // SDL reads these attributes when the window and context are created, so they are set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  Uint32 flags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!windowed_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, screen_width_,
                             screen_height_, flags);
  if (!window_) {
    error_ = std::string("can't create the window: ") + SDL_GetError();
    // Close releases whatever was already created, including a video subsystem started above.
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ =
        std::string("can't create an OpenGL 3.3 context: ") + SDL_GetError();
    Close();
    return false;
  }
  // The context is made current first, because the swap interval and all later GL calls act on the
  // current context.
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
  ApplyIcon();
  textures_ = std::make_unique<TextureStore>();
  // The renderer is constructed from *textures_, so the store is created first, and Close destroys
  // them in the opposite order.
  renderer_ = std::make_unique<Renderer>(*textures_);
  if (!renderer_->Init(&error_)) {
    Close();
    return false;
  }
  // Values set before Open reach the renderer only here.
  renderer_->SetTextureFilter(texture_filter_);
  renderer_->SetZBuffer(zbuffer_);
  OnWindowResized();
  return true;
}

void Graphics::Close() {
  // The context is made current before the fences and objects that follow are deleted.
  if (context_ && window_)
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  if (context_) DropFrameFences();
  renderer_.reset();
  textures_.reset();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  // Quitting video last runs after the window and context are gone.
  if (started_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  started_video_ = false;
}

void Graphics::OnWindowResized() {
  if (!window_) return;
  int dw = 0, dh = 0, ww = 0, wh = 0;
  // High-DPI displays report the drawable in GL pixels and the window in mouse units. A 2048 x
  // 1536 drawable in a 1024 x 768 window gives 2 drawable pixels per unit.
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  SDL_GetWindowSize(window_, &ww, &wh);
  letterbox_ = Letterbox(screen_width_, screen_height_, dw, dh, ww, wh);
  if (renderer_) renderer_->SetScreen(letterbox_);
}

void Graphics::SetWindowSize(int width, int height) {
  // Ignored in full screen and for sizes of zero or below.
  if (!window_ || !windowed_ || width <= 0 || height <= 0) return;
  SDL_SetWindowSize(window_, width, height);
  OnWindowResized();
}

void Graphics::WindowToLogical(float wx, float wy, float* lx, float* ly) const {
  letterbox_.WindowToLogical(wx, wy, lx, ly);
}

void Graphics::LogicalToWindow(float lx, float ly, float* wx, float* wy) const {
  letterbox_.LogicalToWindow(lx, ly, wx, wy);
}

void Graphics::SetMaxFramesInFlight(int frames) {
  // A value of 0 or below becomes 1.
  max_frames_in_flight_ = std::max(frames, 1);
}

void Graphics::Present() {
  if (!window_) return;
  SDL_GL_SwapWindow(window_);
  // A software rasteriser (and a busy GPU) would otherwise queue frames
  // for seconds: the loop would read input long before it is seen.
  frame_fences_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  // With the default of 2, the third Present holds three fences, so it waits on the oldest and
  // leaves two.
  while (static_cast<int>(frame_fences_.size()) > max_frames_in_flight_) {
    GLsync oldest = static_cast<GLsync>(frame_fences_.front());
    frame_fences_.pop_front();
    // A lost context never signals; one second is far beyond any frame.
    constexpr GLuint64 kOneSecond = 1000000000;
    // glFenceSync returns 0 on failure. Such an entry is dropped without waiting.
    if (oldest) {
      // The flush bit makes sure the fence has been submitted, so the wait can end. The fence is
      // deleted whether the wait ends or times out.
      glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
      glDeleteSync(oldest);
    }
  }
}

// Only Close calls this, after it has made the context current.
void Graphics::DropFrameFences() {
  for (void* fence : frame_fences_)
    if (fence) glDeleteSync(static_cast<GLsync>(fence));
  frame_fences_.clear();
}

bool Graphics::Snapshot(const std::string& filename) {
  if (!renderer_) return false;
  // The image is the logical size, and each row holds width × 4 bytes of RGBA.
  const std::vector<uint8_t> rgba =
      renderer_->ReadScreen(screen_width_, screen_height_);
  return stbi_write_png(filename.c_str(), screen_width_, screen_height_, 4,
                        rgba.data(), screen_width_ * 4) != 0;
}

std::vector<std::string> Graphics::DescribeTextures(bool by_size,
                                                    bool by_ugly_size) const {
  // Without an open window there is no store, so the list is empty.
  if (!textures_) return {};
  return textures_->Describe(by_size, by_ugly_size);
}

}  // namespace platform
