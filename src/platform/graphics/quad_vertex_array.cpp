#include "graphics/quad_vertex_array.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/quad_shader.h"

namespace platform {

QuadVertexArray::QuadVertexArray(int max_quads, bool add_array)
    : max_quads_(std::clamp(max_quads, 1, 1 << 20)) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  if (add_array) {
    glGenBuffers(1, &add_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, add_vbo_);
    QuadShader::SetUpAddArray();
  }
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  QuadShader::SetUpVertexLayout();
  std::vector<uint32_t> indices;
  indices.reserve(static_cast<size_t>(max_quads_) * 6);
  for (int q = 0; q < max_quads_; ++q) {
    const int b = q * 4;
    for (int i : {b, b + 1, b + 2, b, b + 2, b + 3})
      indices.push_back(static_cast<uint32_t>(i));
  }
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t),
               indices.data(), GL_STATIC_DRAW);
}

QuadVertexArray::~QuadVertexArray() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  if (add_vbo_) glDeleteBuffers(1, &add_vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void QuadVertexArray::Bind() const {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void QuadVertexArray::Upload(const hgeVertex* vertices, size_t count) {
  glBufferData(GL_ARRAY_BUFFER, count * sizeof(hgeVertex), vertices,
               GL_STREAM_DRAW);
}

void QuadVertexArray::UploadAdd(const uint8_t* add, size_t count) const {
  if (!add_vbo_) return;
  glBindBuffer(GL_ARRAY_BUFFER, add_vbo_);
  glBufferData(GL_ARRAY_BUFFER, count, add, GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void QuadVertexArray::DrawQuads(size_t first, size_t count) {
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
}

}  // namespace platform
