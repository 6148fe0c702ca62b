// The shader programs every quad, triangle and line goes through (one per
// colour combination of the blend bits, chosen by SetBlend), with the vertex
// layout of hgeVertex and the GL state of the three blend bits.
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
  // Makes the program of the last blend mode current again.
  void Use() const;
  // From logical coordinates to clip space: first the affine view
  // (x' = v[0] x + v[1] y + v[2], y' = v[3] x + v[4] y + v[5]; nullptr for
  // none), then clip x = sx * x' + ox, clip y = sy * y' + oy.
  void SetProjection(float sx, float ox, float sy, float oy, const float* view);
  // Switches to the program of a blend mode's colour combination and sets
  // its blend function and depth writes (BLEND_* bits). Its alpha mode
  // holds for vertices without an add array (SetUpAddArray).
  void SetBlend(int blend);

  // Describes hgeVertex to the vertex array object bound now, reading from
  // the array buffer bound now.
  static void SetUpVertexLayout();
  // Gives the vertex array object bound now a per-vertex alpha mode, one
  // byte a vertex (0 alpha-blended, 255 additive) from the array buffer
  // bound now; it then overrides SetBlend's alpha mode.
  static void SetUpAddArray();
  static constexpr unsigned kAddAttribute = 3;

 private:
  static bool BuildProgram(unsigned vertex_shader, const char* fragment,
                           unsigned* program, std::string* error);
  // Gives the current program the latest projection, once.
  void UploadProjection() const;

  // Colour multiplied, colour added.
  unsigned programs_[2] = {};
  int projection_locations_[2] = {-1, -1};
  int current_ = 0;
  float projection_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  mutable bool projection_current_[2] = {};
};

}  // namespace platform
