/*
 * Defines the suite-wide engine pointer and two colour helpers: Argb formats a colour as eight hex
 * digits for failure messages, and ArgbNear compares colours channel by channel.
 */
#include "platform/gfx_test_support.h"

#include <cstdio>
#include <cstdlib>

HGE* GfxTest::hge_ = nullptr;

std::string Argb(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08X", v);
  return text;
}

::testing::AssertionResult ArgbNear(uint32_t actual, uint32_t expected,
                                    int tolerance) {
  // Each pass takes one byte, from blue at shift 0 up to alpha at shift 24; the first channel
  // differing by more than tolerance fails.
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = (actual >> shift) & 0xFF;
    const int e = (expected >> shift) & 0xFF;
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure()
             << Argb(actual) << " is not within " << tolerance << " of "
             << Argb(expected);
  }
  return ::testing::AssertionSuccess();
}
