/*
 * Holds a columns × rows grid of vertices over a texture rectangle and draws it as one quad per
 * cell. LayOutGrid derives the cell size from the rectangle and writes each node's position and
 * texture coordinates. SetTexture, SetTextureRect and Clear all lay the grid out again, so they
 * undo earlier displacements. The per-node setters change one vertex in place. Positions are kept
 * relative to the mesh's top-left corner, and Render adds the screen offset only to the copies it
 * draws.
 */
#include "engine/hge_distortion_mesh.h"

#include <algorithm>

#include "app/globals.h"

// The clamped values are used for the vector size because columns_ and rows_ are declared before
// nodes_. For example, 1 becomes 2 and 5000 becomes 1024.
hgeDistortionMesh::hgeDistortionMesh(int columns, int rows)
    : columns_(std::clamp(columns, 2, kMaxNodesPerSide)),
      rows_(std::clamp(rows, 2, kMaxNodesPerSide)),
      nodes_(static_cast<size_t>(columns_) * rows_) {
  // Until a texture rectangle is set, width_ and height_ are 0, so every node stays at the origin.
  for (hgeVertex& v : nodes_) v = hgeVertex{0, 0, 0.5f, 0xFFFFFFFF, 0, 0};
}

const hgeVertex* hgeDistortionMesh::Node(int column, int row) const {
  // Out-of-range indices give nullptr. Setters then do nothing, and getters return 0.
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
    return nullptr;
  return &nodes_[static_cast<size_t>(row) * columns_ + column];
}

// Delegates to the const overload so both overloads share one bounds check.
hgeVertex* hgeDistortionMesh::Node(int column, int row) {
  return const_cast<hgeVertex*>(
      static_cast<const hgeDistortionMesh*>(this)->Node(column, row));
}

void hgeDistortionMesh::SetTexture(HTEXTURE tex) {
  texture_ = tex;
  LayOutGrid();
}

void hgeDistortionMesh::SetTextureRect(float x, float y, float w, float h) {
  tex_x_ = x;
  tex_y_ = y;
  width_ = w;
  height_ = h;
  LayOutGrid();
}

// Places every node at its grid position with matching texture
// coordinates; colours and depths stay.
void hgeDistortionMesh::LayOutGrid() {
  // The clamp makes columns_ - 1 and rows_ - 1 at least 1, so there is no division by zero. For
  // example, a width of 256 over 5 columns gives a cell width of 64.
  cell_w_ = width_ / (columns_ - 1);
  cell_h_ = height_ / (rows_ - 1);
  float tex_w = 1.0f, tex_h = 1.0f;
  // Without a texture or an engine, the divisor stays 1, so texture coordinates equal pixel
  // positions. The max with 1 guards against a zero-sized texture.
  if (texture_ && g_hge) {
    tex_w = static_cast<float>(std::max(g_hge->Texture_GetWidth(texture_), 1));
    tex_h = static_cast<float>(std::max(g_hge->Texture_GetHeight(texture_), 1));
  }
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      hgeVertex* v = Node(column, row);
      v->x = column * cell_w_;
      v->y = row * cell_h_;
      // For example, tex_x_ 32, column 2, cell_w_ 64 and a texture width of 512 give (32 + 128) /
      // 512 = 0.3125.
      v->tx = (tex_x_ + column * cell_w_) / tex_w;
      v->ty = (tex_y_ + row * cell_h_) / tex_h;
    }
  }
}

void hgeDistortionMesh::Clear(uint32_t color, float z) {
  for (hgeVertex& v : nodes_) {
    v.col = color;
    v.z = z;
  }
  // Colours and depths are set first, then the layout puts every node back in its grid place.
  LayOutGrid();
}

void hgeDistortionMesh::SetZ(int column, int row, float z) {
  if (hgeVertex* v = Node(column, row)) v->z = z;
}

void hgeDistortionMesh::SetColor(int column, int row, uint32_t color) {
  if (hgeVertex* v = Node(column, row)) v->col = color;
}

void hgeDistortionMesh::SetDisplacement(int column, int row, float dx, float dy,
                                        int ref) {
  hgeVertex* v = Node(column, row);
  if (!v) return;
  // HGEDISP_TOPLEFT and any unknown ref take dx and dy as they are. For example, node (2, 1) with
  // 64 × 32 cells and HGEDISP_NODE dx 3 ends at x = 131.
  switch (ref) {
    case HGEDISP_NODE:
      dx += column * cell_w_;
      dy += row * cell_h_;
      break;
    case HGEDISP_CENTER:
      dx += width_ / 2;
      dy += height_ / 2;
      break;
    default:
      break;
  }
  v->x = dx;
  v->y = dy;
}

void hgeDistortionMesh::GetTextureRect(float* x, float* y, float* w,
                                       float* h) const {
  *x = tex_x_;
  *y = tex_y_;
  *w = width_;
  *h = height_;
}

float hgeDistortionMesh::GetZ(int column, int row) const {
  const hgeVertex* v = Node(column, row);
  return v ? v->z : 0.0f;
}

uint32_t hgeDistortionMesh::GetColor(int column, int row) const {
  const hgeVertex* v = Node(column, row);
  return v ? v->col : 0;
}

void hgeDistortionMesh::GetDisplacement(int column, int row, float* dx,
                                        float* dy, int ref) const {
  const hgeVertex* v = Node(column, row);
  *dx = *dy = 0.0f;
  if (!v) return;
  *dx = v->x;
  *dy = v->y;
  // This is the inverse of SetDisplacement, so reading back with the same ref returns the offset
  // that was set.
  switch (ref) {
    case HGEDISP_NODE:
      *dx -= column * cell_w_;
      *dy -= row * cell_h_;
      break;
    case HGEDISP_CENTER:
      *dx -= width_ / 2;
      *dy -= height_ / 2;
      break;
    default:
      break;
  }
}

void hgeDistortionMesh::Render(float x, float y) const {
  hgeQuad quad;
  quad.tex = texture_;
  quad.blend = blend_;
  // Draws (columns_ - 1) × (rows_ - 1) quads. The vertices go top-left, top-right, bottom-right,
  // bottom-left, and every index stays in range.
  for (int row = 0; row < rows_ - 1; ++row) {
    for (int column = 0; column < columns_ - 1; ++column) {
      quad.v[0] = *Node(column, row);
      quad.v[1] = *Node(column + 1, row);
      quad.v[2] = *Node(column + 1, row + 1);
      quad.v[3] = *Node(column, row + 1);
      // Only the quad's copies are offset; the stored nodes keep their top-left-relative
      // positions.
      for (hgeVertex& v : quad.v) {
        v.x += x;
        v.y += y;
      }
      g_hge->Gfx_RenderQuad(&quad);
    }
  }
}
