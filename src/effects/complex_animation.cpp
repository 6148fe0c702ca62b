/*
 * Loads one screen's complex animation from its table and drives it as a small state machine.
 * Select, or an event passed through OnEvent, picks an animation and reports it through
 * SetScreenAnimation. Play rewinds the stages, and each Update fires at most one due stage
 * callback, selecting next_animation after the last one. Listeners for select events are added
 * after loading and removed before a reload and in the destructor.
 */
#include "effects/complex_animation.h"

#include "app/crush_exception.h"
#include "events/event.h"
#include "events/player.h"
#include "script/call_results.h"
#include "script/lua_support.h"

namespace {

// Bounds what one table may ask for, so that a broken table cannot make
// the loader allocate without end.
constexpr int kMaxAnimations = 1000;
constexpr int kMaxStages = 10000;

// Reads the length of the table on top of the stack; a count above the limit is fatal before any
// element is read.
int bounded_length(lua_State* L, int limit, const std::string& what) {
  const int count = static_cast<int>(lua_objlen(L, -1));
  if (count > limit)
    CRUSH("too many " + what + " in complex animation (" +
          std::to_string(count) + ", at most " + std::to_string(limit) + ")");
  return count;
}

}  // namespace

ComplexAnimation::~ComplexAnimation() { StopListening(); }

void ComplexAnimation::StopListening() {
  Player* player = Player::Get();
  if (!player) return;
  for (const Animation& animation : animations_)
    if (!animation.select_event.empty())
      player->RemoveEventListener(animation.select_event, this);
}

void ComplexAnimation::LoadFromLuaTable(lua_State* L,
                                        const std::string& screen_id) {
  screen_id_ = screen_id;
  id_ = lua_get_string(L, "id", "");
  // Unregisters with the old animations' event names before they are cleared, because afterwards
  // those names are gone.
  StopListening();
  animations_.clear();
  {
    // The guard restores the stack when the block ends, so the element table stays on top for the
    // caller.
    script::StackGuard guard(L);
    lua_getfield(L, -1, "animations");
    if (lua_istable(L, -1)) {
      const int count = bounded_length(L, kMaxAnimations, "animations");
      for (int i = 1; i <= count; ++i) {
        script::StackGuard element(L);
        lua_rawgeti(L, -1, i);
        // Non-table elements are skipped, so positions in animations_ need not match Lua indices.
        if (!lua_istable(L, -1)) continue;
        Animation animation;
        animation.id = lua_get_string(L, "id", "");
        animation.next_animation = lua_get_string(L, "next_animation", kNoNext);
        // An explicit empty next_animation is treated as none, because Select would otherwise read
        // an empty name as "start the first animation".
        if (animation.next_animation.empty())
          animation.next_animation = kNoNext;
        animation.select_event = lua_get_string(L, "select_event", "");
        lua_getfield(L, -1, "stages");
        if (lua_istable(L, -1)) {
          const int stages = bounded_length(L, kMaxStages, "stages");
          for (int j = 1; j <= stages; ++j) {
            script::StackGuard stage_guard(L);
            lua_rawgeti(L, -1, j);
            if (!lua_istable(L, -1)) continue;
            Stage stage;
            stage.start_time = lua_get_float(L, "start_time", 0.0f);
            stage.callback = lua_get_string(L, "callback", "");
            animation.stages.push_back(std::move(stage));
          }
        }
        animations_.push_back(std::move(animation));
      }
    }
  }
  // Listens only to non-empty select events; duplicates among animations are each added once per
  // animation.
  if (Player* player = Player::Get())
    for (const Animation& animation : animations_)
      if (!animation.select_event.empty())
        player->AddEventListener(animation.select_event, this);
  // The scripts' answer goes through Select, so an empty answer starts the first animation and an
  // unknown one is fatal.
  if (!animations_.empty())
    Select(script::call_global<std::string>("GetScreenAnimation", "ss>s",
                                            screen_id_, id_));
}

void ComplexAnimation::Select(const std::string& name) {
  // Finishing keeps current_ and only reports kNoNext; Play does nothing after this until another
  // selection.
  if (name == kNoNext) {
    state_ = kFinished;
    call_va("SetScreenAnimation", "sss", screen_id_.c_str(), id_.c_str(),
            name.c_str());
    return;
  }
  if (name.empty() && !animations_.empty()) {
    Start(0);
    return;
  }
  // The first animation whose id or select event equals the name wins, so OnEvent can pass an
  // event name straight through.
  for (size_t i = 0; i < animations_.size(); ++i)
    if (animations_[i].id == name || animations_[i].select_event == name) {
      Start(i);
      return;
    }
  CRUSH("can't find complex animation by id '" + name + "'");
}

// Selection rewinds the position but does not play: the state stays kSelected until Play is
// called.
void ComplexAnimation::Start(size_t index) {
  current_ = index;
  stage_ = 0;
  elapsed_ = 0.0f;
  state_ = kSelected;
  selected_once_ = true;
  call_va("SetScreenAnimation", "sss", screen_id_.c_str(), id_.c_str(),
          animations_[index].id.c_str());
}

std::string ComplexAnimation::GetCurrentAnimationId() const {
  // current_ can point past the list after a reload empties it, so the bound is checked before
  // indexing.
  if (!selected_once_ || current_ >= animations_.size()) return std::string();
  return animations_[current_].id;
}

void ComplexAnimation::Play() {
  if (animations_.empty() || state_ == kFinished) return;
  // Clears the fired flags of every animation, not just the current one, so a later selection also
  // starts fresh.
  for (Animation& animation : animations_)
    for (Stage& stage : animation.stages) stage.fired = false;
  elapsed_ = 0.0f;
  stage_ = 0;
  state_ = kPlaying;
  // An Update with zero time fires a stage with start_time 0 at once.
  Update(0.0f);
}

void ComplexAnimation::Update(float dt) {
  if (state_ != kPlaying) return;
  elapsed_ += dt;
  Animation& animation = animations_[current_];
  if (animation.stages.empty()) {
    // Nothing to wait for: the next animation follows at once.
    Select(animation.next_animation);
    return;
  }
  if (stage_ >= animation.stages.size()) return;
  Stage& stage = animation.stages[stage_];
  // One stage per call: with stages at 0 and 0.5 s and dt 1, this call fires stage 0 and the next
  // call fires stage 1.
  if (elapsed_ < stage.start_time || stage.fired) return;
  stage.fired = true;
  // Copied: the callback may load, select or drop animations.
  const std::string callback = stage.callback;
  const std::string animation_id = animation.id;
  const std::string next = animation.next_animation;
  // stage_ moves on before the callback, so a re-entrant Update sees the next stage; after the
  // last stage the copied next name is selected once the callback returns.
  const bool last = stage_ + 1 >= animation.stages.size();
  if (!last) ++stage_;
  call_va(callback.c_str(), "s", animation_id.c_str());
  if (last) Select(next);
}

void ComplexAnimation::OnEvent(const Event& event) { Select(event.name); }
