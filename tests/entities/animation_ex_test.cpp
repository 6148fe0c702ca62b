// Extended animations: loading from entity tables, the sequence a script
// chooses when one ends, switching by events (also only on the animation's
// own screen), pause and stop, and the fatal texts of bad tables and
// callbacks.
#include "entities/animation_ex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/crush_exception.h"
#include "engine/hge_animation.h"
#include "entities/entity.h"
#include "events/event.h"
#include "events/player.h"
#include "managers/resourse_manager.h"
#include "support/fake_hge.h"
#include "support/screens_fixture.h"

namespace {

// The entity a script's native helper gives a sprite to.
Entity* g_switched_entity = nullptr;

// Lua native helper for the sequence-end test: replaces what g_switched_entity shows with the
// resource sprite "still" and returns no values to Lua. It dereferences the pointer unchecked, so
// the test must set it before any update can reach the script.
int SwitchToSprite(lua_State*) {
  g_switched_entity->SetSprite(*g_resource_manager->GetSprite("still"));
  return 0;
}

// Each test gets a 16 x 2 strip of four 4 x 2 frames, three animations cut from it, and two Lua
// callbacks that append to the global `calls`, so the tests can check which callbacks ran, in what
// order and with which arguments.
class AnimationExTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Four frames of 4 x 2 side by side; only the second is opaque.
    std::vector<uint32_t> pixels(16 * 2, 0x00FFFFFF);
    // Columns 4 to 7 are the second frame; the index is y * 16 + x because the strip is 16 pixels
    // wide.
    for (int y = 0; y < 2; ++y)
      for (int x = 4; x < 8; ++x) pixels[y * 16 + x] = 0xFFFFFFFF;
    hge.AddImage("strip.png", 16, 2, pixels);
    // At 10 fps one frame lasts 0.1 s, the step Frames uses. "open" has four frames and a hot spot
    // of (2, 1), "close" has three and both end, while "idle" loops.
    hge.AddFile(
        "a.res",
        "Texture strip { filename = strip.png }\n"
        "Sprite still { texture = strip rect = 0, 0, 4, 2 }\n"
        "Animation open { texture = strip rect = 0, 0, 4, 2\n"
        "  frames = 4 fps = 10 mode = FORWARD, NOLOOP hotspot = 2, 1 }\n"
        "Animation close { texture = strip rect = 0, 0, 4, 2\n"
        "  frames = 3 fps = 10 mode = FORWARD, NOLOOP }\n"
        "Animation idle { texture = strip rect = 0, 0, 4, 2\n"
        "  frames = 2 fps = 10 mode = FORWARD, LOOP }\n");
    // The player is started because the event tests dispatch through harness_.player.
    harness_.Start(GameHarness::Options().Resources("a.res").Player());
    // `choose` logs "id:sequence;" and returns next_sequence[sequence], so each test sets
    // next_sequence before letting a sequence end. `on_cuckoo` logs "event(text);" and returns the
    // global `answer`.
    Run(R"(calls = ""
           function choose(id, sequence)
             calls = calls .. id .. ":" .. sequence .. ";"
             return next_sequence[sequence]
           end
           function on_cuckoo(event, text)
             calls = calls .. event .. "(" .. text .. ");"
             return answer
           end)");
  }
  // An entity of the extended-animation kind from its table's Lua text.
  std::shared_ptr<Entity> Load(const std::string& table) {
    // The table is left on top of the stack, where LoadFromLuaTable reads it. "study" is the
    // screen name that shows up in error texts and in the location check.
    EXPECT_EQ(luaL_dostring(L, ("return " + table).c_str()), 0);
    auto entity = std::make_shared<Entity>();
    // The stack is emptied on both the throwing and the normal path, so later lua_gettop checks
    // start from 0. The exception is rethrown for FatalText to catch.
    try {
      entity->LoadFromLuaTable(L, "study");
    } catch (...) {
      lua_settop(L, 0);
      throw;
    }
    lua_settop(L, 0);
    return entity;
  }
  std::string LoadError(const std::string& table) {
    // Runs a load that must be fatal and keeps only the message part of its text.
    return MessageOf(FatalText([&] { Load(table); }));
  }
  // The usual cuckoo: sequences open, idle and close, chosen by `choose`.
  std::shared_ptr<Entity> Cuckoo(const std::string& extra = "") {
    // The entity id is 'bird', but callbacks and error texts report the animation name 'cuckoo'.
    // `extra` is spliced inside the animation_ex table, which lets tests add an on_event entry.
    return Load(
        "{id = 'bird', position = {50, 60}, scale = 2, layer = 3,"
        " animation_ex = {name = 'cuckoo', on_finish_sequence = 'choose',"
        "  sequences = {{name = 'open', hge_anim = 'open'},"
        "               {name = 'idle', hge_anim = 'idle'},"
        "               {name = 'close', hge_anim = 'close'}}" +
        extra + "}}");
  }
  // Updates in steps of a tenth of a second (one frame of the resources).
  static void Frames(Entity& entity, int count) {
    // Ten updates add up to one second of animation time.
    for (int i = 0; i < count; ++i) entity.Update(0.1f);
  }
};

TEST_F(AnimationExTest, EntityShowsItsFirstSequence) {
  auto entity = Cuckoo();
  EXPECT_EQ(entity->GetKind(), Entity::kAnimationEx);
  AnimationEx* animation = entity->GetAnimationEx();
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->GetName(), "cuckoo");
  EXPECT_EQ(animation->GetSequenceCount(), 3u);
  EXPECT_EQ(animation->GetSequenceName(), "open");
  EXPECT_EQ(animation->GetState(), AnimationEx::kPlaying);
  EXPECT_TRUE(animation->IsPlaying());
  // Pointer inequality shows the sequence holds its own animation rather than the resource
  // manager's.
  EXPECT_NE(animation->GetCurrentAnimation(),
            harness_.resources->GetAnimation("open").get())
      << "each sequence plays its own copy";
  EXPECT_EQ(entity->GetPosition(), hgeVector(50, 60));
  EXPECT_EQ(entity->GetLayer(), 3);
  // The hot spot comes from the "open" resource because the entity table gives none.
  EXPECT_EQ(entity->GetHotSpot(), hgeVector(2, 1));

  // Drawn with the entity's colour at its position, scaled evenly.
  entity->SetColor(0x80FFFFFF);
  hge.quads.clear();
  entity->Render();
  ASSERT_EQ(hge.quads.size(), 1u);
  EXPECT_EQ(hge.quads[0].v[0].col, 0x80FFFFFFu);
  // The left edge is the position minus the hot spot times the scale: 50 - 2 * 2 = 46. The right
  // edge is 46 + 4 * 2 = 54.
  EXPECT_FLOAT_EQ(hge.quads[0].v[0].x, 50 - 2 * 2);
  EXPECT_FLOAT_EQ(hge.quads[0].v[2].y, 60 + 1 * 2);
  // The box uses the frame size and hot spot without the scale of 2: x1 = 50 - 2 = 48 and y2 = 60
  // - 1 + 2 = 61.
  const hgeRect box = entity->GetBoundingBox();
  EXPECT_FLOAT_EQ(box.x1, 48);
  EXPECT_FLOAT_EQ(box.y2, 61);

  // Hit tests read the current frame: only frame 1 is opaque.
  EXPECT_FALSE(entity->TestPoint(50, 60));
  // The first update shows frame 0 and the second moves to frame 1, the opaque columns 4 to 7.
  Frames(*entity, 2);
  EXPECT_EQ(animation->GetFrame(), 1);
  EXPECT_TRUE(entity->TestPoint(50, 60));

  // The unary + turns each capture-less lambda into a plain function pointer, so the initializer
  // list has a single element type. rfind at position 0 is a prefix test.
  for (auto call : {+[](Entity& e) { e.SetFlip(true, false); },
                    +[](Entity& e) { e.SetHotSpot(0, 0); },
                    +[](Entity& e) {
                      bool x, y;
                      e.GetFlip(&x, &y);
                    }}) {
    const std::string text = MessageOf(FatalText([&] { call(*entity); }));
    EXPECT_EQ(text.rfind("animationEx not support ", 0), 0u) << text;
  }
}

TEST_F(AnimationExTest, TheScriptChoosesWhatFollowsASequence) {
  Run("next_sequence = {open = 'close', close = 'open'}");
  auto entity = Cuckoo();
  AnimationEx* animation = entity->GetAnimationEx();
  Frames(*entity, 4);  // frames 0 (first update), 1, 2, 3
  EXPECT_EQ(GlobalText("calls"), "");
  // The fifth update runs past frame 3 of the non-looping "open". `choose` is called once, and the
  // name it returns starts that sequence from frame 0.
  Frames(*entity, 1);
  EXPECT_EQ(GlobalText("calls"), "cuckoo:open;");
  EXPECT_EQ(animation->GetSequenceName(), "close");
  EXPECT_EQ(animation->GetFrame(), 0);
  EXPECT_TRUE(animation->IsPlaying());
  // Four more updates carry "close" past its three frames, and `choose` maps it back to "open".
  Frames(*entity, 4);
  EXPECT_EQ(GlobalText("calls"), "cuckoo:open;cuckoo:close;");
  EXPECT_EQ(animation->GetSequenceName(), "open");

  // Its own name restarts it from frame 0; "pause" and "stop" end it on
  // the frame it reached, still drawn.
  Run("next_sequence = {open = 'open'}");
  // Returning the sequence's own name restarts it, so the fifth update leaves it on frame 0 again.
  Frames(*entity, 5);
  EXPECT_EQ(animation->GetSequenceName(), "open");
  EXPECT_EQ(animation->GetFrame(), 0);
  for (const char* how : {"pause", "stop"}) {
    Run(std::string("next_sequence = {open = '") + how + "'}");
    // Play restarts the sequence stopped by the previous round, so each word is tested from a
    // playing state.
    animation->Play();
    Frames(*entity, 5);
    EXPECT_EQ(animation->GetState(), AnimationEx::kStopped) << how;
    EXPECT_EQ(animation->GetFrame(), 3) << how;
    hge.quads.clear();
    entity->Render();
    EXPECT_EQ(hge.quads.size(), 1u) << how;
  }
  Frames(*entity, 5);
  EXPECT_EQ(animation->GetFrame(), 3) << "a stopped animation stays";
}

TEST_F(AnimationExTest, LoopsNeverEndAndWithoutAChooserTheLastFrameStays) {
  // With an empty next_sequence, `choose` would return nil, which is fatal. The looping sequence
  // must therefore never call it.
  Run("next_sequence = {}");
  auto entity = Cuckoo();
  AnimationEx* animation = entity->GetAnimationEx();
  animation->SetSequence("idle");
  animation->Play();
  Frames(*entity, 50);
  EXPECT_EQ(GlobalText("calls"), "");
  EXPECT_TRUE(animation->IsPlaying());

  // This table has no on_finish_sequence. After "open" ends the state stays kPlaying, yet
  // IsPlaying is false and frame 3 stays shown.
  auto plain = Load(
      "{id = 'p', animation_ex = {name = 'plain',"
      " sequences = {{name = 'open', hge_anim = 'open'}}}}");
  Frames(*plain, 10);
  EXPECT_EQ(plain->GetAnimationEx()->GetState(), AnimationEx::kPlaying);
  EXPECT_FALSE(plain->GetAnimationEx()->IsPlaying());
  EXPECT_EQ(plain->GetAnimationEx()->GetFrame(), 3);
}

TEST_F(AnimationExTest, OfTwoSequencesWithOneNameTheLaterCounts) {
  auto entity = Load(
      "{id = 'twice', animation_ex = {name = 't', sequences = {"
      " {name = 'a', hge_anim = 'open'}, {name = 'a', hge_anim = 'close'},"
      " {name = 'b', hge_anim = 'idle'}}}}");
  AnimationEx* animation = entity->GetAnimationEx();
  animation->SetSequence("a");
  // Three frames means the later 'a', built from "close", replaced the earlier one built from
  // "open".
  EXPECT_EQ(animation->GetCurrentAnimation()->GetFrames(), 3);
  EXPECT_EQ(MessageOf(FatalText([&] { animation->SetSequence("c"); })),
            "can't find sequence with name 'c'.");
}

TEST_F(AnimationExTest, EventsSwitchSequencesOnTheAnimationsScreen) {
  // With check_location set, the handler runs only while the entity's screen ("study" from Load)
  // is the one shown.
  auto entity = Cuckoo(
      ", on_event = {event_names = {'CUCKOO_CLICK', 'CLOCK_STOP'},"
      " handler = 'on_cuckoo', check_location = true}");
  AnimationEx* animation = entity->GetAnimationEx();
  Show("study");
  Run("answer = 'close'");
  // The handler receives the event name and its text, and the sequence name it returns is switched
  // to.
  harness_.player->DispatchEvent(Event("CUCKOO_CLICK", "left"));
  EXPECT_EQ(GlobalText("calls"), "CUCKOO_CLICK(left);");
  EXPECT_EQ(animation->GetSequenceName(), "close");
  Run("answer = 'pause'");
  // An event with no text is logged with empty parentheses, and the answer 'pause' stops the
  // animation.
  harness_.player->DispatchEvent(Event("CLOCK_STOP"));
  EXPECT_EQ(animation->GetState(), AnimationEx::kStopped);
  // Another screen is current: the animation does not hear it.
  Show("menu");
  harness_.player->DispatchEvent(Event("CUCKOO_CLICK", "again"));
  EXPECT_EQ(GlobalText("calls"), "CUCKOO_CLICK(left);CLOCK_STOP();");

  // Calling OnEvent directly with a name missing from event_names is fatal.
  EXPECT_EQ(MessageOf(FatalText([&] { animation->OnEvent(Event("OTHER")); })),
            "OnEvent call with error event type: OTHER");
  // A dropped animation leaves the dispatcher.
  entity.reset();
  Show("study");
  harness_.player->DispatchEvent(Event("CUCKOO_CLICK", "late"));
  EXPECT_EQ(GlobalText("calls"), "CUCKOO_CLICK(left);CLOCK_STOP();");
}

TEST_F(AnimationExTest, ASequenceEndMayGiveTheEntityAnotherPicture) {
  // `choose` swaps the entity to a sprite from inside the animation's own update, then returns
  // 'stop'.
  lua_register(L, "switch_to_sprite", SwitchToSprite);
  Run("function choose() switch_to_sprite() return 'stop' end");
  auto entity = Cuckoo();
  g_switched_entity = entity.get();
  // The fifth update ends "open" and runs `choose`, so the entity is a sprite afterwards.
  Frames(*entity, 5);
  EXPECT_EQ(entity->GetKind(), Entity::kSprite);
  // Further updates go to the sprite entity without reaching the replaced animation.
  Frames(*entity, 5);
  // Cleared so no later test can call the helper on a destroyed entity.
  g_switched_entity = nullptr;
}

TEST_F(AnimationExTest, BadTablesAreFatalWithTheirTexts) {
  // An empty name counts as a missing one. An hge_anim naming no resource gives the same text as a
  // missing hge_anim.
  struct Case {
    const char* animation_ex;
    const char* text;
  } cases[] = {
      {"{}", "anim_ex don't have 'name' tag"},
      {"{name = ''}", "anim_ex don't have 'name' tag"},
      {"{name = 'a', on_event = {}}", "can't find 'event_names' element."},
      {"{name = 'a', on_event = {event_names = {{}}}}", "Nil value occure"},
      {"{name = 'a', sequences = {5}}",
       "error in sequence in anim_ex name: 'a'."},
      {"{name = 'a', sequences = {{hge_anim = 'open'}}}",
       "no 'name' tag in anim_ex sequence."},
      {"{name = 'a', sequences = {{name = 'x'}}}",
       "anim_ex with name: 'a' don't have 'hge_anim'"},
      {"{name = 'a', sequences = {{name = 'x', hge_anim = 'nope'}}}",
       "anim_ex with name: 'a' don't have 'hge_anim'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LoadError(std::string("{id = 'e', animation_ex = ") +
                        c.animation_ex + "}"),
              c.text)
        << c.animation_ex;
  // ReporterOf names the function that raised the fatal error, here the animation's loader rather
  // than the entity's.
  EXPECT_EQ(ReporterOf(FatalText([&] {
              Load(
                  "{id = 'e', animation_ex = {name = 'a',"
                  " on_event = {event_names = {{}}}}}");
            })),
            "AnimationEx::LoadFromLuaTable");
  // A table that is not an extended animation still has its entity text.
  EXPECT_EQ(LoadError("{id = 'e', animation_ex = 'x'}"),
            "animation_ex is incorrect in entity with id:'e' id: e on screen: "
            "study.");
}

TEST_F(AnimationExTest, BadCallbacksAreFatalWithTheirTexts) {
  // Runs the script first so that each fresh cuckoo meets the `choose` that script defined. Five
  // updates end "open" and call it.
  auto update_error = [&](const std::string& script) {
    Run(script);
    auto entity = Cuckoo(
        ", on_event = {event_names = {'CUCKOO_CLICK'}, handler = 'on_cuckoo'}");
    return FatalText([&] { Frames(*entity, 5); });
  };
  EXPECT_EQ(MessageOf(update_error("choose = nil")),
            "can't find global function by name:choose");
  EXPECT_EQ(MessageOf(update_error("function choose() return nil end")),
            "can't switch animation_ex: id = cuckoo handler = choose finish "
            "sequence name = open");
  EXPECT_EQ(MessageOf(update_error("function choose() error('no luck') end"))
                .rfind("error running function choose: ", 0),
            0u);

  // No check_location here, so the handler runs although no screen has been shown.
  auto entity = Cuckoo(
      ", on_event = {event_names = {'CUCKOO_CLICK'}, handler = 'on_cuckoo'}");
  Run("answer = nil");
  const std::string not_text =
      FatalText([&] { harness_.player->DispatchEvent(Event("CUCKOO_CLICK")); });
  // A nil answer from the handler is reported by AnimationEx::OnEvent itself.
  EXPECT_EQ(MessageOf(not_text), "Nil value occure");
  EXPECT_EQ(ReporterOf(not_text), "AnimationEx::OnEvent");
  Run("on_cuckoo = nil");
  EXPECT_EQ(MessageOf(FatalText([&] {
              harness_.player->DispatchEvent(Event("CUCKOO_CLICK"));
            })),
            "can't find global function by name:on_cuckoo");
  // Every fatal path above restored the Lua stack.
  EXPECT_EQ(lua_gettop(L), 0) << "the script stack is left as it was";
}

}  // namespace
