/*
 * Owns a vertex array with a streamed vertex buffer, an optional per-vertex add-byte buffer, and a
 * shared 16-bit quad index buffer. Bind must come before Upload, which writes whatever array
 * buffer is bound. DrawQuads draws long runs in pieces and moves the base vertex instead of the
 * indices.
 */
#include "graphics/quad_vertex_array.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/quad_shader.h"

namespace platform {
namespace {

// Quads one index buffer of 16-bit indices reaches; longer runs are drawn
// in pieces of this many, each from its own base vertex. A 32-bit buffer
// for the largest batch would hold 1.5 MB for the rare frame that needs it.
constexpr size_t kIndexedQuads = 16384;

}  // namespace

QuadVertexArray::QuadVertexArray(int max_quads, bool add_array)
    : max_quads_(std::clamp(max_quads, 1, 1 << 20)) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  if (add_array) {
    glGenBuffers(1, &add_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, add_vbo_);
    // Attribute pointers record the buffer bound when they are set, so each buffer is bound before
    // its layout is set up.
    QuadShader::SetUpAddArray();
  }
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  QuadShader::SetUpVertexLayout();
  // 16384 quads use 65536 vertices, so the highest index is 65535.
  const size_t quads = std::min(static_cast<size_t>(max_quads_), kIndexedQuads);
  std::vector<uint16_t> indices;
  indices.reserve(quads * 6);
  for (size_t q = 0; q < quads; ++q) {
    const size_t b = q * 4;
    for (size_t i : {b, b + 1, b + 2, b, b + 2, b + 3})
      indices.push_back(static_cast<uint16_t>(i));
  }
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t),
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
  // vbo_ is bound again so that a later Upload writes vertices and not add bytes.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

int QuadVertexArray::DrawQuads(size_t first, size_t count) {
  int calls = 0;
  while (count > 0) {
    const size_t n = std::min(count, kIndexedQuads);
    // Each piece starts at index 0 and shifts the base vertex. For first 20000 and count 20000,
    // the first call draws 16384 quads from vertex 80000 and the second draws 3616 quads from
    // vertex 145536.
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(n * 6),
                             GL_UNSIGNED_SHORT, nullptr,
                             static_cast<GLint>(first * 4));
    first += n;
    count -= n;
    ++calls;
  }
  return calls;
}

}  // namespace platform
