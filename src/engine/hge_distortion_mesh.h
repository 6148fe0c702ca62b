// A grid of columns x rows vertices laid over a rectangle of a texture.
// Moving, colouring or lifting single nodes bends the picture (water,
// heat haze, a wobbling clock face); each cell is drawn as one engine quad.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/hge.h"

// Reference points for node displacements.
enum : int {
  HGEDISP_NODE = 0,     // relative to the node's own place in the grid
  HGEDISP_TOPLEFT = 1,  // relative to the mesh's top-left corner
  HGEDISP_CENTER = 2,   // relative to the mesh's centre
};

class hgeDistortionMesh {
 public:
  // Fewer than two columns or rows are raised to two (one cell), more than
  // kMaxNodesPerSide lowered to it: a mesh is a few hundred nodes a side
  // at most, and a broken size must not claim gigabytes.
  static constexpr int kMaxNodesPerSide = 1024;
  hgeDistortionMesh(int columns, int rows);

  // Draws the mesh with its top-left corner at (x, y).
  void Render(float x, float y) const;
  // Puts every node back in its grid place with this colour and depth.
  void Clear(uint32_t color = 0xFFFFFFFF, float z = 0.5f);

  void SetTexture(HTEXTURE tex);
  // The texture rectangle in pixels; nodes return to their grid places.
  void SetTextureRect(float x, float y, float w, float h);
  void SetBlendMode(int blend) { blend_ = blend; }
  // Out-of-range nodes are ignored.
  void SetZ(int column, int row, float z);
  void SetColor(int column, int row, uint32_t color);
  void SetDisplacement(int column, int row, float dx, float dy, int ref);

  HTEXTURE GetTexture() const { return texture_; }
  void GetTextureRect(float* x, float* y, float* w, float* h) const;
  int GetBlendMode() const { return blend_; }
  float GetZ(int column, int row) const;
  uint32_t GetColor(int column, int row) const;
  void GetDisplacement(int column, int row, float* dx, float* dy,
                       int ref) const;
  int GetRows() const { return rows_; }
  int GetColumns() const { return columns_; }

 private:
  const hgeVertex* Node(int column, int row) const;
  hgeVertex* Node(int column, int row);
  void LayOutGrid();

  int columns_, rows_;
  HTEXTURE texture_ = 0;
  int blend_ = BLEND_DEFAULT;
  float tex_x_ = 0, tex_y_ = 0, width_ = 0, height_ = 0;
  float cell_w_ = 0, cell_h_ = 0;
  // Row-major; x, y relative to the mesh's top-left corner.
  std::vector<hgeVertex> nodes_;
};
