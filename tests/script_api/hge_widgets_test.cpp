// The widget functions of the `hge` library: each family's main path on
// loaded controls, the errors of missing controls and bad arguments, and
// values that are out of range or no number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/check.h"
#include "controls/entity_holder.h"
#include "controls/image.h"
#include "controls/interactive_area.h"
#include "controls/list.h"
#include "controls/progress_bar.h"
#include "controls/slider.h"
#include "controls/widget_fixture.h"
#include "script_api/script_function.h"
#include "support/script_fixture.h"

namespace {

using namespace Controls;

// Each test starts with one control of each widget kind, under the ids the scripts use: img, door,
// saves, full, music, bar and shelf. The holder starts with its entities in the order cup, owl,
// key.
class HgeWidgetsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Load<Image>(
        "{id = 'img', kind = 'image', rect = {0, 0, 20, 20},"
        " sprite = 'once'}");
    Load<InteractiveArea>(
        "{id = 'door', kind = 'area', rect = {0, 0, 8, 8},"
        " sprite = 'track', state = 'shut'}");
    Load<List>(
        "{id = 'saves', kind = 'list', rect = {10, 20, 100, 80},"
        " font = 'rows', items = {'ann', 'bob', 'cid'}}");
    Load<Check>("{id = 'full', kind = 'check', rect = {0, 0, 8, 8}}");
    Load<Slider>("{id = 'music', kind = 'slider', rect = {0, 0, 100, 8}}");
    Load<ProgressBar>(
        "{id = 'bar', kind = 'progress',"
        " rect = {0, 0, 100, 20}, time_to_fill = 1000}");
    Load<EntityHolder>(
        "{id = 'shelf', kind = 'entity_holder', rect = {0, 0, 100, 50},"
        " graphics_entities = {{id = 'cup', sprite = 'track'},"
        "                      {id = 'owl', sprite = 'thumb'},"
        "                      {id = 'key', sprite = 'mask'}}}");
  }
  // at throws for an unknown id. The cast gives null when the control is of another kind.
  template <class Control>
  std::shared_ptr<Control> Get(const std::string& id) {
    return std::dynamic_pointer_cast<Control>(controls.at(id));
  }
  // Runs a chunk through the engine's protected call, so that fatal errors
  // of native functions come through unchanged.
  void Exec(const std::string& code) { ExecChunk(L, code); }
  std::string ExecFatal(const std::string& code) {
    return FatalMessageOfChunk(L, code);
  }
  // Lists entity names in the holder manager's order. move_on_top moves an entity to the end of
  // this list.
  std::vector<std::string> HolderOrder() {
    std::vector<std::string> names;
    for (const auto& e : Get<EntityHolder>("shelf")->GetManager().GetEntities())
      names.push_back(e->GetName());
    return names;
  }
};

// The image starts out playing. After a stop, setting frame 2 and playing again, it plays on with
// the finish callback and blinking set. Swapping in the "track" sprite leaves it not animated.
TEST_F(HgeWidgetsTest, ImagesSwapPlayAndBlink) {
  Exec(R"(before = hge.image_get_sprite("img")
          playing = tostring(hge.image_is_playing("img"))
          hge.image_stop("img")
          stopped = tostring(hge.image_is_playing("img"))
          hge.image_set_frame("img", 2)
          hge.image_play("img")
          hge.image_set_on_finish_anim("img", "record")
          hge.image_set_blink("img", 2, 3, "hide"))");
  auto image = Get<Image>("img");
  EXPECT_EQ("once", GlobalText("before"));
  EXPECT_EQ("true", GlobalText("playing"));
  EXPECT_EQ("false", GlobalText("stopped"));
  EXPECT_TRUE(image->IsPlaying());
  EXPECT_EQ("record", image->GetOnFinishAnim());
  EXPECT_TRUE(image->IsBlinking());
  Exec(R"(hge.image_set_sprite("img", "track")
          after = hge.image_get_sprite("img"))");
  EXPECT_EQ("track", GlobalText("after"));
  EXPECT_FALSE(image->IsAnimated());
}

// The getters return the sprite and state given at load, and the setters replace them.
TEST_F(HgeWidgetsTest, AreasKeepTheirSpriteAndState) {
  Exec(R"(sprite = hge.area_get_sprite("door")
          state = hge.area_get_state("door")
          hge.area_set_state("door", "open")
          hge.area_set_sprite("door", "thumb"))");
  EXPECT_EQ("track", GlobalText("sprite"));
  EXPECT_EQ("shut", GlobalText("state"));
  EXPECT_EQ("open", Get<InteractiveArea>("door")->GetState());
  EXPECT_EQ("thumb", Get<InteractiveArea>("door")->GetSpriteName());
}

// Indices start at 1, so 2 selects "bob", and 0 with empty text means no selection. The fourth
// item, "dee", is appended at the end. Setting the top row to 3 reads back as 3.
TEST_F(HgeWidgetsTest, ListsAddSelectScrollAndDelete) {
  Exec(R"(rows = hge.list_get_row_count("saves")
          hge.list_add_item("saves", "dee")
          count = hge.list_get_item_count("saves")
          none_index, none_text = hge.list_get_sel_item("saves")
          hge.list_set_sel_item("saves", 2)
          index, text = hge.list_get_sel_item("saves")
          hge.list_del_sel_item("saves")
          next_index, next_text = hge.list_get_sel_item("saves")
          hge.list_set_top("saves", 3)
          top = hge.list_get_top("saves"))");
  EXPECT_EQ("5", GlobalText("rows"));  // 80 high, rows 16 high
  EXPECT_EQ("4", GlobalText("count"));
  EXPECT_EQ("0", GlobalText("none_index"));
  EXPECT_EQ("", GlobalText("none_text"));
  EXPECT_EQ("2", GlobalText("index"));
  EXPECT_EQ("bob", GlobalText("text"));
  // The following item takes the deleted one's place in the selection.
  EXPECT_EQ("2", GlobalText("next_index"));
  EXPECT_EQ("cid", GlobalText("next_text"));
  EXPECT_EQ("3", GlobalText("top"));
  EXPECT_EQ((std::vector<std::string>{"ann", "cid", "dee"}),
            Get<List>("saves")->GetItems());
}

// An index past the end is kept as is (9) and reads with empty text. Deleting at that index
// removes nothing, so three items remain. A negative selection and a very large top row are
// accepted.
TEST_F(HgeWidgetsTest, ListSelectionsBeyondTheEndReadEmpty) {
  Exec(R"(hge.list_set_sel_item("saves", 9)
          index, text = hge.list_get_sel_item("saves")
          hge.list_del_sel_item("saves")
          count = hge.list_get_item_count("saves")
          hge.list_set_sel_item("saves", -4)
          hge.list_set_top("saves", 2000000000))");
  EXPECT_EQ("9", GlobalText("index"));
  EXPECT_EQ("", GlobalText("text"));
  EXPECT_EQ("3", GlobalText("count"));
  Get<List>("saves")->Render();  // draws no rows, and does not fail
}

// Slider values are clamped to 0..1: 7 becomes 1 and −1 becomes 0. NaN is ignored with a warning,
// so the value stays 1. The warning is still the last log line, so clamping −1 logs nothing.
TEST_F(HgeWidgetsTest, ValueControlsClampAndRefuseNoNumbers) {
  Exec(R"(hge.check_set_value("full", true)
          checked = tostring(hge.check_get_value("full"))
          hge.slider_set_value("music", 0.25)
          quarter = hge.slider_get_value("music")
          hge.slider_set_value("music", 7)
          high = hge.slider_get_value("music")
          hge.slider_set_value("music", 0/0)
          still = hge.slider_get_value("music")
          hge.slider_set_value("music", -1)
          low = hge.slider_get_value("music"))");
  EXPECT_EQ("true", GlobalText("checked"));
  EXPECT_EQ("0.25", GlobalText("quarter"));
  EXPECT_EQ("1", GlobalText("high"));
  EXPECT_EQ("1", GlobalText("still"));
  EXPECT_EQ("0", GlobalText("low"));
  ASSERT_FALSE(hge.log.empty());
  EXPECT_EQ(
      "WARNING: slider_set_value: 'music' ignored a value that is no number",
      hge.log.back());
}

// Without animation, the value jumps at once and is clamped: 1.5 becomes 1. With animation, the
// value stays at 1 and only the target changes. One 0.5 update with time_to_fill 1000 moves the
// value halfway, to 0.5. A NaN target is ignored, so the target stays 0.
TEST_F(HgeWidgetsTest, ProgressSetsAtOnceUnlessAskedToAnimate) {
  auto bar = Get<ProgressBar>("bar");
  Exec(R"(hge.progress_set_value("bar", 0.5))");
  EXPECT_FLOAT_EQ(0.5f, bar->GetValue());
  EXPECT_FALSE(bar->IsMoving());
  Exec(R"(hge.progress_set_value("bar", 1.5, false))");
  EXPECT_FLOAT_EQ(1.0f, bar->GetValue());
  Exec(R"(hge.progress_set_value("bar", 0, true))");
  EXPECT_TRUE(bar->IsMoving());
  EXPECT_FLOAT_EQ(1.0f, bar->GetValue());
  bar->Update(0.5f);
  Exec(R"(half = hge.progress_get_value("bar")
          hge.progress_set_value("bar", 0/0, true))");
  EXPECT_EQ("0.5", GlobalText("half"));
  EXPECT_FLOAT_EQ(0.0f, bar->GetTarget());
}

// Raising cup moves it to the end. After owl is removed, removing it again or raising it passes
// without error and changes nothing.
TEST_F(HgeWidgetsTest, HoldersRemoveAndRaiseTheirEntities) {
  Exec(R"(hge.entity_holder_ge_move_on_top("shelf", "cup"))");
  EXPECT_EQ((std::vector<std::string>{"owl", "key", "cup"}), HolderOrder());
  Exec(R"(hge.holder_remove_ge("shelf", "owl"))");
  EXPECT_EQ((std::vector<std::string>{"key", "cup"}), HolderOrder());
  // Removing it again, or raising a removed entity, changes nothing.
  Exec(R"(hge.holder_remove_ge("shelf", "owl")
          hge.entity_holder_ge_move_on_top("shelf", "owl"))");
  EXPECT_EQ((std::vector<std::string>{"key", "cup"}), HolderOrder());
}

// A control of the wrong kind counts as missing: check_set_value on the image reports "can't find
// control". The first list ends the run, while the second list's lookups raise errors that pcall
// can catch.
TEST_F(HgeWidgetsTest, MissingControlsAndBadArguments) {
  struct Case {
    const char* call;
    std::string message;
  };
  const std::vector<Case> fatal = {
      {"hge.check_get_value('nope')", "can't find control with id:'nope'."},
      {"hge.check_set_value('img', true)", "can't find control with id:'img'."},
      {"hge.slider_get_value('nope')", "can't find control with id:'nope'."},
      {"hge.slider_set_value('bar', 1)", "can't find control with id:'bar'."},
      {"hge.progress_get_value('music')",
       "can't find control with id:'music'."},
      {"hge.progress_set_value('nope', 1, true)",
       "can't find control with id:'nope'."},
      {"hge.image_get_sprite()", "Nil value occure"},
      {"hge.image_set_sprite('img')", "Nil value occure"},
      {"hge.image_set_blink('img', 1, 1)", "Nil value occure"},
      {"hge.image_set_on_finish_anim('img')", "Nil value occure"},
      {"hge.area_set_state('door')", "Nil value occure"},
      {"hge.list_add_item('saves', {})", "Nil value occure"},
      {"hge.check_get_value()", "Nil value occure"},
      {"hge.holder_remove_ge('shelf')", "Nil value occure"},
      {"hge.image_set_frame('img', 9)",
       "incorrect frame index: 9 control id: img"},
      {"hge.area_set_sprite('door', 'nope')",
       "can't set sprite: \"nope\" to control: door"},
      {"hge.holder_remove_ge('shelf', 'nope')",
       "can't find graphic entity with id:'nope' for control with id: shelf"},
      {"hge.entity_holder_ge_move_on_top('shelf', 'nope')",
       "Can't find graphic entity with id:'nope' for control with id: shelf"},
  };
  for (const Case& c : fatal) EXPECT_EQ(c.message, ExecFatal(c.call)) << c.call;

  // The find_control lookups are script errors that scripts may catch.
  const std::vector<std::string> caught = {
      "hge.image_play('nope')",
      "hge.image_get_sprite('saves')",
      "hge.area_get_state('img')",
      "hge.list_get_top('nope')",
      "hge.list_get_sel_item('door')",
      "hge.holder_remove_ge('img', 'cup')",
      "hge.entity_holder_ge_move_on_top('nope', 'cup')",
  };
  // Each call is wrapped in a function so that pcall catches its error. The message must name the
  // missing control.
  for (const std::string& call : caught) {
    Exec("ok, message = pcall(function() " + call + " end) ok = tostring(ok)");
    EXPECT_EQ("false", GlobalText("ok")) << call;
    EXPECT_NE(std::string::npos,
              GlobalText("message").find("can't find control with id:"))
        << call;
  }
}

}  // namespace
