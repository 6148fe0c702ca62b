/*
 * Keeps GL textures behind integer handles of three kinds: pictures with a texture of their own,
 * pictures packed with padded edges into shared atlas pages kAtlasSide wide, and render targets (a
 * texture plus a framebuffer). Load decodes with stb_image and tries an atlas page before a
 * texture of its own. Binding tells a drawer which unit to bind and how to map a picture's 0..1
 * coordinates onto its page. generation_ rises whenever such a mapping may change (a page grows, a
 * picture leaves a page, a texture is deleted, Clear), so callers can tell when a cached Binding
 * is stale. Lock and Unlock hand out a CPU copy of BGRA words, and a picture locked for writing
 * first moves off its page.
 */
#include "graphics/texture_store.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace platform {
namespace {

// Smallest power of two not below v; 0 and 1 both give 1, and 300 gives 512.
uint64_t NextPowerOfTwo(uint64_t v) {
  uint64_t p = 1;
  while (p < v) p <<= 1;
  return p;
}

uint64_t Bytes(int w, int h) { return static_cast<uint64_t>(w) * h * 4; }

// The bytes a power-of-two texture would waste on this picture: 300x200 gives 512*256*4 -
// 300*200*4 = 284288.
uint64_t UglyBytes(int w, int h) {
  return NextPowerOfTwo(w) * NextPowerOfTwo(h) * 4 - Bytes(w, h);
}

// Pixels as 32-bit words whose alpha byte is the top one (ARGB/BGRA in a
// little-endian word) or, for RGBA bytes, every fourth byte.
bool AllOpaqueWords(const uint32_t* pixels, size_t count) {
  return std::all_of(pixels, pixels + count,
                     [](uint32_t p) { return (p >> 24) == 0xFF; });
}

// count is in pixels; the alpha is the last of each four bytes.
bool AllOpaqueBytes(const uint8_t* rgba, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (rgba[i * 4 + 3] != 0xFF) return false;
  return true;
}

// Acts on the texture bound to GL_TEXTURE_2D; a mipmapped min filter only when the texture has
// mipmaps.
void ApplyFilter(bool filter, bool mipmap) {
  GLint min_filter = filter ? (mipmap ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR)
                            : (mipmap ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                  filter ? GL_LINEAR : GL_NEAREST);
}

// The picture with its edge pixels repeated `pad` times around it.
std::vector<uint8_t> Padded(int w, int h, const uint8_t* rgba, int pad) {
  // Each output pixel takes the nearest source pixel by clamping, so the corners repeat the corner
  // pixels: with w = 10 and pad = 2, x = 0 reads column 0 and x = 13 reads column 9. w and h must
  // be at least 1.
  const int pw = w + 2 * pad, ph = h + 2 * pad;
  std::vector<uint8_t> out(static_cast<size_t>(pw) * ph * 4);
  for (int y = 0; y < ph; ++y) {
    const int sy = std::clamp(y - pad, 0, h - 1);
    const uint8_t* row = rgba + static_cast<size_t>(sy) * w * 4;
    uint8_t* dst = out.data() + static_cast<size_t>(y) * pw * 4;
    for (int x = 0; x < pw; ++x) {
      const int sx = std::clamp(x - pad, 0, w - 1);
      std::copy(row + sx * 4, row + sx * 4 + 4, dst + x * 4);
    }
  }
  return out;
}

// Page heights go in steps, so that a page grows now and then rather than
// with every picture.
int RowsFor(int height) {
  // Rounds up to a multiple of 16 and caps at the page side: 37 rows give 48.
  constexpr int kStep = 16;
  return std::min(TextureStore::kAtlasSide,
                  (height + kStep - 1) / kStep * kStep);
}

}  // namespace

// A 1x1 white texture, bound by Bind for any unknown handle or page; all four bytes are 0xFF, so
// byte order does not matter.
TextureStore::TextureStore() {
  const uint32_t white = 0xFFFFFFFF;
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE,
               &white);
  ApplyFilter(false, false);
}

TextureStore::~TextureStore() {
  Clear();
  if (white_) glDeleteTextures(1, &white_);
}

// rgba holds width * height RGBA bytes. Opacity is taken from these bytes, since the texture
// itself is not read back here.
uint32_t TextureStore::AddTexture(int width, int height, const void* rgba,
                                  bool mipmap, const std::string& name) {
  Texture t;
  t.width = width;
  t.height = height;
  t.mipmap = mipmap;
  t.name = name;
  t.opaque = AllOpaqueBytes(static_cast<const uint8_t*>(rgba),
                            static_cast<size_t>(width) * height);
  glGenTextures(1, &t.gl_name);
  glBindTexture(GL_TEXTURE_2D, t.gl_name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, rgba);
  // Clamping keeps the edge texels from wrapping onto the opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmap) glGenerateMipmap(GL_TEXTURE_2D);
  // Handles come from one counter shared with atlas pictures and are not reused.
  const uint32_t handle = next_texture_++;
  textures_.emplace(handle, std::move(t));
  return handle;
}

// The slot holds the picture plus kAtlasPadding on every side. Pages are tried in map order; when
// none has room a fresh page is tried, and a picture too big even for an empty page gives 0, which
// sends Load to AddTexture.
uint32_t TextureStore::AddToAtlas(int width, int height, const uint8_t* rgba,
                                  const std::string& name) {
  const int pw = width + 2 * kAtlasPadding, ph = height + 2 * kAtlasPadding;
  AtlasPacker::Rect slot;
  uint32_t page_id = 0;
  for (auto& [id, page] : pages_)
    if (page.packer.Place(pw, ph, &slot)) {
      page_id = id;
      break;
    }
  if (!page_id) {
    Page page;
    if (!page.packer.Place(pw, ph, &slot)) return 0;
    page_id = next_page_++;
    pages_.emplace(page_id, std::move(page));
  }
  // A page is resident whole, so it is only as high as the rows in use.
  Page& page = pages_[page_id];
  // For a fresh page (height 0) this also creates its texture.
  if (page.packer.Bottom() > page.height)
    GrowPage(&page, RowsFor(page.packer.Bottom()));
  const std::vector<uint8_t> padded =
      Padded(width, height, rgba, kAtlasPadding);
  glBindTexture(GL_TEXTURE_2D, page.gl_name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Writes the picture and its repeated edges into the slot in one upload.
  glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, pw, ph, GL_RGBA,
                  GL_UNSIGNED_BYTE, padded.data());
  Texture t;
  t.width = width;
  t.height = height;
  t.name = name;
  t.opaque = AllOpaqueBytes(rgba, static_cast<size_t>(width) * height);
  t.page = page_id;
  t.slot = slot;
  const uint32_t handle = next_texture_++;
  textures_.emplace(handle, std::move(t));
  return handle;
}

// Replaces the page texture with one of the new height. The fresh texture stays bound, which the
// copy below relies on.
void TextureStore::GrowPage(Page* page, int height) {
  const int w = kAtlasSide, h = page->height;
  GLuint grown = 0;
  glGenTextures(1, &grown);
  glBindTexture(GL_TEXTURE_2D, grown);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Nothing to copy yet.
  if (h == 0) {  // a new page
    page->gl_name = grown;
    page->height = height;
    page->applied_filter = -1;
    return;
  }
  // The old page's pixels move over on the GPU.
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                         GL_TEXTURE_2D, page->gl_name, 0);
  // Copies the old page's w x h pixels from the read framebuffer into the bound, grown texture at
  // its origin.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &page->gl_name);
  page->gl_name = grown;
  // -1 makes the next Bind set the filter on the new texture.
  page->applied_filter = -1;
  page->height = height;
  // Every picture on the page has new coordinates.
  ++generation_;
}

// Reads the picture's interior, skipping the padding, as BGRA into 32-bit words, and restores the
// read framebuffer binding afterwards.
void TextureStore::ReadFromPage(const Texture& t,
                                std::vector<uint32_t>* argb) const {
  argb->resize(static_cast<size_t>(t.width) * t.height);
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                         GL_TEXTURE_2D, pages_.at(t.page).gl_name, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // Row 0 of a texture is row 0 of its framebuffer: no flip.
  glReadPixels(t.slot.x + kAtlasPadding, t.slot.y + kAtlasPadding, t.width,
               t.height, GL_BGRA, GL_UNSIGNED_BYTE, argb->data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  glDeleteFramebuffers(1, &framebuffer);
}

// Frees the picture's slot and deletes the page once nothing is left on it. t.gl_name is not set
// here; the caller must give the picture a texture or erase it.
void TextureStore::LeavePage(Texture& t) {
  auto page = pages_.find(t.page);
  t.page = 0;
  // Its Binding changes from a page unit to its own handle.
  ++generation_;
  if (page == pages_.end()) return;
  page->second.packer.Remove(t.slot);
  if (page->second.packer.Empty()) {
    glDeleteTextures(1, &page->second.gl_name);
    pages_.erase(page);
  }
}

// Copies the picture off its page into a texture of its own, keeping its handle. The pixels are
// read before LeavePage, which may delete the page. Renderer::Add calls this after drawing its
// batch, so quads already gathered still sample the page.
void TextureStore::Detach(uint32_t tex) {
  auto it = textures_.find(tex);
  if (it == textures_.end() || !it->second.page) return;
  Texture& t = it->second;
  std::vector<uint32_t> pixels;
  ReadFromPage(t, &pixels);
  LeavePage(t);
  glGenTextures(1, &t.gl_name);
  glBindTexture(GL_TEXTURE_2D, t.gl_name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_BGRA,
               GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.applied_filter = -1;
}

// An unknown handle gives a default Binding. On a page the unit is kPageUnit with the page id, so
// every picture on one page shares a unit and thus a batch.
TextureStore::Binding TextureStore::BindingOf(uint32_t tex) const {
  Binding b;
  auto it = textures_.find(tex);
  if (it == textures_.end()) return b;
  const Texture& t = it->second;
  if (!t.page) {
    b.unit = tex;
    return b;
  }
  const float page_w = static_cast<float>(kAtlasSide);
  const float page_h = static_cast<float>(pages_.at(t.page).height);
  b.unit = kPageUnit | t.page;
  b.atlas = true;
  // Offsets and scales map 0..1 onto the interior of the slot, measured against the page's current
  // height.
  b.u_offset = (t.slot.x + kAtlasPadding) / page_w;
  b.v_offset = (t.slot.y + kAtlasPadding) / page_h;
  b.u_scale = t.width / page_w;
  b.v_scale = t.height / page_h;
  // Filtering reaches half a texel past a coordinate.
  b.u_margin = (kAtlasPadding - 0.5f) / t.width;
  b.v_margin = (kAtlasPadding - 0.5f) / t.height;
  return b;
}

// A transparent black texture of its own, never on a page; it counts as not opaque.
uint32_t TextureStore::Create(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxTextureSide ||
      height > kMaxTextureSide)
    return 0;
  std::vector<uint32_t> zero(static_cast<size_t>(width) * height, 0);
  return AddTexture(width, height, zero.data(), false, "");
}

// The size limit comes from stb_image taking an int length.
uint32_t TextureStore::Load(const void* data, size_t size, bool mipmap,
                            const std::string& name, std::string* error) {
  if (!data || size == 0 || size > INT_MAX) {
    *error = "empty file";
    return 0;
  }
  int w = 0, h = 0, channels = 0;
  // The header first: a picture too large is refused before decoding it.
  if (stbi_info_from_memory(static_cast<const stbi_uc*>(data),
                            static_cast<int>(size), &w, &h, &channels) &&
      (w > kMaxTextureSide || h > kMaxTextureSide)) {
    *error = "picture too large";
    return 0;
  }
  stbi_uc* pixels =
      stbi_load_from_memory(static_cast<const stbi_uc*>(data),
                            static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    *error = reason ? reason : "unknown image format";
    return 0;
  }
  uint32_t handle = 0;
  // Catches a picture whose header check failed but whose decoding did not.
  if (w > kMaxTextureSide || h > kMaxTextureSide)
    *error = "picture too large";
  else if (!mipmap && w <= kAtlasMaxSide && h <= kAtlasMaxSide &&
           w * h <= kAtlasMaxArea)
    handle = AddToAtlas(w, h, pixels, name);
  // A picture too large keeps handle 0 with the error set; one the atlas refused gets a texture of
  // its own.
  if (!handle && w <= kMaxTextureSide && h <= kMaxTextureSide)
    handle = AddTexture(w, h, pixels, mipmap, name);
  stbi_image_free(pixels);
  return handle;
}

// Deletes either kind of picture but leaves targets_ alone; FreeTarget calls this for a target's
// texture.
void TextureStore::DeleteTexture(uint32_t tex) {
  auto it = textures_.find(tex);
  if (it == textures_.end()) return;
  if (it->second.page)
    LeavePage(it->second);
  else
    glDeleteTextures(1, &it->second.gl_name);
  ++generation_;
  textures_.erase(it);
}

void TextureStore::Free(uint32_t tex) {
  auto it = textures_.find(tex);
  // Textures of render targets are refused here; FreeTarget also deletes their framebuffer and
  // depth buffer.
  if (it == textures_.end() || it->second.target) return;
  DeleteTexture(tex);
}

// 0 for an unknown handle, as with Height.
int TextureStore::Width(uint32_t tex) const {
  auto it = textures_.find(tex);
  return it == textures_.end() ? 0 : it->second.width;
}

int TextureStore::Height(uint32_t tex) const {
  auto it = textures_.find(tex);
  return it == textures_.end() ? 0 : it->second.height;
}

// An unknown handle counts as opaque, which matches Bind drawing it with the white texture.
bool TextureStore::IsOpaque(uint32_t tex) const {
  auto it = textures_.find(tex);
  return it == textures_.end() || it->second.opaque;
}

// Returns a pointer into a buffer of the whole texture, at (left, top), with rows t.width words
// apart. Only one lock per texture at a time; a second Lock gives null until Unlock.
uint32_t* TextureStore::Lock(uint32_t tex, bool read_only, int left, int top,
                             int width, int height) {
  auto it = textures_.find(tex);
  if (it == textures_.end() || it->second.locked) return nullptr;
  Texture& t = it->second;
  // A zero width or height locks the whole texture.
  if (width == 0 || height == 0) {
    left = top = 0;
    width = t.width;
    height = t.height;
  }
  // Written as left > t.width - width so that left + width cannot overflow.
  if (left < 0 || top < 0 || width < 0 || height < 0 ||
      left > t.width - width || top > t.height - height)
    return nullptr;
  // A picture about to be written moves off its page to a texture of its
  // own; one only read is read from the page.
  if (t.page && !read_only) Detach(tex);
  // Only a read-only lock can still find the picture on its page.
  if (t.page) {
    ReadFromPage(t, &t.lock_pixels);
  } else if (read_only || !t.pixels_current || t.target) {
    // A render target's pixels change on the GPU, so it is always read
    // back; so are read-only locks, whose callers may scribble on what
    // they get.
    t.lock_pixels.resize(static_cast<size_t>(t.width) * t.height);
    glBindTexture(GL_TEXTURE_2D, t.gl_name);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                  t.lock_pixels.data());
  }
  // Without a read-back, lock_pixels is the copy kept by the last writable Unlock.
  t.locked = true;
  t.lock_read_only = read_only;
  t.lock_left = left;
  t.lock_top = top;
  t.lock_width = width;
  t.lock_height = height;
  return t.lock_pixels.data() + static_cast<size_t>(top) * t.width + left;
}

// Uploads only the locked rectangle, then recomputes mipmaps and opacity.
void TextureStore::Unlock(uint32_t tex) {
  auto it = textures_.find(tex);
  if (it == textures_.end() || !it->second.locked) return;
  Texture& t = it->second;
  if (!t.lock_read_only) {
    glBindTexture(GL_TEXTURE_2D, t.gl_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows of the rectangle step through the whole-texture buffer; reset to 0 below for later
    // uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, t.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, t.lock_left, t.lock_top, t.lock_width,
                    t.lock_height, GL_BGRA, GL_UNSIGNED_BYTE,
                    t.lock_pixels.data() +
                        static_cast<size_t>(t.lock_top) * t.width +
                        t.lock_left);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (t.mipmap) glGenerateMipmap(GL_TEXTURE_2D);
    // The lock holds the whole texture, read back or kept.
    t.opaque =
        !t.target && AllOpaqueWords(t.lock_pixels.data(), t.lock_pixels.size());
  }
  t.locked = false;
  // The buffer is kept as the texture's current pixels only after a writable unlock of a texture
  // that is not a target; otherwise its memory is released.
  t.pixels_current = !t.lock_read_only && !t.target;
  if (!t.pixels_current) {
    t.lock_pixels.clear();
    t.lock_pixels.shrink_to_fit();
  }
}

// A unit with the kPageUnit bit names a page, any other one a texture handle. The filter is set
// again only when it differs from the one last applied; pages have no mipmaps.
void TextureStore::Bind(uint32_t unit, bool filter) {
  if (unit & kPageUnit) {
    auto page = pages_.find(unit & ~kPageUnit);
    if (page == pages_.end()) {
      glBindTexture(GL_TEXTURE_2D, white_);
      return;
    }
    glBindTexture(GL_TEXTURE_2D, page->second.gl_name);
    if (page->second.applied_filter != static_cast<int>(filter)) {
      ApplyFilter(filter, false);
      page->second.applied_filter = filter;
    }
    return;
  }
  auto it = textures_.find(unit);
  if (it == textures_.end()) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return;
  }
  Texture& t = it->second;
  glBindTexture(GL_TEXTURE_2D, t.gl_name);
  if (t.applied_filter != static_cast<int>(filter)) {
    ApplyFilter(filter, t.mipmap);
    t.applied_filter = filter;
  }
}

// Target handles have their own counter, apart from texture handles. The target is registered
// before the completeness check so that FreeTarget can delete all of it on failure. Framebuffer 0
// is bound on return.
uint32_t TextureStore::CreateTarget(int width, int height, bool depth) {
  const uint32_t tex = Create(width, height);
  if (!tex) return 0;
  Target target;
  target.texture = tex;
  target.width = width;
  target.height = height;
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         textures_[tex].gl_name, 0);
  if (depth) {
    glGenRenderbuffers(1, &target.depth_buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth_buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, target.depth_buffer);
  }
  const bool complete =
      glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const uint32_t handle = next_target_++;
  // Marks the texture so that Free refuses it and Lock always reads it back.
  textures_[tex].target = handle;
  textures_[tex].name = "target";
  targets_.emplace(handle, target);
  if (!complete) {
    FreeTarget(handle);
    return 0;
  }
  return handle;
}

void TextureStore::FreeTarget(uint32_t target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  glDeleteFramebuffers(1, &it->second.framebuffer);
  if (it->second.depth_buffer)
    glDeleteRenderbuffers(1, &it->second.depth_buffer);
  DeleteTexture(it->second.texture);
  targets_.erase(it);
}

uint32_t TextureStore::TargetTexture(uint32_t target) const {
  auto it = targets_.find(target);
  return it == targets_.end() ? 0 : it->second.texture;
}

// On an unknown target the outputs are left untouched.
bool TextureStore::TargetFramebuffer(uint32_t target, unsigned* framebuffer,
                                     int* width, int* height,
                                     bool* depth) const {
  auto it = targets_.find(target);
  if (it == targets_.end()) return false;
  *framebuffer = it->second.framebuffer;
  *width = it->second.width;
  *height = it->second.height;
  *depth = it->second.depth_buffer != 0;
  return true;
}

// The summary line comes first, then one line per texture, in handle order or, stably, largest
// first by bytes or by wasted bytes; by_size wins when both are set.
std::vector<std::string> TextureStore::Describe(bool by_size,
                                                bool by_ugly_size) const {
  std::vector<std::pair<uint32_t, const Texture*>> list;
  for (const auto& [handle, t] : textures_) list.emplace_back(handle, &t);
  if (by_size || by_ugly_size) {
    auto key = [&](const Texture* t) {
      return by_size ? Bytes(t->width, t->height)
                     : UglyBytes(t->width, t->height);
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) {
                       return key(a.second) > key(b.second);
                     });
  }
  std::vector<std::string> lines;
  uint64_t total = 0;
  for (const auto& [handle, t] : list) {
    char line[512];
    std::snprintf(
        line, sizeof(line), "texture %u: %s %dx%d %llu KB (ugly %llu KB)",
        handle, t->name.empty() ? "(created)" : t->name.c_str(), t->width,
        t->height,
        static_cast<unsigned long long>(Bytes(t->width, t->height) / 1024),
        static_cast<unsigned long long>(UglyBytes(t->width, t->height) / 1024));
    lines.emplace_back(line);
    // Pictures on pages count here at their own size and again in page_bytes.
    total += Bytes(t->width, t->height);
  }
  uint64_t page_bytes = 0;
  for (const auto& [id, page] : pages_)
    page_bytes += Bytes(kAtlasSide, page.height);
  char summary[160];
  std::snprintf(summary, sizeof(summary),
                "loaded textures: %zu, %llu KB; atlas pages: %zu, %llu KB",
                list.size(), static_cast<unsigned long long>(total / 1024),
                pages_.size(),
                static_cast<unsigned long long>(page_bytes / 1024));
  lines.insert(lines.begin(), summary);
  return lines;
}

// Targets go first, since FreeTarget deletes their textures through DeleteTexture. Page pictures
// are skipped below because their pixels live in the page texture. The white texture is kept.
void TextureStore::Clear() {
  while (!targets_.empty()) FreeTarget(targets_.begin()->first);
  for (auto& [handle, t] : textures_)
    if (!t.page) glDeleteTextures(1, &t.gl_name);
  textures_.clear();
  for (auto& [id, page] : pages_) glDeleteTextures(1, &page.gl_name);
  pages_.clear();
  ++generation_;
}

}  // namespace platform
