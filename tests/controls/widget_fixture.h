// Value controls, images, areas, lists and holders loaded straight from a
// script table, with a resource script of small pictures and a player
// whose events the controls hear.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "controls/acontrol.h"
#include "events/player.h"
#include "managers/resourse_manager.h"
#include "support/control_table_fixture.h"

class WidgetTest : public ControlTableTest {
 protected:
  static constexpr uint32_t kClear = 0x00000000;
  static constexpr uint32_t kOpaque = 0xFF000000;
  const std::string kMediaDir = std::string(TEST_DATA_DIR) + "/media/";

  void SetUp() override {
    hge.AddImage("track.png", 8, 8);
    hge.AddImage("thumb.png", 4, 4);
    hge.AddImage("bar.png", 100, 20);
    hge.AddImage("light.png", 200, 200);
    hge.AddImage("band.png", 100, 600);
    // Its glyph "A" is 10 x 16.
    hge.AddImage(kMediaDir + "test.png", 64, 16);
    // A 4 x 2 mask whose left half is clear.
    hge.AddImage("mask.png", 4, 2,
                 {kClear, kClear, kOpaque, kOpaque,  //
                  kClear, kClear, kOpaque, kOpaque});
    hge.AddFile("w.res",
                "Sprite track { texture = track.png rect = 0, 0, 8, 8 }\n"
                "Sprite thumb { texture = thumb.png rect = 0, 0, 4, 4 "
                "hotspot = 2, 2 }\n"
                "Sprite bar { texture = bar.png rect = 0, 0, 100, 20 }\n"
                "Sprite fill { texture = bar.png rect = 10, 4, 80, 12 }\n"
                "Sprite mask { texture = mask.png rect = 0, 0, 4, 2 }\n"
                "Sprite light { texture = light.png rect = 0, 0, 200, 200 }\n"
                "Sprite band { texture = band.png rect = 0, 0, 100, 600 }\n"
                "Animation once { texture = bar.png rect = 0, 0, 10, 10\n"
                "  frames = 4 fps = 4 mode = FORWARD, NOLOOP }\n"
                "Animation spin { texture = bar.png rect = 0, 0, 10, 10\n"
                "  frames = 4 fps = 4 }\n"
                "Font rows { filename = " +
                    kMediaDir + "test.fnt }\n");
    hge.AddFile("effects.ini", "");
    ControlTableTest::SetUp();
  }
  // Controls with events listen to the player's.
  GameHarness::Options Services() override {
    return GameHarness::Options().Resources("w.res").Player();
  }
};
