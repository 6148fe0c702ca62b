// An engine whose mouse, left button and states the cursor tests set and
// read, over the resource tests' fake engine (files, textures, quads).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/hge_animation.h"
#include "managers/cursor_manager.h"
#include "support/fake_hge.h"

class CursorHge : public FakeHge {
 public:
  float mouse_x = 100.0f, mouse_y = 100.0f;
  bool over = true;
  bool left_down = false;
  std::map<int, bool> bool_states;
  std::map<int, int> int_states;
  int mouse_sets = 0;

  void Input_GetMousePos(float* x, float* y) override {
    *x = mouse_x;
    *y = mouse_y;
  }
  void Input_SetMousePos(float x, float y) override {
    mouse_x = x;
    mouse_y = y;
    ++mouse_sets;
  }
  bool Input_IsMouseOver() override { return over; }
  bool Input_GetKeyState(int key) override {
    return key == HGEK_LBUTTON && left_down;
  }
  void System_SetState(hgeBoolState state, bool value) override {
    bool_states[state] = value;
  }
  void System_SetState(hgeIntState state, int value) override {
    int_states[state] = value;
  }
  using FakeHge::System_SetState;
};

class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hge.AddImage("cursor.png", 128, 32);
    manager = std::make_unique<CursorManager>(&hge);
  }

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

  CursorHge hge;
  std::unique_ptr<CursorManager> manager;
};
