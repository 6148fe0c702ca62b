// Scenes, batched drawing and the render state of the GL context: quads and
// triangles are gathered into one draw call per run of equal texture and
// blend mode, and flushed whenever that run, the target, the transform or
// the clipping changes, and at the end of the scene. Pictures on one atlas
// page count as one texture: their coordinates are mapped onto the page as
// they arrive, so quads of different pictures share a run, in the order
// they were drawn. Alpha-blended and additive quads share a run too (each
// vertex carries its alpha mode); the colour mode and, under depth testing,
// depth writes still split runs.
//
// Less fill for the same pixels: a quad that cannot show what lies under it
// (opaque texture, vertex alpha 255, alpha blending) is drawn with blending
// off, and a clear is left out when such a quad covering the whole target
// is the first thing drawn after it.
// Every call needs the GL context current.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/letterbox.h"
#include "graphics/quad_shader.h"
#include "graphics/quad_vertex_array.h"
#include "graphics/texture_store.h"
#include "platform/hge.h"

namespace platform {

class Renderer {
 public:
  explicit Renderer(TextureStore& textures);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool Init(std::string* error);

  // Where the logical screen lies in the window's framebuffer.
  void SetScreen(const Letterbox& letterbox);
  const Letterbox& Screen() const { return screen_; }
  void SetTextureFilter(bool filter);
  // Depth testing of scenes drawn to the window.
  void SetZBuffer(bool zbuffer);

  // Starts drawing into a render target, or into the window with 0. Resets
  // the transform and the clipping. False while a scene is open or for an
  // unknown target.
  bool BeginScene(uint32_t target);
  // Draws what is left; true when the scene was the window's (which the
  // caller then shows).
  bool EndScene();
  bool InScene() const { return in_scene_; }
  uint32_t SceneTarget() const { return target_; }

  // Clears the target (within the clipping), or, for an unclipped clear of
  // a target without depth testing, decides with the next quad.
  void Clear(uint32_t argb);
  void RenderQuad(const hgeQuad& quad);
  void RenderTriple(const hgeTriple& triple);
  void RenderLine(float x1, float y1, float x2, float y2, uint32_t color,
                  float z);
  void SetTransform(float x, float y, float dx, float dy, float rot,
                    float hscale, float vscale);
  void SetClipping(int x, int y, int w, int h);
  // Draws the pending batch and any pending clear now.
  void Flush();
  // Draw calls of the last completed scene.
  int LastDrawCalls() const { return last_draw_calls_; }

  // The logical picture of the window as RGBA rows from the top, scaled to
  // the logical size. Inside a window scene it reads what is drawn so far,
  // otherwise the frame last shown.
  std::vector<uint8_t> ReadScreen(int logical_w, int logical_h);

 private:
  enum class Primitive { kNone, kQuads, kLines };

  // The batch key is the BLEND_COLORADD bit, BLEND_ZWRITE while depth is
  // tested, and this bit beyond BLEND_*: drawn with blending off.
  static constexpr int kOpaque = 8;

  void Add(const hgeVertex* v, int count, uint32_t tex, int blend);
  bool DrawsOpaque(const hgeVertex* v, int count, uint32_t tex, int blend);
  bool CoversTarget(const hgeVertex* v) const;
  const TextureStore::Binding& BindingOf(uint32_t tex);
  void DrawBatch();
  void ClearNow();
  void UpdateProjection();
  void ApplyClipping();
  void RestoreState();

  TextureStore& textures_;
  QuadShader shader_;
  std::unique_ptr<QuadVertexArray> quads_;

  Letterbox screen_;
  bool filter_ = true;
  bool zbuffer_ = false;

  bool in_scene_ = false;
  uint32_t target_ = 0;
  unsigned framebuffer_ = 0;
  int target_w_ = 0;
  int target_h_ = 0;
  bool depth_test_ = false;

  // Affine view transform: x' = a x + b y + c, y' = d x + e y + f.
  float view_[6] = {1, 0, 0, 0, 1, 0};
  bool clipping_ = false;
  int clip_[4] = {};

  std::vector<hgeVertex> vertices_;
  // Per vertex: 0 alpha-blended, 255 additive.
  std::vector<uint8_t> adds_;
  Primitive primitive_ = Primitive::kNone;
  uint32_t batch_unit_ = 0;  // what the run binds (TextureStore::Bind)
  int batch_blend_ = 0;
  int applied_blend_ = -1;
  bool pending_clear_ = false;
  uint32_t pending_clear_argb_ = 0;
  // Opacity of the texture last asked about; forgotten at every Flush,
  // which comes before any texture changes.
  uint32_t known_texture_ = 0;
  int known_texture_opaque_ = -1;
  // The binding of the texture last drawn, while the store's generation
  // says it still holds.
  uint32_t bound_texture_ = 0;
  uint64_t bound_generation_ = 0;
  bool bound_valid_ = false;
  TextureStore::Binding binding_;
  int draw_calls_ = 0;
  int last_draw_calls_ = 0;
};

}  // namespace platform
