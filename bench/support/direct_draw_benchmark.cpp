/*
 * Draws quads along the shortest GL path, as a yardstick for the engine. The constructor takes the
 * platform graphics service out of the engine object. Init builds the quad shader and a vertex
 * array for 16383 quads, and must succeed before DrawFrame is called. DrawFrame clears the default
 * framebuffer, copies every quad's vertices into one array for a single upload, and issues one
 * draw per run of neighbouring quads that share texture and blend. Present and Finish only pass
 * through to the window and to GL.
 */
#include "support/direct_draw_benchmark.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "graphics/graphics.h"
#include "graphics/texture_store.h"
#include "hge_impl.h"

namespace bench {

DirectDrawBenchmark::DirectDrawBenchmark(HGE* hge)
    : graphics_(static_cast<HGEImpl*>(hge)->GraphicsService()) {}

DirectDrawBenchmark::~DirectDrawBenchmark() = default;

bool DirectDrawBenchmark::Init(std::string* error) {
  if (!graphics_.IsOpen()) {
    *error = "the window is not open";
    return false;
  }
  if (!shader_.Build(error)) return false;
  quads_ = std::make_unique<platform::QuadVertexArray>(16383);
  return true;
}

int DirectDrawBenchmark::DrawFrame(const std::vector<hgeQuad>& quads,
                                   uint32_t clear_argb) {
  const platform::Letterbox& screen = graphics_.Placement();
  float sx, ox, sy, oy;
  screen.ClipSpace(&sx, &ox, &sy, &oy);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.DrawableWidth(), screen.DrawableHeight());
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glClearColor(((clear_argb >> 16) & 0xFF) / 255.0f,
               ((clear_argb >> 8) & 0xFF) / 255.0f,
               (clear_argb & 0xFF) / 255.0f, (clear_argb >> 24) / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  shader_.Use();
  shader_.SetProjection(sx, ox, sy, oy, nullptr);
  quads_->Bind();
  glActiveTexture(GL_TEXTURE0);

  // Quads beyond the vertex array's capacity are dropped without notice, so the returned call
  // count covers only the first MaxQuads of them.
  const size_t count = std::min<size_t>(quads.size(), quads_->MaxQuads());
  vertices_.resize(count * 4);
  for (size_t i = 0; i < count; ++i)
    std::copy(quads[i].v, quads[i].v + 4, vertices_.begin() + i * 4);
  platform::QuadVertexArray::Upload(vertices_.data(), vertices_.size());

  int calls = 0;
  size_t start = 0;
  // Starts at -1, taken to match no blend mode, so the first run sets the shader's blend; later
  // runs set it only when it changes.
  int blend = -1;
  while (start < count) {
    size_t end = start + 1;
    // Only neighbouring quads join a run: textures A, B, A make three draw calls, not two.
    while (end < count && quads[end].tex == quads[start].tex &&
           quads[end].blend == quads[start].blend)
      ++end;
    // The texture is bound again for every run, even when it is unchanged across a blend change.
    graphics_.textures()->Bind(quads[start].tex, graphics_.TextureFilter());
    if (quads[start].blend != blend) {
      blend = quads[start].blend;
      shader_.SetBlend(blend);
    }
    platform::QuadVertexArray::DrawQuads(start, end - start);
    ++calls;
    start = end;
  }
  return calls;
}

void DirectDrawBenchmark::Present() { graphics_.Present(); }

void DirectDrawBenchmark::Finish() { glFinish(); }

}  // namespace bench
