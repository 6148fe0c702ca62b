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
  // From logical coordinates to clip space: first the affine view
  // (x' = v[0] x + v[1] y + v[2], y' = v[3] x + v[4] y + v[5]; nullptr for
  // none), then clip x = sx * x' + ox, clip y = sy * y' + oy.
  void SetProjection(float sx, float ox, float sy, float oy,
                     const float* view) const;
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
