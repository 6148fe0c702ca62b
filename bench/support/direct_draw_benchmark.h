// The shortest GL path for a list of quads, as a yardstick for the engine's
// batching: all vertices in one buffer upload, one draw call per run of
// equal texture and blend mode, same shader, no per-quad work. Used by the
// frame benchmarks (it reaches into the platform's graphics, so only
// benchmarks compile it); the engine's window must be open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/quad_shader.h"
#include "graphics/quad_vertex_array.h"
#include "platform/hge.h"

namespace platform {
class Graphics;
}  // namespace platform

namespace bench {

class DirectDrawBenchmark {
 public:
  // hge: the engine object from hgeCreate, after System_Initiate. Destroy
  // this object before System_Shutdown.
  explicit DirectDrawBenchmark(HGE* hge);
  ~DirectDrawBenchmark();
  DirectDrawBenchmark(const DirectDrawBenchmark&) = delete;
  DirectDrawBenchmark& operator=(const DirectDrawBenchmark&) = delete;

  // False with *error when the window is not open or GL set-up fails.
  bool Init(std::string* error);
  // Clears the window and draws the quads; returns the draw calls made.
  int DrawFrame(const std::vector<hgeQuad>& quads, uint32_t clear_argb);
  // Shows the frame.
  void Present();
  // Waits until GL has finished everything asked of it, so that frame
  // times measure the drawing and not just its submission.
  static void Finish();

 private:
  platform::Graphics& graphics_;
  platform::QuadShader shader_;
  std::unique_ptr<platform::QuadVertexArray> quads_;
  std::vector<hgeVertex> vertices_;
};

}  // namespace bench
