// A mesh's size comes from resource scripts: any size gives a usable mesh
// of bounded memory.
#include <gtest/gtest.h>

#include <climits>

#include "engine/hge_distortion_mesh.h"

namespace {

TEST(DistortionMesh, SizesAreBoundedOnBothSides) {
  struct Case {
    int columns, rows, expected_columns, expected_rows;
  } cases[] = {
      {3, 4, 3, 4},
      {0, -5, 2, 2},
      {INT_MIN, 1, 2, 2},
      {100000, 7, 1024, 7},
      {INT_MAX, INT_MAX, 1024, 1024},
  };
  for (const Case& c : cases) {
    hgeDistortionMesh mesh(c.columns, c.rows);
    EXPECT_EQ(c.expected_columns, mesh.GetColumns()) << c.columns;
    EXPECT_EQ(c.expected_rows, mesh.GetRows()) << c.rows;
  }
}

}  // namespace
