// Dialogs on a screen: loading and its errors, the show / hide life cycle
// with its events, callbacks and sounds, the dimming button and the shake
// on a click outside, hiding at once, the screen's dialog questions, the
// extended hint, and the dialog functions of the `hge` library.
#include "controls/dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/agame_window.h"
#include "app/game_config.h"
#include "app/game_services.h"
#include "controls/control_factory.h"
#include "controls/hint_ex.h"
#include "events/event.h"
#include "events/lua_event_listener.h"
#include "events/player.h"
#include "managers/audio_manager.h"
#include "screens/ascreen.h"
#include "support/screens_fixture.h"

namespace {

using Controls::Dialog;
using Controls::HintEx;

class DialogScreen : public AScreen {
 public:
  DialogScreen(HGE* hge, const std::string& id) : AScreen(hge, id) {}
  bool OnControlClick(int) override { return false; }
};

// A screen "room" with dialogs loaded by the factory, current in the game
// window; scripts record callbacks and the dialog events with `record`.
class DialogTest : public ScreensTest {
 protected:
  // Files and the screen size are set on the fake system before the base SetUp runs, so they exist
  // when the harness loads resources and audio.
  void SetUp() override {
    hge.AddImage("back.png", 8, 8);
    hge.AddFile("t.res",
                "Sprite back { texture = back.png rect = 0, 0, 8, 8 }\n");
    for (const char* sound : {"open.wav", "close.wav", "shake.wav"})
      hge.AddFile(sound, "sound");
    hge.AddFile("effects.ini", "");
    hge.System_SetState(HGE_SCREENWIDTH, 1024);
    hge.System_SetState(HGE_SCREENHEIGHT, 768);
    ScreensTest::SetUp();
    AudioManager::Resources sounds;
    // Effect names resolve to "<name>.wav", so on_show_snd = 'open' plays open.wav, which is the
    // name PlayedSounds reports.
    sounds.effect = [this](const std::string& name) -> HEFFECT {
      return hge.Effect_Load((name + ".wav").c_str(), 0);
    };
    harness_.Start(GameHarness::Options()
                       .Resources("t.res")
                       .Audio("effects.ini", sounds)
                       .Player());
    // record joins its arguments with commas, so a listener called with ('SHOW_DIALOG_EVENT',
    // 'pause') leaves "SHOW_DIALOG_EVENT,pause" in calls.
    Run("calls = {}\n"
        "function record(...) calls[#calls + 1] = table.concat({...}, ',') "
        "end\n"
        "function on_show_dialog(event, text) record(event, text) end\n"
        "function on_hide_dialog(event, text) record(event, text) end\n"
        "function on_all_closed(event) record(event) end\n"
        "hge.add_event_listener('SHOW_DIALOG_EVENT', 'on_show_dialog')\n"
        "hge.add_event_listener('HIDE_DIALOG_EVENT', 'on_hide_dialog')\n"
        "hge.add_event_listener('ALL_DIALOGS_CLOSED_ON_SCREEN', "
        "'on_all_closed')\n");
    // The screen is registered and made current in the game window; events for a dialog on a
    // screen that is not current are ignored, as EventsForAnotherScreensDialogAreIgnored shows.
    screen = std::make_shared<DialogScreen>(&hge, "room");
    AGameWindow::AddScreen(screen);
    Track("room");
    AGameWindow::SetScreenById("room");
    AScreen::InstallControlLookup();
    // The screen reports its last dialog closing through the player.
    AGameWindow::SetServices(&services);
  }
  void TearDown() override {
    // Services and the control lookup are cleared before the screen is released, so no global
    // keeps a pointer to this fixture's members once the test ends.
    AGameWindow::SetServices(nullptr);
    set_control_lookup(ControlLookup());
    screen.reset();
    ScreensTest::TearDown();
  }

  // A dialog table with the usual events; `extra` adds keys.
  static std::string Table(const std::string& id, const std::string& extra,
                           const std::string& kind = "dialog") {
    // Each dialog listens for SHOW_<id> and HIDE_<id>; with rect {100, 100, 200, 100} a click at
    // (150, 150) lands inside it and one at (10, 10) outside.
    return "{id = '" + id + "', kind = '" + kind +
           "', rect = {100, 100, 200, 100}, on_show_event = {'SHOW_" + id +
           "'}, on_hide_event = {'HIDE_" + id + "'}" + extra + "}";
  }
  void Load(const std::string& list) {
    // The list is run as a Lua chunk whose returned table stays on the stack for LoadControls; on
    // a syntax error the message on top of the stack is printed.
    ASSERT_EQ(0, luaL_dostring(L, ("return " + list).c_str()))
        << lua_tostring(L, -1);
    LoadControls(L, screen->GetGui(), nullptr, "room", screen.get());
    // Emptying the stack keeps each Load independent of whatever the previous one left.
    lua_settop(L, 0);
  }
  std::string LoadError(const std::string& list) {
    // Runs Load expecting a fatal error and returns that error's message text.
    return MessageOf(FatalText([&] { Load(list); }));
  }
  template <class Kind = Dialog>
  std::shared_ptr<Kind> Get(const std::string& id) {
    // The cast yields null when the control is not of Kind, which the hint test checks with
    // ASSERT_TRUE.
    return std::dynamic_pointer_cast<Kind>(
        screen->GetGui()->GetCtrlShared(screen->GetControlId(id)));
  }
  void Fire(const std::string& name, const std::string& text = "") {
    Player::Get()->DispatchEvent(Event(name, text));
  }
  // Frames of the screen's GUI list, `dt` seconds each.
  void Frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) {
      // Each frame updates the whole GUI list, dimming button included, then advances the fake
      // system's input frame.
      screen->GetGui()->Update(dt);
      hge.NextFrame();
    }
  }
  void ClickAt(float x, float y) {
    // Press and release fall in separate zero-length frames, so the GUI sees a button-down and a
    // button-up frame without any fade moving on.
    hge.MoveTo(x, y);
    hge.Press(HGEK_LBUTTON);
    Frames(1, 0.0f);
    hge.Release(HGEK_LBUTTON);
    Frames(1, 0.0f);
  }
  std::vector<std::string> Calls() {
    // Reading empties calls, so each check sees only what happened since the previous read.
    std::vector<std::string> calls = GlobalTexts("calls");
    Run("calls = {}");
    return calls;
  }
  std::string Eval(const std::string& expression) {
    // tostring makes booleans come back as "true" or "false".
    Run("result = tostring(" + expression + ")");
    return GlobalText("result");
  }

  std::shared_ptr<DialogScreen> screen;
  GameServices services;
};

using Texts = std::vector<std::string>;

// Loading adds two objects: objects[0] is the dimming button, named after the dialog, so it comes
// before the dialog in the GUI list.
TEST_F(DialogTest, LoadsHiddenAfterItsDimmingButton) {
  Load("{" + Table("pause", ", priority = 3, outside_color = '0x40102030'") +
       "}");
  auto dialog = Get("pause");
  ASSERT_TRUE(dialog);
  const auto& objects = screen->GetGui()->GetCtrls();
  ASSERT_EQ(2u, objects.size());
  EXPECT_EQ(dialog->GetSpecialButton().get(), objects[0].get());
  EXPECT_EQ("pause", dialog->GetSpecialButton()->GetName());
  // An outside_color string becomes the button colour exactly, alpha 0x40 included.
  EXPECT_EQ(0x40102030u, dialog->GetSpecialButton()->color);
  EXPECT_EQ(Dialog::kHidden, dialog->GetState());
  EXPECT_FALSE(dialog->bVisible);
  // A hidden dialog is moved right of AControl::kParkedX; once shown it is back at its x of 100.
  EXPECT_GT(dialog->rect.x1, AControl::kParkedX);
  EXPECT_FALSE(dialog->GetSpecialButton()->bVisible);
  EXPECT_TRUE(dialog->IsContainer());
  EXPECT_EQ(3, dialog->GetPriority());
  EXPECT_NE(std::string::npos, dialog->ToString().find("priority = 3"));
  // Without outside_color the setting's colour dims.
  GameConfig::dialog_outside_color = 0x88000000;
  Load("{" + Table("other", "") + "}");
  EXPECT_EQ(0x88000000u, Get("other")->GetSpecialButton()->color);
}

TEST_F(DialogTest, BadTablesAreFatal) {
  struct Case {
    const char* table;
    const char* message;
  } cases[] = {
      {"{id = 'd', kind = 'dialog', on_hide_event = {'H'}}",
       "No 'on_show_event' field id dialog with id ='d'."},
      {"{id = 'd', kind = 'dialog', on_show_event = 'S', on_hide_event = "
       "{'H'}}",
       "No 'on_show_event' field id dialog with id ='d'."},
      {"{id = 'd', kind = 'dialog', on_show_event = {'S'}}",
       "No 'on_hide_event' field id dialog with id ='d'."},
      {"{id = 'd', kind = 'dialog', on_show_event = {'S', 4}, on_hide_event "
       "= {'H'}}",
       "Nil value occure"},
  };
  // Only containment of the message is checked; a string in place of the event list fails like a
  // missing field, and a number inside the list fails as a nil value.
  for (const Case& c : cases) {
    std::string error = LoadError(std::string("{") + c.table + "}");
    EXPECT_NE(std::string::npos, error.find(c.message)) << error;
  }
}

TEST_F(DialogTest, ShowFadesInAndHideFadesOutWithEventsAndCallbacks) {
  // Each callback records its own tag and the dialog id it is given.
  Run("function started(id) record('start', id) end\n"
      "function appeared(id) record('appear', id) end\n"
      "function gone(id) record('gone', id) end");
  Load("{" +
       Table("pause",
             ", back_sprite = 'back', on_show_snd = 'open', on_hide_snd = "
             "'close', on_start_show = 'started', on_appear = 'appeared', "
             "on_finish_fadeout = 'gone'") +
       "}");
  auto dialog = Get("pause");
  Fire("SHOW_pause");
  // The screen-wide SHOW_DIALOG_EVENT is recorded before on_start_show runs.
  EXPECT_EQ(Texts({"SHOW_DIALOG_EVENT,pause", "start,pause"}), Calls());
  EXPECT_EQ(Dialog::kFadeToVisible, dialog->GetState());
  EXPECT_TRUE(dialog->bVisible);
  EXPECT_FLOAT_EQ(100.0f, dialog->rect.x1);
  EXPECT_TRUE(dialog->GetSpecialButton()->bVisible);
  EXPECT_TRUE(dialog->GetSpecialButton()->bEnabled);
  EXPECT_EQ(1, screen->GetOpenDialogCount());
  // A second show while fading in changes nothing.
  Fire("SHOW_pause");
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(1, screen->GetOpenDialogCount());

  // No sound plays on the show event itself, only on the first update with a nonzero step.
  dialog->Update(0.25f);  // the sound starts with the first real step
  EXPECT_EQ(Texts({"open.wav"}), hge.PlayedSounds());
  dialog->Update(0.0f);
  // After 0.25 s the alpha is 127 of 255 and after 0.5 s it is 255, so the fade expected here
  // lasts half a second; each step is read after a following zero-length update.
  EXPECT_EQ(127u, dialog->color >> 24);  // half way
  // The dimming fades with the dialog.
  hge.quads.clear();
  dialog->GetSpecialButton()->Render();
  ASSERT_EQ(1u, hge.quads.size());
  // The button's alpha of 0x88 scaled by 127/255 gives 136 * 127 / 255 = 67.7, truncated to 67 by
  // the cast.
  EXPECT_EQ(static_cast<uint32_t>(0x88 * (127.0f / 255.0f)),
            hge.quads[0].v[0].col >> 24);
  dialog->Update(0.25f);
  dialog->Update(0.0f);
  EXPECT_EQ(Dialog::kVisible, dialog->GetState());
  EXPECT_EQ(0xFFFFFFFFu, dialog->color);
  // on_appear runs once the dialog reaches kVisible, with no further show event recorded.
  EXPECT_EQ(Texts({"appear,pause"}), Calls());
  EXPECT_EQ("visible", Eval("hge.dialog_get_state('pause')"));
  EXPECT_EQ("pause", Eval("hge.get_top_dialog_on_screen()"));
  EXPECT_EQ("true", Eval("hge.is_any_dialog_on_screen()"));

  // Unlike the open sound, close.wav plays straight away on the hide event.
  Fire("HIDE_pause");
  EXPECT_EQ(Texts({"HIDE_DIALOG_EVENT,pause"}), Calls());
  EXPECT_EQ(Texts({"open.wav", "close.wav"}), hge.PlayedSounds());
  EXPECT_EQ("fade_to_invisible", Eval("hge.dialog_get_state('pause')"));
  Fire("HIDE_pause");  // already closing
  EXPECT_TRUE(Calls().empty());
  dialog->Update(0.25f);
  EXPECT_EQ(127u, dialog->color >> 24);
  dialog->Update(0.25f);
  EXPECT_EQ(Dialog::kHidden, dialog->GetState());
  EXPECT_FALSE(dialog->bVisible);
  EXPECT_FALSE(dialog->GetSpecialButton()->bVisible);
  // Hiding the last open dialog raises ALL_DIALOGS_CLOSED_ON_SCREEN, and on_finish_fadeout runs
  // after it.
  EXPECT_EQ(Texts({"ALL_DIALOGS_CLOSED_ON_SCREEN", "gone,pause"}), Calls());
  // With nothing shown the top-dialog query gives an empty string.
  EXPECT_EQ("", Eval("hge.get_top_dialog_on_screen()"));
  EXPECT_EQ("false", Eval("hge.is_any_dialog_on_screen()"));
}

TEST_F(DialogTest, ClickOutsideAVisibleDialogShakesIt) {
  Load("{" + Table("pause", ", on_shaiking_snd = 'shake'") + "}");
  auto dialog = Get("pause");
  Fire("SHOW_pause");
  // Still fading: a click outside only lands on the dimming button.
  ClickAt(10.0f, 10.0f);
  EXPECT_EQ(Dialog::kFadeToVisible, dialog->GetState());
  // Eight frames of 0.1 s pass the half-second fade.
  Frames(8);
  ASSERT_EQ(Dialog::kVisible, dialog->GetState());
  ClickAt(10.0f, 10.0f);
  EXPECT_EQ(Dialog::kShaking, dialog->GetState());
  EXPECT_EQ(Texts({"shake.wav"}), hge.PlayedSounds());
  // The shake outlasts three 0.1 s frames but ends within six, leaving the render offset at zero.
  Frames(3);
  EXPECT_EQ(Dialog::kShaking, dialog->GetState());
  Frames(3);
  EXPECT_EQ(Dialog::kVisible, dialog->GetState());
  EXPECT_FLOAT_EQ(0.0f, dialog->GetRenderOffset().x1);
  // The script asks for the same shake.
  Run("hge.vibrate_dialog_on_screen()");
  EXPECT_EQ(Dialog::kShaking, dialog->GetState());
  // A click inside the dialog does not shake it.
  Frames(8);
  ClickAt(150.0f, 150.0f);
  EXPECT_EQ(Dialog::kVisible, dialog->GetState());
}

TEST_F(DialogTest, HidingNowClosesAtOnceAndCountsAsClosed) {
  Load("{" + Table("pause", "") + "}");
  auto dialog = Get("pause");
  // A "now" hide of a dialog that is already hidden raises no events and leaves the count at 0.
  Fire("HIDE_pause", "now");  // hidden already: nothing to close
  EXPECT_EQ(0, screen->GetOpenDialogCount());
  Fire("SHOW_pause");
  // Reads and discards the show records so the next check sees only the hide.
  Calls();
  // With "now" the dialog is hidden within the event, with no fade frames, and still raises
  // ALL_DIALOGS_CLOSED_ON_SCREEN.
  Fire("HIDE_pause", "now");
  EXPECT_EQ(Dialog::kHidden, dialog->GetState());
  EXPECT_FALSE(dialog->bVisible);
  EXPECT_EQ(0, screen->GetOpenDialogCount());
  EXPECT_EQ(Texts({"HIDE_DIALOG_EVENT,pause", "ALL_DIALOGS_CLOSED_ON_SCREEN"}),
            Calls());
}

TEST_F(DialogTest, EventsForAnotherScreensDialogAreIgnored) {
  Load("{" + Table("pause", "") + "}");
  // Showing another screen leaves "room" no longer current, so its dialog ignores SHOW_pause.
  harness_.Show("elsewhere");
  Fire("SHOW_pause");
  EXPECT_EQ(Dialog::kHidden, Get("pause")->GetState());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(DialogTest, QueuedDialogsShowOneAfterAnother) {
  Load("{" + Table("first", ", priority = 1") + ", " +
       Table("second", ", priority = 5") + "}");
  auto first = Get("first"), second = Get("second");
  // With "queue", a show waits while another dialog is open: second stays hidden and raises no
  // event.
  Fire("SHOW_first", "queue");
  Fire("SHOW_second", "queue");
  EXPECT_EQ(Texts({"SHOW_DIALOG_EVENT,first"}), Calls());
  EXPECT_TRUE(first->bVisible);
  EXPECT_FALSE(second->bVisible);
  EXPECT_EQ(Dialog::kHidden, second->GetState());
  // The waiting dialog is still parked, so its x of 100 reads as 10100 in the dump.
  EXPECT_EQ(
      "Dialog Queue State:\n0 id: first visible: 1 button: 1 but_enable: 1 "
      "pos: 100, 100\n1 id: second visible: 0 button: 0 but_enable: 0 pos: "
      "10100, 100",
      Eval("hge.dialog_queue_state()"));
  Frames(8);
  // Hiding first and letting its fade finish starts the queued second's fade in.
  Fire("HIDE_first");
  Frames(8);
  EXPECT_EQ(Dialog::kHidden, first->GetState());
  EXPECT_TRUE(second->bVisible);
  EXPECT_EQ(Dialog::kFadeToVisible, second->GetState());
  EXPECT_EQ(Texts({"HIDE_DIALOG_EVENT,first", "SHOW_DIALOG_EVENT,second"}),
            Calls());
  Frames(8);
  EXPECT_EQ(Dialog::kVisible, second->GetState());
}

TEST_F(DialogTest, TheTopDialogIsNoParentOfAnotherVisibleOne) {
  // inner is a child control of outer, and both are dialogs.
  Load("{" + Table("outer", ", controls = {" + Table("inner", "") + "}") + "}");
  Fire("SHOW_outer");
  EXPECT_EQ("outer", Eval("hge.get_top_dialog_on_screen()"));
  Fire("SHOW_inner");
  // The latest shown dialog is the top one although its parent is visible too; the debug list puts
  // it first.
  EXPECT_EQ("inner", Eval("hge.get_top_dialog_on_screen()"));
  EXPECT_EQ("inner\nouter\n", Eval("hge.debug_print_visible_dialogs()"));
}

TEST_F(DialogTest, ScriptFunctionErrors) {
  Load("{" + Table("pause", "") + "}");
  // An unknown id is fatal and the message names it.
  EXPECT_EQ("can't find control with id:'nothing'.",
            ExecFatal("hge.dialog_get_state('nothing')"));
  // Each of these functions called with no argument fails on the nil value.
  for (const char* call :
       {"hge.dialog_get_state()", "hge.dialog_queue_add_filter()",
        "hge.dialog_queue_remove_filter()"})
    EXPECT_NE(std::string::npos, ExecFatal(call).find("Nil value occure"))
        << call;
  // With nothing queued the dump is only its heading.
  EXPECT_EQ("Dialog Queue State:", Eval("hge.dialog_queue_state()"));
}

TEST_F(DialogTest, ExtendedHintOnlyFades) {
  // The same table loaded as "hint_ex" makes no dimming button, so the GUI list holds only the
  // hint.
  Load("{" + Table("tip", ", on_show_snd = 'open'", "hint_ex") + "}");
  auto tip = Get<HintEx>("tip");
  ASSERT_TRUE(tip);
  EXPECT_FALSE(tip->GetSpecialButton());
  EXPECT_EQ(1u, screen->GetGui()->GetCtrls().size());
  Fire("SHOW_tip");
  EXPECT_EQ(Dialog::kFadeToVisible, tip->GetState());
  tip->Update(0.25f);
  tip->Update(0.0f);
  // The hint fades in over the same half second as a dialog.
  EXPECT_EQ(127u, tip->color >> 24);
  tip->Update(0.25f);
  tip->Update(0.0f);
  EXPECT_EQ(Dialog::kVisible, tip->GetState());
  Fire("HIDE_tip");
  // Hiding takes one 0.5 s step plus a zero-length update to reach kHidden.
  tip->Update(0.5f);
  tip->Update(0.0f);
  EXPECT_EQ(Dialog::kHidden, tip->GetState());
  EXPECT_FALSE(tip->bVisible);
  // on_show_snd is not played and no dialog events reach the script.
  EXPECT_TRUE(hge.PlayedSounds().empty());
  EXPECT_TRUE(Calls().empty());  // no dialog events either
  // An event the hint does not handle is fatal and names the event, kind and id; the listener is
  // removed afterwards so it is not left registered.
  Player::Get()->AddEventListener("STRAY", tip.get());
  EXPECT_NE(std::string::npos,
            MessageOf(FatalText([&] {
              Fire("STRAY");
            })).find("unknown event name 'STRAY'. in hint_ex: tip on event."));
  Player::Get()->RemoveEventListener("STRAY", tip.get());
}

}  // namespace
