#include "graphics/quad_shader.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/hge.h"

namespace platform {
namespace {

// Depth comes straight from the vertex (0 near .. 1 far), the position
// through the projection of the current scene.
const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_projection;
out vec4 v_color;
out vec2 v_uv;
void main() {
  vec4 p = u_projection * vec4(a_position.xy, 0.0, 1.0);
  gl_Position = vec4(p.xy, a_position.z * 2.0 - 1.0, 1.0);
  v_color = a_color;
  v_uv = a_uv;
}
)";

// Colour add: texture colour plus vertex colour, alpha still multiplied.
const char* const kFragmentSource = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform int u_color_add;
out vec4 frag_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (u_color_add != 0)
    frag_color = vec4(min(t.rgb + v_color.rgb, vec3(1.0)), t.a * v_color.a);
  else
    frag_color = t * v_color;
}
)";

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
  GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof(log), nullptr, log);
    *error = std::string("shader link failed: ") + log;
    Destroy();
    return false;
  }
  projection_location_ = glGetUniformLocation(program_, "u_projection");
  color_add_location_ = glGetUniformLocation(program_, "u_color_add");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
  return true;
}

void QuadShader::Destroy() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

void QuadShader::Use() const { glUseProgram(program_); }

void QuadShader::SetProjection(float sx, float ox, float sy, float oy,
                               const float* view) const {
  static const float kIdentity[6] = {1, 0, 0, 0, 1, 0};
  const float* v = view ? view : kIdentity;
  float m[16] = {};  // column-major
  m[0] = sx * v[0];
  m[1] = sy * v[3];
  m[4] = sx * v[1];
  m[5] = sy * v[4];
  m[10] = 1;
  m[12] = sx * v[2] + ox;
  m[13] = sy * v[5] + oy;
  m[15] = 1;
  glUniformMatrix4fv(projection_location_, 1, GL_FALSE, m);
}

void QuadShader::SetBlend(int blend) const {
  glUniform1i(color_add_location_, (blend & BLEND_COLORADD) ? 1 : 0);
  // Colour and alpha blend apart so that a render target keeps a correct
  // coverage alpha and looks the same when it is drawn again.
  if (blend & BLEND_ALPHABLEND)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
  glDepthMask((blend & BLEND_ZWRITE) ? GL_TRUE : GL_FALSE);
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
