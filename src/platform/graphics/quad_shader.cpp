#include "graphics/quad_shader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/hge.h"

namespace platform {
namespace {

// Depth comes straight from the vertex (0 near .. 1 far), the position
// through the projection of the current scene.
// a_add is 1 for a vertex of an additive (BLEND_ALPHAADD) quad, 0 for an
// alpha-blended one: from a per-vertex array where the renderer mixes both
// in one draw call, otherwise the value SetBlend gives.
const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in float a_add;
uniform mat4 u_projection;
out vec4 v_color;
out vec2 v_uv;
flat out float v_add;
void main() {
  vec4 p = u_projection * vec4(a_position.xy, 0.0, 1.0);
  gl_Position = vec4(p.xy, a_position.z * 2.0 - 1.0, 1.0);
  v_color = a_color;
  v_uv = a_uv;
  v_add = a_add;
}
)";

// One fragment program per colour combination, so that no fragment
// branches on a uniform. Colour add: texture colour plus vertex colour,
// alpha still multiplied. The second output is what the destination is
// multiplied by one minus: the source alpha when blending, 0 when adding.
const char* const kFragmentSources[2] = {
    R"(#version 330 core
in vec4 v_color;
in vec2 v_uv;
flat in float v_add;
uniform sampler2D u_texture;
layout(location = 0, index = 0) out vec4 frag_color;
layout(location = 0, index = 1) out vec4 frag_keep;
void main() {
  frag_color = texture(u_texture, v_uv) * v_color;
  frag_keep = vec4(v_add > 0.5 ? 0.0 : frag_color.a);
}
)",
    R"(#version 330 core
in vec4 v_color;
in vec2 v_uv;
flat in float v_add;
uniform sampler2D u_texture;
layout(location = 0, index = 0) out vec4 frag_color;
layout(location = 0, index = 1) out vec4 frag_keep;
void main() {
  vec4 t = texture(u_texture, v_uv);
  frag_color = vec4(min(t.rgb + v_color.rgb, vec3(1.0)), t.a * v_color.a);
  frag_keep = vec4(v_add > 0.5 ? 0.0 : frag_color.a);
}
)"};

GLuint Compile(GLenum kind, const char* source, std::string* error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    *error = std::string("shader compilation failed: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

QuadShader::~QuadShader() { Destroy(); }

bool QuadShader::Build(std::string* error) {
  Destroy();
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexSource, error);
  if (!vs) return false;
  bool ok = true;
  for (int i = 0; i < 2 && ok; ++i) {
    ok = BuildProgram(vs, kFragmentSources[i], &programs_[i], error);
    projection_locations_[i] =
        glGetUniformLocation(programs_[i], "u_projection");
  }
  glDeleteShader(vs);
  if (!ok) {
    Destroy();
    return false;
  }
  current_ = 0;
  glUseProgram(programs_[current_]);
  return true;
}

bool QuadShader::BuildProgram(unsigned vertex_shader, const char* fragment,
                              unsigned* program, std::string* error) {
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) return false;
  *program = glCreateProgram();
  glAttachShader(*program, vertex_shader);
  glAttachShader(*program, fs);
  glLinkProgram(*program);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(*program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(*program, sizeof(log), nullptr, log);
    *error = std::string("shader link failed: ") + log;
    return false;
  }
  glUseProgram(*program);
  glUniform1i(glGetUniformLocation(*program, "u_texture"), 0);
  return true;
}

void QuadShader::Destroy() {
  for (unsigned& program : programs_) {
    if (program) glDeleteProgram(program);
    program = 0;
  }
}

void QuadShader::Use() const {
  glUseProgram(programs_[current_]);
  UploadProjection();
}

void QuadShader::SetProjection(float sx, float ox, float sy, float oy,
                               const float* view) {
  static const float kIdentity[6] = {1, 0, 0, 0, 1, 0};
  const float* v = view ? view : kIdentity;
  float* m = projection_;  // column-major
  std::fill(m, m + 16, 0.0f);
  m[0] = sx * v[0];
  m[1] = sy * v[3];
  m[4] = sx * v[1];
  m[5] = sy * v[4];
  m[10] = 1;
  m[12] = sx * v[2] + ox;
  m[13] = sy * v[5] + oy;
  m[15] = 1;
  projection_current_[0] = projection_current_[1] = false;
  UploadProjection();
}

void QuadShader::UploadProjection() const {
  if (projection_current_[current_]) return;
  glUniformMatrix4fv(projection_locations_[current_], 1, GL_FALSE, projection_);
  projection_current_[current_] = true;
}

void QuadShader::SetBlend(int blend) {
  const int program = (blend & BLEND_COLORADD) ? 1 : 0;
  if (program != current_) {
    current_ = program;
    glUseProgram(programs_[current_]);
    UploadProjection();
  }
  // Colour and alpha blend apart so that a render target keeps a correct
  // coverage alpha and looks the same when it is drawn again. Alpha blending
  // keeps 1 - source alpha of the destination, adding keeps all of it: the
  // shader's second output says which, per vertex, so that both modes can
  // share a draw call.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC1_COLOR, GL_ONE,
                      GL_ONE_MINUS_SRC1_ALPHA);
  glVertexAttrib1f(kAddAttribute, (blend & BLEND_ALPHABLEND) ? 0.0f : 1.0f);
  glDepthMask((blend & BLEND_ZWRITE) ? GL_TRUE : GL_FALSE);
}

void QuadShader::SetUpAddArray() {
  // One byte a vertex: 0 blended, 255 added.
  glEnableVertexAttribArray(kAddAttribute);
  glVertexAttribPointer(kAddAttribute, 1, GL_UNSIGNED_BYTE, GL_TRUE, 1,
                        nullptr);
}

void QuadShader::SetUpVertexLayout() {
  const GLsizei stride = sizeof(hgeVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(hgeVertex, x)));
  // ARGB in a little-endian word is B, G, R, A in memory.
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(hgeVertex, col)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(hgeVertex, tx)));
}

}  // namespace platform
