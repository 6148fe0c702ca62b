// The dialog queue: priority order behind a visible front, filters that
// hold dialogs back and let them go, and what each dialog is told.
#include "screens/dialog_queue.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A dialog that is visible exactly while the queue shows it.
class FakeDialog : public IQueueControl {
 public:
  FakeDialog(std::string id, int priority)
      : id_(std::move(id)), priority_(priority) {}
  int GetQueuePriority() const override { return priority_; }
  void SetShownByQueue(bool shown) override { visible = shown; }
  std::string GetQueueId() const override { return id_; }
  bool IsQueueVisible() const override { return visible; }
  // Changed only by the queue through SetShownByQueue and by the test's remove step.
  bool visible = false;

 private:
  std::string id_;
  int priority_;
};

// One scenario: steps on a queue of dialogs named "name:priority", then the
// queue's order ("+" marks a held dialog) and the visible dialogs.
struct Scenario {
  const char* title;
  // Each entry is "name:priority", and the name up to '#' is the queue id, so help#1 and help#2
  // share the id help that filters match.
  std::vector<std::string> dialogs;
  // add X, remove X, filter X, unfilter X, keep X (let the held dialogs go
  // but keep the filter)
  std::vector<std::string> steps;
  std::string order;
  std::string visible;
};

class DialogQueueTest : public ::testing::TestWithParam<Scenario> {};

// Runs the steps on a real DialogQueue, then writes its order with '+' before entries at or past
// ActiveCount, where held dialogs sit, and lists visible dialogs in the order they were declared.
TEST_P(DialogQueueTest, Scenario) {
  const Scenario& scenario = GetParam();
  std::map<std::string, std::unique_ptr<FakeDialog>> dialogs;
  std::vector<std::string> names;
  for (const std::string& entry : scenario.dialogs) {
    const size_t colon = entry.find(':');
    std::string name = entry.substr(0, colon);
    dialogs[name] = std::make_unique<FakeDialog>(
        name.substr(0, name.find('#')), std::stoi(entry.substr(colon + 1)));
    names.push_back(name);
  }
  DialogQueue queue;
  for (const std::string& step : scenario.steps) {
    const std::string verb = step.substr(0, step.find(' '));
    // Without a space, find returns npos and npos + 1 wraps to 0, so arg is the whole step.
    const std::string arg = step.substr(step.find(' ') + 1);
    if (verb == "add")
      queue.Add(dialogs.at(arg).get());
    else if (verb == "remove") {
      // A dialog leaves the queue once it has hidden.
      dialogs.at(arg)->visible = false;
      queue.Remove(dialogs.at(arg).get());
    } else if (verb == "filter")
      queue.AddFilter(arg);
    else if (verb == "unfilter")
      queue.RemoveFilter(arg, true);
    else if (verb == "keep")
      queue.RemoveFilter(arg, false);
    else
      FAIL() << "unknown step " << step;
  }
  std::string order;
  for (size_t i = 0; i < queue.Count(); ++i) {
    const IQueueControl* dialog = queue.GetAt(i);
    // Pointers are compared over the whole map, and since each name holds its own FakeDialog, each
    // position yields one name.
    for (const auto& [name, fake] : dialogs)
      if (fake.get() == dialog)
        order += (order.empty() ? "" : " ") +
                 std::string(i >= queue.ActiveCount() ? "+" : "") + name;
  }
  std::string visible;
  for (const std::string& name : names)
    if (dialogs.at(name)->visible)
      visible += (visible.empty() ? "" : " ") + name;
  EXPECT_EQ(scenario.order, order) << scenario.title;
  EXPECT_EQ(scenario.visible, visible) << scenario.title;
}

// In "a c d b" the front a stays first, the two priority-7 dialogs follow in the order added, and
// priority 2 comes last.
const Scenario kScenarios[] = {
    {"the first dialog shows and keeps the front",
     {"a:1", "b:5", "c:5"},
     {"add a", "add b", "add c"},
     "a b c",
     "a"},
    {"removing the front shows the first of the next priority",
     {"a:1", "b:5", "c:5"},
     {"add a", "add b", "add c", "remove a"},
     "b c",
     "b"},
    {"a higher priority waits behind a visible front",
     {"a:1", "b:9"},
     {"add a", "add b"},
     "a b",
     "a"},
    {"higher priorities go first behind the front, equal ones in order",
     {"a:1", "b:2", "c:7", "d:7"},
     {"add a", "add b", "add c", "add d"},
     "a c d b",
     "a"},
    {"a filter holds later dialogs of its id back",
     {"a:1", "help#1:3", "help#2:4"},
     {"add a", "filter help", "add help#1", "add help#2"},
     "a +help#2 +help#1",
     "a"},
    {"removing a filter lets them wait again in priority order",
     {"a:1", "help#1:3", "b:5"},
     {"add a", "filter help", "add help#1", "add b", "unfilter help"},
     "a b help#1",
     "a"},
    {"a filter that is kept holds the next dialog again",
     {"a:1", "help#1:3", "help#2:3"},
     {"add a", "filter help", "add help#1", "keep help", "add help#2"},
     "a help#1 +help#2",
     "a"},
    {"a filter holds waiting dialogs of its id; the visible front stays up "
     "but leaves the queue",
     {"help#1:1", "help#2:2", "b:1"},
     {"add help#1", "add help#2", "add b", "filter help"},
     "b +help#2",
     "help#1 b"},
    {"removing a dialog that is not queued only refreshes",
     {"a:1", "b:1"},
     {"add a", "remove b"},
     "a",
     "a"},
    {"removing a waiting dialog keeps the front",
     {"a:1", "b:1", "c:1"},
     {"add a", "add b", "add c", "remove b"},
     "a c",
     "a"},
};

INSTANTIATE_TEST_SUITE_P(Queue, DialogQueueTest,
                         ::testing::ValuesIn(kScenarios));

// A repeated AddFilter is stored once, and a held dialog counts as contained but Front(false)
// skips it; ClearFilters releases it, so it becomes the front and is shown.
TEST(DialogQueueFilters, AddedOnceAndClearedTogether) {
  DialogQueue queue;
  FakeDialog help("help", 1);
  queue.AddFilter("help");
  queue.AddFilter("help");
  EXPECT_EQ(std::vector<std::string>({"help"}), queue.GetFilters());
  queue.Add(&help);
  EXPECT_TRUE(queue.IsHeld(&help));
  EXPECT_TRUE(queue.Contains(&help));
  EXPECT_EQ(nullptr, queue.Front(false));
  queue.ClearFilters();
  EXPECT_TRUE(queue.GetFilters().empty());
  EXPECT_EQ(&help, queue.Front(false));
  EXPECT_TRUE(help.visible);
}

}  // namespace
