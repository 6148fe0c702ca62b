#include "graphics/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "graphics/texture_store.h"

namespace platform {
namespace {

// Quads per batch at most. Large enough that a frame of many small quads
// (particles, text) stays one batch per texture and blend run (drawn with
// one GL call for every 16384 quads).
constexpr int kMaxQuads = 65536;

}  // namespace

Renderer::Renderer(TextureStore& textures) : textures_(textures) {}

Renderer::~Renderer() = default;

bool Renderer::Init(std::string* error) {
  if (!shader_.Build(error)) return false;
  quads_ = std::make_unique<QuadVertexArray>(kMaxQuads, true);
  vertices_.reserve(kMaxQuads * 4);
  adds_.reserve(kMaxQuads * 4);
  return true;
}

void Renderer::SetScreen(const Letterbox& letterbox) {
  if (in_scene_ && target_ == 0) Flush();
  screen_ = letterbox;
  if (in_scene_ && target_ == 0) {
    glViewport(0, 0, screen_.DrawableWidth(), screen_.DrawableHeight());
    UpdateProjection();
    ApplyClipping();
  }
}

void Renderer::SetTextureFilter(bool filter) {
  Flush();
  filter_ = filter;
}

void Renderer::SetZBuffer(bool zbuffer) { zbuffer_ = zbuffer; }

void Renderer::RestoreState() {
  shader_.Use();
  quads_->Bind();
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_CULL_FACE);
  if (depth_test_) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  applied_blend_ = -1;
}

bool Renderer::BeginScene(uint32_t target) {
  if (in_scene_) return false;
  if (target) {
    bool depth = false;
    if (!textures_.TargetFramebuffer(target, &framebuffer_, &target_w_,
                                     &target_h_, &depth))
      return false;
    depth_test_ = depth;
  } else {
    framebuffer_ = 0;
    target_w_ = screen_.DrawableWidth();
    target_h_ = screen_.DrawableHeight();
    depth_test_ = zbuffer_;
  }
  target_ = target;
  in_scene_ = true;
  pending_clear_ = false;
  draw_calls_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, target_w_, target_h_);
  RestoreState();
  SetTransform(0, 0, 0, 0, 0, 0, 0);
  SetClipping(0, 0, 0, 0);
  return true;
}

bool Renderer::EndScene() {
  if (!in_scene_) return false;
  Flush();
  last_draw_calls_ = draw_calls_;
  in_scene_ = false;
  return target_ == 0;
}

void Renderer::Clear(uint32_t argb) {
  if (!in_scene_) return;
  Flush();
  pending_clear_argb_ = argb;
  // A clipped clear or one of a depth buffer happens now; the others wait
  // for the next quad, which may cover everything anyway.
  if (!clipping_ && !depth_test_) {
    pending_clear_ = true;
    return;
  }
  ClearNow();
}

void Renderer::ClearNow() {
  pending_clear_ = false;
  const uint32_t argb = pending_clear_argb_;
  glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f,
               (argb & 0xFF) / 255.0f, (argb >> 24) / 255.0f);
  GLbitfield mask = GL_COLOR_BUFFER_BIT;
  if (depth_test_) {
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    mask |= GL_DEPTH_BUFFER_BIT;
    applied_blend_ = -1;  // the depth mask belongs to the blend state
  }
  glClear(mask);
}

bool Renderer::DrawsOpaque(const hgeVertex* v, int count, uint32_t tex,
                           int blend) {
  if (count < 3 || !(blend & BLEND_ALPHABLEND)) return false;
  for (int i = 0; i < count; ++i)
    if ((v[i].col >> 24) != 0xFF) return false;
  if (tex != known_texture_ || known_texture_opaque_ < 0) {
    known_texture_ = tex;
    known_texture_opaque_ = textures_.IsOpaque(tex) ? 1 : 0;
  }
  return known_texture_opaque_ == 1;
}

bool Renderer::CoversTarget(const hgeVertex* v) const {
  static const float kIdentity[6] = {1, 0, 0, 0, 1, 0};
  if (!std::equal(view_, view_ + 6, kIdentity)) return false;
  // An upright rectangle: corners in order, either way round.
  const bool rows = v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x &&
                    v[1].x == v[2].x;
  const bool columns = v[0].x == v[1].x && v[2].x == v[3].x &&
                       v[0].y == v[3].y && v[1].y == v[2].y;
  if (!rows && !columns) return false;
  const float x0 = std::min(v[0].x, v[2].x), x1 = std::max(v[0].x, v[2].x);
  const float y0 = std::min(v[0].y, v[2].y), y1 = std::max(v[0].y, v[2].y);
  float ax0 = 0, ay0 = 0, ax1 = static_cast<float>(target_w_),
        ay1 = static_cast<float>(target_h_);
  // The window's logical plane reaches into the bars beside the picture.
  if (target_ == 0) screen_.VisibleArea(&ax0, &ay0, &ax1, &ay1);
  return x0 <= ax0 && y0 <= ay0 && x1 >= ax1 && y1 >= ay1;
}

const TextureStore::Binding& Renderer::BindingOf(uint32_t tex) {
  if (!bound_valid_ || tex != bound_texture_ ||
      bound_generation_ != textures_.Generation()) {
    binding_ = textures_.BindingOf(tex);
    bound_texture_ = tex;
    bound_generation_ = textures_.Generation();
    bound_valid_ = true;
  }
  return binding_;
}

namespace {

// Whether filtering at these coordinates stays within the picture and the
// edge pixels repeated around it on its page.
bool WithinPadding(const hgeVertex* v, int count,
                   const TextureStore::Binding& b) {
  for (int i = 0; i < count; ++i)
    if (!(v[i].tx >= -b.u_margin && v[i].tx <= 1 + b.u_margin &&
          v[i].ty >= -b.v_margin && v[i].ty <= 1 + b.v_margin))
      return false;
  return true;
}

}  // namespace

void Renderer::Add(const hgeVertex* v, int count, uint32_t tex, int blend) {
  if (!in_scene_) return;
  const TextureStore::Binding* binding = &BindingOf(tex);
  hgeVertex mapped[4];
  if (binding->atlas) {
    if (!WithinPadding(v, count, *binding)) {
      // Coordinates past the edges would show the page's neighbours: the
      // picture moves to a texture of its own, where they clamp as they
      // always did. The quads so far may still use its slot.
      DrawBatch();
      textures_.Detach(tex);
      binding = &BindingOf(tex);
    } else {
      for (int i = 0; i < count; ++i) {
        mapped[i] = v[i];
        mapped[i].tx = binding->u_offset + v[i].tx * binding->u_scale;
        mapped[i].ty = binding->v_offset + v[i].ty * binding->v_scale;
      }
      v = mapped;
    }
  }
  const uint32_t unit = binding->unit;
  // Alpha-blended and additive quads share a run (the mode goes with each
  // vertex); depth writes only matter while depth is tested.
  int state = blend & BLEND_COLORADD;
  if (depth_test_) state |= blend & BLEND_ZWRITE;
  // An opaque quad joins a blended run of its texture and mode rather than
  // splitting it: quads that alternate would otherwise cost a call each.
  const bool joins_blended_run =
      !vertices_.empty() && unit == batch_unit_ && state == batch_blend_;
  if (!joins_blended_run && DrawsOpaque(v, count, tex, blend)) {
    state |= kOpaque;
    // Whatever the clear would leave is drawn over entirely.
    if (pending_clear_ && count == 4 && CoversTarget(v)) pending_clear_ = false;
  }
  const Primitive primitive =
      count == 2 ? Primitive::kLines : Primitive::kQuads;
  const size_t room =
      primitive == Primitive::kLines ? kMaxQuads * 4 - 2 : kMaxQuads * 4 - 4;
  if (primitive != primitive_ || unit != batch_unit_ || state != batch_blend_ ||
      vertices_.size() > room) {
    DrawBatch();
    primitive_ = primitive;
    batch_unit_ = unit;
    batch_blend_ = state;
  }
  vertices_.insert(vertices_.end(), v, v + count);
  // A triangle is a quad whose last corner repeats the third.
  if (count == 3) vertices_.push_back(v[2]);
  adds_.resize(vertices_.size(), (blend & BLEND_ALPHABLEND) ? 0 : 255);
}

void Renderer::RenderQuad(const hgeQuad& quad) {
  Add(quad.v, 4, quad.tex, quad.blend);
}

void Renderer::RenderTriple(const hgeTriple& triple) {
  Add(triple.v, 3, triple.tex, triple.blend);
}

void Renderer::RenderLine(float x1, float y1, float x2, float y2,
                          uint32_t color, float z) {
  // Through pixel centres, so that a line on whole coordinates covers
  // exactly the pixels it names.
  const hgeVertex v[2] = {{x1 + 0.5f, y1 + 0.5f, z, color, 0, 0},
                          {x2 + 0.5f, y2 + 0.5f, z, color, 0, 0}};
  Add(v, 2, 0, BLEND_DEFAULT);
}

void Renderer::Flush() {
  DrawBatch();
  if (pending_clear_) ClearNow();
  known_texture_opaque_ = -1;
}

void Renderer::DrawBatch() {
  if (vertices_.empty()) return;
  if (pending_clear_) ClearNow();
  textures_.Bind(batch_unit_, filter_);
  if (batch_blend_ != applied_blend_) {
    const int changed = applied_blend_ < 0 ? -1 : batch_blend_ ^ applied_blend_;
    if (changed & ~kOpaque)
      shader_.SetBlend((batch_blend_ & ~kOpaque) | BLEND_ALPHABLEND);
    if (changed & kOpaque) {
      if (batch_blend_ & kOpaque)
        glDisable(GL_BLEND);
      else
        glEnable(GL_BLEND);
    }
    applied_blend_ = batch_blend_;
  }
  QuadVertexArray::Upload(vertices_.data(), vertices_.size());
  quads_->UploadAdd(adds_.data(), adds_.size());
  if (primitive_ == Primitive::kLines) {
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()));
    ++draw_calls_;
  } else {
    draw_calls_ += QuadVertexArray::DrawQuads(0, vertices_.size() / 4);
  }
  vertices_.clear();
  adds_.clear();
}

void Renderer::SetTransform(float x, float y, float dx, float dy, float rot,
                            float hscale, float vscale) {
  DrawBatch();
  if (hscale == 0.0f && vscale == 0.0f) {
    const float identity[6] = {1, 0, 0, 0, 1, 0};
    std::copy(identity, identity + 6, view_);
  } else {
    // Scale and rotate about (x, y), then move by (dx, dy).
    const float c = std::cos(rot), s = std::sin(rot);
    const float a = c * hscale, b = -s * vscale;
    const float d = s * hscale, e = c * vscale;
    view_[0] = a;
    view_[1] = b;
    view_[2] = x + dx - (a * x + b * y);
    view_[3] = d;
    view_[4] = e;
    view_[5] = y + dy - (d * x + e * y);
  }
  if (in_scene_) UpdateProjection();
}

void Renderer::UpdateProjection() {
  if (target_ == 0) {
    float sx, ox, sy, oy;
    screen_.ClipSpace(&sx, &ox, &sy, &oy);
    shader_.SetProjection(sx, ox, sy, oy, view_);
  } else {
    // Row 0 of a target is its first texture row, so that the target
    // texture maps the right way up with v = 0 at the top.
    shader_.SetProjection(2.0f / target_w_, -1.0f, 2.0f / target_h_, -1.0f,
                          view_);
  }
}

void Renderer::SetClipping(int x, int y, int w, int h) {
  Flush();
  clipping_ = !(x == 0 && y == 0 && w == 0 && h == 0);
  clip_[0] = x;
  clip_[1] = y;
  clip_[2] = std::max(w, 0);
  clip_[3] = std::max(h, 0);
  if (in_scene_) ApplyClipping();
}

void Renderer::ApplyClipping() {
  if (!clipping_) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  if (target_ == 0) {
    int x, y, w, h;
    screen_.LogicalRectToDrawable(static_cast<float>(clip_[0]),
                                  static_cast<float>(clip_[1]),
                                  static_cast<float>(clip_[2]),
                                  static_cast<float>(clip_[3]), &x, &y, &w, &h);
    glScissor(x, screen_.DrawableHeight() - y - h, w, h);
  } else {
    glScissor(clip_[0], clip_[1], clip_[2], clip_[3]);
  }
}

std::vector<uint8_t> Renderer::ReadScreen(int logical_w, int logical_h) {
  int x, y, w, h;
  screen_.LogicalRectToDrawable(0, 0, static_cast<float>(logical_w),
                                static_cast<float>(logical_h), &x, &y, &w, &h);
  const bool drawing = in_scene_ && target_ == 0;
  if (drawing) Flush();
  if (w <= 0 || h <= 0)
    return std::vector<uint8_t>(static_cast<size_t>(logical_w) * logical_h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  while (glGetError() != GL_NO_ERROR) {
  }
  // Between scenes the back buffer is undefined after the swap.
  glReadBuffer(drawing ? GL_BACK : GL_FRONT);
  if (glGetError() != GL_NO_ERROR) glReadBuffer(GL_BACK);
  std::vector<uint8_t> window(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(x, screen_.DrawableHeight() - y - h, w, h, GL_RGBA,
               GL_UNSIGNED_BYTE, window.data());
  glReadBuffer(GL_BACK);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, in_scene_ ? framebuffer_ : 0);

  // Nearest pixel, rows from the top, opaque.
  std::vector<uint8_t> picture(static_cast<size_t>(logical_w) * logical_h * 4);
  for (int py = 0; py < logical_h; ++py) {
    const int sy = std::min(h - 1, py * h / logical_h);
    const uint8_t* row =
        window.data() + static_cast<size_t>(h - 1 - sy) * w * 4;
    for (int px = 0; px < logical_w; ++px) {
      const int sx = std::min(w - 1, px * w / logical_w);
      uint8_t* out =
          picture.data() + (static_cast<size_t>(py) * logical_w + px) * 4;
      std::copy(row + sx * 4, row + sx * 4 + 3, out);
      out[3] = 255;
    }
  }
  return picture;
}

}  // namespace platform
