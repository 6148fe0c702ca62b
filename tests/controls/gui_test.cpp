// The GUI list: hover, capture, the order of mouse calls, focus and Tab,
// keyboard routing, enter and leave stages, suspension, and objects that
// leave the list inside their own callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/hge_gui.h"
#include "support/fake_hge.h"

namespace {

// Records every call it gets as "name.Call(args)"; calls named in
// `answers` return true.
class Probe : public hgeGUIObject {
 public:
  // log_ is borrowed, not owned; every probe made by the fixture writes into the fixture's own
  // vector.
  Probe(std::string name, std::vector<std::string>* log)
      : name_(std::move(name)), log_(log) {}

  void Render() override { Log("Render"); }
  void Update(float) override {
    ++updates;
    // on_update lets a test run code inside the list's update loop, for example to remove or add
    // objects while the list walks over them.
    if (on_update) on_update();
  }
  void Enter() override { Log("Enter"); }
  void Leave() override { Log("Leave"); }
  // done starts true, so enter and leave stages finish at once unless a test clears it for a
  // probe.
  bool IsDone() override { return done; }
  void Focus(bool focused) override { Log(Call("Focus", focused)); }
  void MouseOver(bool over) override { Log(Call("Over", over)); }
  bool MouseMove(float x, float y) override {
    // A stream prints 25.0f as "25", which is why expectations read "Move(25,25)" and not
    // "Move(25.000000,...)".
    std::ostringstream call;
    call << "Move(" << x << "," << y << ")";
    return Answer("Move", call.str());
  }
  // The first argument is the answer name that is looked up in `answers`. The second is the logged
  // text with its argument, so "L" matches both "L(1)" and "L(0)".
  bool MouseLButton(bool down) override { return Answer("L", Call("L", down)); }
  bool MouseRButton(bool down) override { return Answer("R", Call("R", down)); }
  bool MouseWheel(int notches) override {
    return Answer("Wheel", Call("Wheel", notches));
  }
  bool KeyClick(int key, int chr) override {
    return Answer(
        "Key", "Key(" + std::to_string(key) + "," + std::to_string(chr) + ")");
  }
  // The event is logged as its raw type, key and chr numbers, so expectations build the strings
  // from INPUT_* and HGEK_* constants.
  void CharInput(const hgeInputEvent& event) override {
    Log("Char(" + std::to_string(event.type) + "," + std::to_string(event.key) +
        "," + std::to_string(event.chr) + ")");
  }

  std::set<std::string> answers;  // call names that return true
  std::function<void(const std::string& call)> after_call;
  std::function<void()> on_update;
  bool done = true;
  int updates = 0;

 private:
  // Taking an int turns bools into 0 or 1, so MouseOver(true) logs "Over(1)".
  static std::string Call(const char* name, int value) {
    return std::string(name) + "(" + std::to_string(value) + ")";
  }
  bool Answer(const std::string& name, const std::string& call) {
    Log(call);
    return answers.count(name) > 0;
  }
  // The callback gets the call without the probe's name, such as "L(1)". It runs after the log
  // entry is written, so an object removed in its own callback still has that call recorded.
  void Log(const std::string& call) {
    log_->push_back(name_ + "." + call);
    if (after_call) after_call(call);
  }

  std::string name_;
  std::vector<std::string>* log_;
};

using Calls = std::vector<std::string>;

class GuiTest : public ::testing::Test {
 protected:
  // An enabled, focusable object over (x1, y1)-(x2, y2).
  std::shared_ptr<Probe> Add(const std::string& name, int id, hgeRect rect) {
    auto probe = std::make_shared<Probe>(name, &log_);
    probe->id = id;
    probe->rect = rect;
    // Each object is enabled and non-static here so it can be hovered and focused; individual
    // tests switch these flags off afterwards.
    probe->bEnabled = true;
    probe->bStatic = false;
    gui_.AddCtrl(probe);
    return probe;
  }

  // One frame with the input `act` sets; returns the list's report.
  int Frame(const std::function<void()>& act = [] {}) {
    // The frame is advanced before `act`, so the input that `act` sets up is exactly what this
    // Update sees.
    hge_.NextFrame();
    act();
    // In these tests the report is the id of the object whose call answered true, 0 when none did,
    // and -1 on the frame a leave stage finishes.
    return gui_.Update(0.1f);
  }
  // The calls since the last look.
  Calls Seen() {
    Calls seen;
    // Swapping empties log_, so each Seen() returns only the calls made since the previous Seen().
    seen.swap(log_);
    return seen;
  }

  FakeHge hge_;
  // gui_ is declared after hge_ so that the fake engine already exists when the list is built with
  // its address.
  hgeGUI gui_{&hge_};
  std::vector<std::string> log_;
};

// The later-added object wins where rectangles overlap: b covers (75,75) and was added after a.
// Move coordinates are relative to the rectangle's top-left, so (75,75) over b at (50,50) gives
// Move(25,25).
TEST_F(GuiTest, HoverIsTheLastEnabledVisibleObjectUnderTheMouse) {
  auto a = Add("a", 1, {0, 0, 100, 100});
  auto b = Add("b", 2, {50, 50, 150, 150});
  Add("disabled", 3, {0, 0, 200, 200})->bEnabled = false;
  Add("hidden", 4, {0, 0, 200, 200})->bVisible = false;

  Frame([&] { hge_.MoveTo(75, 75); });
  EXPECT_EQ(b.get(), gui_.GetHovered());
  // Entering an object gives Over(1) before the move itself is passed on.
  EXPECT_EQ((Calls{"b.Over(1)", "b.Move(25,25)"}), Seen());

  Frame([&] { hge_.MoveTo(10, 10); });
  // The object that loses the hover gets Over(0) before the new one gets Over(1).
  EXPECT_EQ((Calls{"b.Over(0)", "a.Over(1)", "a.Move(10,10)"}), Seen());

  Frame();  // no movement, no calls
  EXPECT_EQ(Calls{}, Seen());

  // (180,180) lies only inside the disabled and hidden objects, which are never hovered, so the
  // hover becomes empty.
  Frame([&] { hge_.MoveTo(180, 180); });  // only the disabled and hidden
  EXPECT_EQ(nullptr, gui_.GetHovered());
  EXPECT_EQ(Calls{"a.Over(0)"}, Seen());
}

TEST_F(GuiTest, CapturedObjectKeepsTheMouseUntilBothButtonsAreUp) {
  Add("a", 1, {0, 0, 100, 100});
  Add("b", 2, {200, 0, 300, 100});
  Frame([&] { hge_.MoveTo(10, 10); });
  Seen();

  // A press on a focusable object focuses it first: Focus(1) comes before L(1).
  Frame([&] { hge_.Press(HGEK_LBUTTON); });
  Frame([&] { hge_.Press(HGEK_RBUTTON); });
  // While a button is held, hover still follows the mouse to b. The move, however, goes to the
  // captured a, relative to a's rectangle: (250,50) - (0,0).
  Frame([&] { hge_.MoveTo(250, 50); });
  // Only the left button is up, so the right button keeps a captured.
  Frame([&] { hge_.Release(HGEK_LBUTTON); });
  EXPECT_EQ((Calls{"a.Focus(1)", "a.L(1)", "a.R(1)", "a.Over(0)", "b.Over(1)",
                   "a.Move(250,50)", "a.L(0)"}),
            Seen());

  Frame([&] { hge_.Release(HGEK_RBUTTON); });
  // With both buttons up, b gets the move relative to its own corner: 260 - 200 = 60.
  Frame([&] { hge_.MoveTo(260, 50); });  // capture over: b gets the move
  EXPECT_EQ((Calls{"a.R(0)", "b.Move(60,50)"}), Seen());
}

TEST_F(GuiTest, MouseCallsRunInOrderAndStopAtTheFirstClick) {
  struct Case {
    std::set<std::string> answers;
    Calls expected;
    int report;
  };
  // Each row sets which call names answer true. Calls go in the order L, R, Wheel, Move and stop
  // after the first true answer. The report is then the object's id 7, or 0 when no call answers
  // true.
  const Case cases[] = {
      {{}, {"a.L(1)", "a.R(1)", "a.Wheel(-2)", "a.Move(5,15)"}, 0},
      {{"L"}, {"a.L(1)"}, 7},
      {{"R"}, {"a.L(1)", "a.R(1)"}, 7},
      {{"Wheel"}, {"a.L(1)", "a.R(1)", "a.Wheel(-2)"}, 7},
      {{"Move"}, {"a.L(1)", "a.R(1)", "a.Wheel(-2)", "a.Move(5,15)"}, 7},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // Clearing between rows starts each case with an empty list, no hover and no focus.
    gui_.Clear();
    auto a = Add("a", 7, {20, 10, 60, 50});
    a->bStatic = true;  // no focus calls in the way
    // The first move settles the hover, so Over(1) does not show up in the frame under test.
    Frame([&] { hge_.MoveTo(21, 11); });
    Seen();
    a->answers = cases[i].answers;
    // Move(5,15) is (25,25) minus the rectangle's corner (20,10).
    int report = Frame([&] {
      hge_.MoveTo(25, 25);
      hge_.Press(HGEK_LBUTTON);
      hge_.Press(HGEK_RBUTTON);
      hge_.Wheel(-2);
    });
    EXPECT_EQ(cases[i].expected, Seen());
    EXPECT_EQ(cases[i].report, report);
    // Both buttons are released so the next row starts with nothing held or captured.
    Frame([&] {
      hge_.Release(HGEK_LBUTTON);
      hge_.Release(HGEK_RBUTTON);
    });
  }

  // Releases come after presses; a release that clicks is reported too.
  gui_.Clear();
  auto a = Add("a", 9, {0, 0, 10, 10});
  a->bStatic = true;
  Frame([&] { hge_.MoveTo(1, 1); });
  Frame([&] { hge_.Press(HGEK_LBUTTON); });
  Seen();
  a->answers = {"R"};
  // Presses go before releases: the R press answers true and stops the frame, so the L release in
  // the same frame is never delivered.
  EXPECT_EQ(9, Frame([&] {
              hge_.Release(HGEK_LBUTTON);
              hge_.Press(HGEK_RBUTTON);
            }));
  EXPECT_EQ((Calls{"a.R(1)"}), Seen());
  a->answers = {};
  Frame([&] {
    hge_.Release(HGEK_RBUTTON);
    hge_.Press(HGEK_LBUTTON);
  });
  // Here the L press comes first, then the R release; nothing answers, so both are delivered.
  EXPECT_EQ((Calls{"a.L(1)", "a.R(0)"}), Seen());
}

TEST_F(GuiTest, PressFocusesOnlyVisibleEnabledNonStaticObjects) {
  Add("a", 1, {0, 0, 10, 10});
  Add("fixed", 2, {20, 0, 30, 10})->bStatic = true;
  Add("b", 3, {40, 0, 50, 10});
  // A click is a press in one frame and the release in the next.
  auto click = [&](float x) {
    Frame([&] {
      hge_.MoveTo(x, 5);
      hge_.Press(HGEK_LBUTTON);
    });
    Frame([&] { hge_.Release(HGEK_LBUTTON); });
  };

  click(5);
  EXPECT_EQ(1, gui_.GetFocus());
  // A press on a static object changes nothing, so the focus stays on a.
  click(25);  // a static object keeps the focus where it was
  EXPECT_EQ(1, gui_.GetFocus());
  click(45);
  EXPECT_EQ(3, gui_.GetFocus());
  // A press over empty space keeps the current focus.
  click(100);  // nothing under the mouse
  EXPECT_EQ(3, gui_.GetFocus());

  Calls focus_calls;
  for (const std::string& call : Seen())
    if (call.find(".Focus") != std::string::npos) focus_calls.push_back(call);
  // Only real focus changes show up: the static object and the empty click produce no Focus calls.
  EXPECT_EQ((Calls{"a.Focus(1)", "a.Focus(0)", "b.Focus(1)"}), focus_calls);

  // Asking to focus a static object clears the focus: GetFocus reports 0 and b gets Focus(0).
  gui_.SetFocus(2);  // static: nobody has the focus
  EXPECT_EQ(0, gui_.GetFocus());
  EXPECT_EQ(Calls{"b.Focus(0)"}, Seen());
}

// Only a and b can take the focus. The static, disabled and hidden objects are skipped, Shift
// reverses the direction, and both directions wrap around.
TEST_F(GuiTest, TabMovesTheFocusOverFocusableObjectsAndWraps) {
  Add("a", 1, {0, 0, 10, 10});
  Add("fixed", 2, {0, 0, 10, 10})->bStatic = true;
  Add("off", 3, {0, 0, 10, 10})->bEnabled = false;
  Add("b", 4, {0, 0, 10, 10});
  Add("hidden", 5, {0, 0, 10, 10})->bVisible = false;
  // The mouse is far from every object, so no hover or press gets in the way of the keyboard.
  hge_.MoveTo(500, 500);
  auto tab = [&](bool shift) {
    Frame([&] {
      hge_.SetFlags(shift ? HGEINP_SHIFT : 0);
      hge_.Press(HGEK_TAB);
      // Press queues the key-down event and Type the character event (chr 9); the key-up comes in
      // the next frame.
      hge_.Type(HGEK_TAB);
    });
    Frame([&] { hge_.Release(HGEK_TAB); });
    return gui_.GetFocus();
  };

  EXPECT_EQ(1, tab(false));
  EXPECT_EQ(4, tab(false));
  EXPECT_EQ(1, tab(false));
  EXPECT_EQ(4, tab(true));
  // The log is dropped so the check below covers only the last Tab, which moves from b back to a.
  Seen();
  EXPECT_EQ(1, tab(true));
  // The focused object sees the Tab before the focus moves on.
  const std::string down =
      std::to_string(INPUT_KEYDOWN) + "," + std::to_string(HGEK_TAB) + ",0)";
  const std::string chr = std::to_string(INPUT_CHAR) + ",0,9)";
  const std::string up =
      std::to_string(INPUT_KEYUP) + "," + std::to_string(HGEK_TAB) + ",0)";
  // The key-down, the character and KeyClick(9,9) all reach b before the focus moves on. The next
  // frame's key-up goes to the newly focused a.
  EXPECT_EQ((Calls{"b.Char(" + down, "b.Char(" + chr, "b.Key(9,9)",
                   "b.Focus(0)", "a.Focus(1)", "a.Char(" + up}),
            Seen());
}

TEST_F(GuiTest, KeyboardReachesOnlyTheFocusedObject) {
  auto a = Add("a", 1, {0, 0, 10, 10});
  Add("b", 2, {0, 0, 10, 10});
  hge_.MoveTo(500, 500);
  // With nothing focused, a typed key reaches no object and the report is 0.
  EXPECT_EQ(0, Frame([&] { hge_.Type('x'); }));
  EXPECT_EQ(Calls{}, Seen());

  gui_.SetFocus(1);
  a->answers = {"Key"};
  // 'y' arrives as a character event only, so KeyClick gets key 0 and chr 121. Because "Key"
  // answers true, the report is a's id, 1.
  EXPECT_EQ(1, Frame([&] { hge_.Type('y'); }));
  EXPECT_EQ(
      (Calls{"a.Focus(1)", "a.Char(" + std::to_string(INPUT_CHAR) + ",0,121)",
             "a.Key(0,121)"}),
      Seen());
}

TEST_F(GuiTest, EnterAndLeaveStagesEndWhenEveryObjectIsDone) {
  auto a = Add("a", 1, {0, 0, 10, 10});
  auto b = Add("b", 2, {0, 0, 10, 10});
  // A hidden object is not updated, but the stage still waits for its IsDone.
  b->bVisible = false;  // not updated, but still waited for
  gui_.Enter();
  EXPECT_EQ((Calls{"a.Enter", "b.Enter"}), Seen());
  b->done = false;
  // While entering, input is not delivered and the report stays 0 even over a pressed object.
  EXPECT_EQ(0, Frame([&] {
              hge_.MoveTo(5, 5);
              hge_.Press(HGEK_LBUTTON);
            }));
  EXPECT_TRUE(gui_.IsEntering());
  EXPECT_EQ(Calls{}, Seen());  // no input while entering
  EXPECT_EQ(1, a->updates);
  EXPECT_EQ(0, b->updates);
  b->done = true;
  // Once every object reports done, the enter stage is over.
  EXPECT_EQ(0, Frame());
  EXPECT_FALSE(gui_.IsEntering());

  gui_.Leave();
  a->done = false;
  EXPECT_EQ(0, Frame());
  EXPECT_TRUE(gui_.IsLeaving());
  a->done = true;
  // A leave stage reports -1 only on the frame it finishes; the frame after goes back to 0.
  EXPECT_EQ(-1, Frame());
  EXPECT_FALSE(gui_.IsLeaving());
  EXPECT_EQ(0, Frame());

  gui_.Clear();  // an empty list is done at once
  gui_.Leave();
  // An empty list has nothing to wait for, so the first frame after Leave already reports -1.
  EXPECT_EQ(-1, Frame());
}

TEST_F(GuiTest, SuspendedInputStillUpdatesVisibleObjects) {
  auto a = Add("a", 1, {0, 0, 10, 10});
  a->answers = {"L"};
  gui_.SetInputSuspended(true);
  // While input is suspended, no mouse or key call reaches the object and the report is 0,
  // although a would answer L. Update still runs once.
  EXPECT_EQ(0, Frame([&] {
              hge_.MoveTo(5, 5);
              hge_.Press(HGEK_LBUTTON);
              hge_.Type('k');
            }));
  EXPECT_EQ(Calls{}, Seen());
  EXPECT_EQ(1, a->updates);
  gui_.SetInputSuspended(false);
  // After resuming, the mouse set during the suspended frame is still over a, so the press clicks
  // and reports 1.
  EXPECT_EQ(1, Frame([&] { hge_.Press(HGEK_LBUTTON); }));
}

TEST_F(GuiTest, RenderDrawsVisibleObjectsInListOrder) {
  Add("a", 1, {0, 0, 10, 10});
  Add("hidden", 2, {0, 0, 10, 10})->bVisible = false;
  Add("b", 3, {0, 0, 10, 10});
  gui_.Render();
  // Hidden objects are skipped; the others are drawn in the order they were added.
  EXPECT_EQ((Calls{"a.Render", "b.Render"}), Seen());
}

TEST_F(GuiTest, ObjectsMayLeaveTheListInsideTheirOwnCallbacks) {
  // Removed while pressed: no release, move or dangling hover, capture or
  // focus afterwards (the sanitizer build checks the memory).
  auto a = Add("a", 1, {0, 0, 10, 10});
  a->answers = {"L"};
  a->after_call = [&](const std::string& call) {
    // The object removes itself from the list from inside its own press call.
    if (call == "L(1)") gui_.DelCtrl(1);
  };
  Frame([&] { hge_.MoveTo(5, 5); });
  // The click is still reported with the removed object's id.
  EXPECT_EQ(1, Frame([&] {
              hge_.Press(HGEK_LBUTTON);
              hge_.Wheel(1);
            }));
  // This drops the test's last reference; any later use of the object by the list would touch
  // freed memory.
  a.reset();
  EXPECT_EQ(nullptr, gui_.GetHovered());
  EXPECT_EQ(0, gui_.GetFocus());
  Frame([&] {
    hge_.MoveTo(6, 6);
    hge_.Release(HGEK_LBUTTON);
  });
  // After removal, the later move and release give no calls; the log ends with the press that
  // removed it.
  EXPECT_EQ((Calls{"a.Over(1)", "a.Move(5,5)", "a.Focus(1)", "a.L(1)"}),
            Seen());

  // An update that removes a later object and adds a new one: the removed
  // object is skipped, the new one waits for the next frame.
  auto b = Add("b", 2, {0, 0, 10, 10});
  auto c = Add("c", 3, {0, 0, 10, 10});
  auto d = std::make_shared<Probe>("d", &log_);
  b->on_update = [&] {
    // The check makes the removal and the addition happen only once.
    if (!gui_.GetCtrl(3)) return;
    gui_.DelCtrl(3);
    gui_.AddCtrl(d);
  };
  Frame();
  EXPECT_EQ(0, c->updates);
  // The removed object's gui pointer is cleared by the list.
  EXPECT_EQ(nullptr, c->gui);
  // An object added during an update is not updated in that same frame.
  EXPECT_EQ(0, d->updates);
  Frame();
  EXPECT_EQ(1, d->updates);
}

}  // namespace
