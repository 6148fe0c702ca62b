// The one shader program every quad, triangle and line goes through, with
// the vertex layout of hgeVertex and the GL state of the three blend bits.
// Needs a current GL context for every call but the constructor.
#pragma once

#include <string>

namespace platform {

class QuadShader {
 public:
  QuadShader() = default;
  ~QuadShader();
  QuadShader(const QuadShader&) = delete;
  QuadShader& operator=(const QuadShader&) = delete;

  // Compiles and links the program; false with *error on failure.
  bool Build(std::string* error);
  void Destroy();
  void Use() const;
  // Column-major 4 x 4 matrix from logical coordinates to clip space.
  void SetProjection(const float* matrix) const;
  // Sets the blend function, the colour combination and depth writes of a
  // blend mode (BLEND_* bits) while this program is in use.
  void SetBlend(int blend) const;

  // Describes hgeVertex to the vertex array object bound now, reading from
  // the array buffer bound now.
  static void SetUpVertexLayout();

 private:
  unsigned program_ = 0;
  int projection_location_ = -1;
  int color_add_location_ = -1;
};

}  // namespace platform
