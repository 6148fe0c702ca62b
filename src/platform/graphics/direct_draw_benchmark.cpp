/*
 * Draws a list of quads straight to the window with the quad shader, one draw call per run of
 * neighbouring quads that share a texture and blend mode, and counts those calls. Init must run
 * once while the window is open: it builds the shader, a vertex array and an index buffer of six
 * indices a quad. DrawFrame then clears the default framebuffer, streams the vertices and draws
 * each run. Present and Finish hand the frame to the window or wait for the GPU.
 */
#include "platform/graphics/direct_draw_benchmark.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "platform/graphics/graphics.h"
#include "platform/graphics/texture_store.h"
#include "platform/hge_impl.h"

namespace platform {
namespace {

// 16383 quads use 65532 vertices, so the highest index is 65531 and fits an unsigned 16-bit index.
constexpr int kMaxQuads = 16383;  // 16-bit indices

}  // namespace

DirectDrawBenchmark::DirectDrawBenchmark(HGE* hge)
    : graphics_(static_cast<HGEImpl*>(hge)->GraphicsService()) {}

// The GL names are deleted only while the window is open, because deleting them needs the context
// that Graphics::Close destroys.
DirectDrawBenchmark::~DirectDrawBenchmark() {
  if (!graphics_.IsOpen()) return;
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool DirectDrawBenchmark::Init(std::string* error) {
  if (!graphics_.IsOpen()) {
    *error = "the window is not open";
    return false;
  }
  if (!shader_.Build(error)) return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  QuadShader::SetUpVertexLayout();
  // Quad q uses vertices 4q..4q+3 as the triangles (0,1,2) and (0,2,3); quad 1 gives 4,5,6,4,6,7.
  std::vector<uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    const int b = q * 4;
    for (int i : {b, b + 1, b + 2, b, b + 2, b + 3})
      indices.push_back(static_cast<uint16_t>(i));
  }
  glGenBuffers(1, &ibo_);
  // The element buffer is bound while vao_ is bound, so the vertex array keeps it for later draws.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t),
               indices.data(), GL_STATIC_DRAW);
  return true;
}

int DirectDrawBenchmark::DrawFrame(const std::vector<hgeQuad>& quads,
                                   uint32_t clear_argb) {
  const Letterbox& screen = graphics_.Placement();
  const float w = static_cast<float>(screen.DrawableWidth());
  const float h = static_cast<float>(screen.DrawableHeight());
  // A negative sy turns logical y, which grows downward, into clip y, which grows upward. With a
  // 1024-wide drawable, scale 1 and offset 0, x 0 maps to -1 and x 1024 maps to 1.
  const float sx = 2.0f * screen.Scale() / w;
  const float sy = -2.0f * screen.Scale() / h;
  const float projection[16] = {sx,
                                0,
                                0,
                                0,
                                0,
                                sy,
                                0,
                                0,
                                0,
                                0,
                                1,
                                0,
                                2.0f * screen.OffsetX() / w - 1.0f,
                                1.0f - 2.0f * screen.OffsetY() / h,
                                0,
                                1};

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.DrawableWidth(), screen.DrawableHeight());
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // The clear colour is packed as ARGB: 0xFF102030 clears to red 0x10, green 0x20, blue 0x30 and
  // full alpha.
  glClearColor(((clear_argb >> 16) & 0xFF) / 255.0f,
               ((clear_argb >> 8) & 0xFF) / 255.0f,
               (clear_argb & 0xFF) / 255.0f, (clear_argb >> 24) / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  shader_.Use();
  shader_.SetProjection(projection);
  glBindVertexArray(vao_);
  // The array-buffer binding is not part of the vertex array's state, so vbo_ is bound again
  // before glBufferData writes to it.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glActiveTexture(GL_TEXTURE0);

  // Quads beyond kMaxQuads are not drawn.
  const size_t count = std::min<size_t>(quads.size(), kMaxQuads);
  vertices_.resize(count * 4);
  for (size_t i = 0; i < count; ++i)
    std::copy(quads[i].v, quads[i].v + 4, vertices_.begin() + i * 4);
  glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(hgeVertex),
               vertices_.data(), GL_STREAM_DRAW);

  int calls = 0;
  size_t start = 0;
  // -1 matches no blend value, so the first run always sets the blend.
  int blend = -1;
  while (start < count) {
    size_t end = start + 1;
    while (end < count && quads[end].tex == quads[start].tex &&
           quads[end].blend == quads[start].blend)
      ++end;
    graphics_.textures()->Bind(quads[start].tex, graphics_.TextureFilter());
    if (quads[start].blend != blend) {
      blend = quads[start].blend;
      shader_.SetBlend(blend);
    }
    // The byte offset selects the run's indices. For textures A, A, B the second call draws 6
    // indices from byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6),
                   GL_UNSIGNED_SHORT,
                   reinterpret_cast<void*>(start * 6 * sizeof(uint16_t)));
    ++calls;
    start = end;
  }
  return calls;
}

void DirectDrawBenchmark::Present() { graphics_.Present(); }

void DirectDrawBenchmark::Finish() { glFinish(); }

}  // namespace platform
