// Textures and render targets of the GL context, by handle. Handles start
// at 1; 0 means "no texture" (drawn white). A render target owns a colour
// texture (with a handle of its own) and an optional depth buffer.
//
// Small loaded pictures share atlas pages, so that quads of different
// pictures can go out in one draw call: each sits in its slot with its edge
// pixels repeated around it, so filtering near its edges samples what
// clamping would. Callers never see this: sizes, locks and texture
// coordinates are the picture's own, and the renderer maps coordinates onto
// the page (see BindingOf). Created textures, render targets, mipmapped and
// large pictures keep a texture of their own, and so does a picture once it
// is locked for writing or drawn with coordinates past its edges.
// Every call needs the GL context current.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "graphics/atlas_packer.h"

namespace platform {

class TextureStore {
 public:
  // The largest texture side the store accepts, in pixels.
  static constexpr int kMaxTextureSide = 16384;
  // Atlas pages are kAtlasSide wide and as high as the rows their
  // pictures take (at most kAtlasSide). A picture goes onto one when
  // neither side is over kAtlasMaxSide and it has at most kAtlasMaxArea
  // pixels (font pages and UI pictures do, full-screen pictures do not),
  // with kAtlasPadding repeated edge pixels around it.
  static constexpr int kAtlasSide = 2048;
  static constexpr int kAtlasMaxSide = 1024;
  static constexpr int kAtlasMaxArea = 1024 * 512;
  static constexpr int kAtlasPadding = 2;

  // What to bind for a texture and how its coordinates map there:
  // u' = u_offset + u * u_scale (v alike). Textures of one page share a
  // unit, so the renderer batches them together.
  struct Binding {
    uint32_t unit = 0;
    bool atlas = false;
    float u_offset = 0, u_scale = 1, v_offset = 0, v_scale = 1;
    // How far past 0..1 the picture's own coordinates may go on the page
    // and still sample only its repeated edge.
    float u_margin = 0, v_margin = 0;
  };

  TextureStore();
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // A transparent black texture; 0 when the size is not positive.
  uint32_t Create(int width, int height);
  // Decodes a PNG, JPEG, BMP or TGA picture; 0 with *error when it cannot.
  uint32_t Load(const void* data, size_t size, bool mipmap,
                const std::string& name, std::string* error);
  // Frees a texture; target textures are freed only with their target.
  void Free(uint32_t tex);
  bool Exists(uint32_t tex) const { return textures_.count(tex) != 0; }
  // 0 for an unknown handle. The stored and the loaded sizes are the same
  // (no padding), so both flags give the same answer.
  int Width(uint32_t tex) const;
  int Height(uint32_t tex) const;
  // Whether every texel has alpha 255 (known when the pixels arrive: at
  // load and at each unlock). No texture (0, unknown) draws white, which
  // is opaque; a render target's texture never counts as opaque.
  bool IsOpaque(uint32_t tex) const;

  // ARGB pixels of the rectangle with row stride = texture width, or
  // nullptr (unknown texture, already locked, rectangle outside). A zero
  // width or height means the whole texture. A texture written through a
  // lock keeps a copy of its pixels in memory from then on.
  uint32_t* Lock(uint32_t tex, bool read_only, int left, int top, int width,
                 int height);
  // Uploads the locked rectangle again unless it was locked read-only.
  void Unlock(uint32_t tex);

  // Unit 0 (white) for no or an unknown texture.
  Binding BindingOf(uint32_t tex) const;
  // Moves an atlas texture onto a texture of its own; nothing for others.
  // Pending quads that use it must be drawn before.
  void Detach(uint32_t tex);
  // Grows whenever a texture leaves a page or goes, or a page grows, so
  // that a binding kept from before can be told stale. Pending quads that
  // use a page must be drawn before a picture is loaded (it may grow the
  // page).
  uint64_t Generation() const { return generation_; }
  // Atlas pages in use.
  size_t AtlasPages() const { return pages_.size(); }

  // Binds a unit of BindingOf (a texture's handle when it has its own) to
  // texture unit 0 (0 or unknown: a white pixel), with linear or nearest
  // filtering.
  void Bind(uint32_t unit, bool filter);

  uint32_t CreateTarget(int width, int height, bool depth);
  void FreeTarget(uint32_t target);
  uint32_t TargetTexture(uint32_t target) const;
  // The framebuffer and size of a target; false for an unknown handle.
  bool TargetFramebuffer(uint32_t target, unsigned* framebuffer, int* width,
                         int* height, bool* depth) const;

  // The loaded textures as log lines: in handle order, by size (largest
  // first) or by "ugly size", the memory a power-of-two copy would waste.
  std::vector<std::string> Describe(bool by_size, bool by_ugly_size) const;

  // Frees everything (before the GL context goes).
  void Clear();

 private:
  struct Texture {
    unsigned gl_name = 0;
    int width = 0;
    int height = 0;
    bool mipmap = false;
    bool opaque = false;
    int applied_filter = -1;
    uint32_t target = 0;     // owning render target, 0 for none
    uint32_t page = 0;       // atlas page (gl_name is 0 then), 0 for none
    AtlasPacker::Rect slot;  // on the page, padding included
    std::string name;
    // The pixels of the last lock. After a write they are kept as a copy
    // of the texture (only locks change a texture that is not a target),
    // so the next write lock needs no read-back: a video frame costs one
    // upload.
    std::vector<uint32_t> lock_pixels;
    bool pixels_current = false;
    bool locked = false;
    bool lock_read_only = true;
    int lock_left = 0, lock_top = 0, lock_width = 0, lock_height = 0;
  };
  // Units of pages, apart from texture handles.
  static constexpr uint32_t kPageUnit = 0x80000000u;
  struct Page {
    unsigned gl_name = 0;
    int applied_filter = -1;
    int height = 0;  // rows of the GL texture
    AtlasPacker packer{kAtlasSide, kAtlasSide};
  };
  struct Target {
    unsigned framebuffer = 0;
    unsigned depth_buffer = 0;
    uint32_t texture = 0;
    int width = 0;
    int height = 0;
  };

  uint32_t AddTexture(int width, int height, const void* rgba, bool mipmap,
                      const std::string& name);
  // 0 when no page has room and no new page can be made.
  uint32_t AddToAtlas(int width, int height, const uint8_t* rgba,
                      const std::string& name);
  // The texture's pixels on its page, as ARGB rows.
  void ReadFromPage(const Texture& t, std::vector<uint32_t>* argb) const;
  void LeavePage(Texture& t);
  // Makes a page's texture `height` rows high, keeping its pictures where
  // they are.
  void GrowPage(Page* page, int height);
  void DeleteTexture(uint32_t tex);

  std::map<uint32_t, Texture> textures_;
  std::map<uint32_t, Target> targets_;
  std::map<uint32_t, Page> pages_;
  uint32_t next_page_ = 1;
  uint64_t generation_ = 0;
  uint32_t next_texture_ = 1;
  uint32_t next_target_ = 1;
  unsigned white_ = 0;
};

}  // namespace platform
