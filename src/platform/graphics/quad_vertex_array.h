// A vertex array for batches of quads: one streamed vertex buffer in the
// hgeVertex layout and a fixed index buffer that splits every four
// vertices into two triangles. Needs the GL context current throughout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/hge.h"

namespace platform {

class QuadVertexArray {
 public:
  // max_quads: at most 1 << 20. With add_array, each
  // vertex also has an alpha mode (see QuadShader::SetUpAddArray), given
  // by UploadAdd.
  explicit QuadVertexArray(int max_quads, bool add_array = false);
  ~QuadVertexArray();
  QuadVertexArray(const QuadVertexArray&) = delete;
  QuadVertexArray& operator=(const QuadVertexArray&) = delete;

  int MaxQuads() const { return max_quads_; }
  // Binds the array and its vertex buffer.
  void Bind() const;
  // Replaces the vertex buffer's contents (the array must be bound).
  static void Upload(const hgeVertex* vertices, size_t count);
  // Replaces the alpha modes of the vertices (the array must be bound).
  void UploadAdd(const uint8_t* add, size_t count) const;
  // Draws quads [first, first + count) of the uploaded vertices (one GL
  // call for every 16384 of them); returns the GL draw calls made.
  static int DrawQuads(size_t first, size_t count);

 private:
  int max_quads_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  unsigned add_vbo_ = 0;
};

}  // namespace platform
