// Shared pieces of the particle tests: particle files made from text
// descriptions, a small description builder and the centres of drawn
// quads.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/crush_exception.h"
#include "particles/ptc_file.h"
#include "particles/ptc_text.h"
#include "support/fake_hge.h"

// The file bytes of a text description (a test fails on a bad one).
inline std::string PtcBytes(const std::string& text) {
  ParticleFileDesc desc;
  std::string error;
  EXPECT_TRUE(PtcText::Parse(text, &desc, &error)) << error;
  return PtcFile::Encode(desc);
}

// A description with one emitter of one sub-emitter and one type. `type`
// holds the type's settings; defaults: 1 s timeline, burst of 10 living
// 400 ms, no rate, standing still.
inline std::string OneEmitter(const std::string& name,
                              const std::string& type = "",
                              const std::string& interval = "0 1000") {
  return "ptc 1\n"
         "image dot.png 1 1 1\n"
         "folder test\n"
         "emitter " +
         name +
         "\n"
         "interval " +
         interval +
         "\n"
         "sub main\n"
         "window 0 1000\n"
         "type dots\n"
         "frames dot.png 0 1 random\n"
         "burst 10\n"
         "life 400 400\n"
         "size 8 8\n" +
         type;
}

// Centre of a drawn quad.
inline float CentreX(const hgeQuad& q) { return (q.v[0].x + q.v[2].x) / 2; }
inline float CentreY(const hgeQuad& q) { return (q.v[0].y + q.v[2].y) / 2; }

// The text of the fatal error `action` raises, or "<no error>".
template <typename Action>
std::string FatalMessage(Action action) {
  try {
    action();
  } catch (const crush_exception& error) {
    std::string text = error.what();
    const size_t start = text.find("):");
    if (start != std::string::npos) text = text.substr(start + 2);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  return "<no error>";
}
