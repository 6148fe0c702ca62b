// Labels, numbers, input fields and hints loaded from script tables, with
// a resource script holding the test font, an audio manager whose effects
// the engine records, and scripted random numbers.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controls/acontrol.h"
#include "events/player.h"
#include "managers/audio_manager.h"
#include "managers/resourse_manager.h"
#include "support/control_table_fixture.h"

class TextControlTest : public ControlTableTest {
 protected:
  void SetUp() override {
    const std::string media = std::string(TEST_DATA_DIR) + "/media/";
    hge.AddImage(media + "test.png", 64, 16);
    hge.AddImage("back.png", 8, 8);
    hge.AddImage("focus.png", 8, 8);
    hge.AddFile("t.res",
                "Sprite back { texture = back.png rect = 0, 0, 8, 8 }\n"
                "Sprite focus { texture = focus.png rect = 0, 0, 8, 8 }\n"
                "Font caption { filename = " +
                    media + "test.fnt }\n");
    for (const char* sound : {"tick.wav", "tock.wav", "click.wav"})
      hge.AddFile(sound, "sound");
    hge.AddFile("effects.ini", "");
    // Scripted whole numbers, else the lowest; every range asked for.
    hge.random_int = [this](int min, int max) {
      int_ranges.push_back({min, max});
      if (ints.empty()) return min;
      int value = ints.front();
      ints.pop_front();
      return value;
    };
    hge.random_float = [this](float min, float max) {
      float_ranges.push_back({min, max});
      return min;
    };
    ControlTableTest::SetUp();
    hge.log.clear();
  }
  // A sound's name is its effect file without ".wav".
  GameHarness::Options Services() override {
    AudioManager::Resources sounds;
    sounds.effect = [this](const std::string& name) -> HEFFECT {
      return hge.Effect_Load((name + ".wav").c_str(), 0);
    };
    return GameHarness::Options()
        .Resources("t.res")
        .Audio("effects.ini", sounds)
        .Player();
  }

  std::string Fatal(const std::function<void()>& action) {
    return MessageOf(FatalText(action));
  }
  // Quads drawn since the last call.
  size_t QuadsDrawn() {
    size_t count = hge.quads.size();
    hge.quads.clear();
    return count;
  }

  std::deque<int> ints;
  std::vector<std::pair<int, int>> int_ranges;
  std::vector<std::pair<float, float>> float_ranges;
};
