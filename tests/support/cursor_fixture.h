// The cursor manager over the fake engine, with a four-frame cursor
// picture "cursor.png" and the mouse inside the window at (100, 100).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/hge_animation.h"
#include "managers/cursor_manager.h"
#include "support/game_harness.h"

class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hge.AddImage("cursor.png", 128, 32);
    hge.MoveTo(100.0f, 100.0f);
    harness_.Start(GameHarness::Options().Cursor());
    manager = harness_.cursor.get();
  }
  void TearDown() override { harness_.Stop(); }

  // A four-frame 32 x 32 animation of "cursor.png", played once forward.
  std::shared_ptr<hgeAnimation> MakeAnimation() {
    auto animation =
        std::make_shared<hgeAnimation>(hge.Texture_Load("cursor.png", 0, false),
                                       4, 10.0f, 0.0f, 0.0f, 32.0f, 32.0f);
    animation->SetPlayMode(HGEANIM_FORWARD | HGEANIM_NOLOOP);
    return animation;
  }
  std::shared_ptr<Helpers::Cursor> AddCursor(const std::string& name,
                                             float replay_time) {
    auto cursor = std::make_shared<Helpers::Cursor>(&hge, name, MakeAnimation(),
                                                    replay_time);
    manager->Add(cursor);
    return cursor;
  }

  GameHarness harness_;
  FakeHge& hge = harness_.hge;
  CursorManager* manager = nullptr;
};
