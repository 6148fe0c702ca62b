/*
 * Checks that hgeCreate refuses a wrong version and hands the same object to repeated calls, each
 * released once.
 */
#include <gtest/gtest.h>

#include "platform/hge.h"

TEST(HgeCreate, OneObjectPerProcessAndWrongVersionRefused) {
  EXPECT_EQ(hgeCreate(0x170), nullptr);
  HGE* a = hgeCreate(HGE_VERSION);
  HGE* b = hgeCreate(HGE_VERSION);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  b->Release();
  a->Release();
}
