/*
 * Loads an extended animation from a script table and runs it. LoadFromLuaTable registers event
 * names with the player and copies each named sequence's animation from the resource manager.
 * Update and OnEvent then ask global script functions, through AskScript, for a choice that Follow
 * turns into stop, pause or a new sequence. state_ and current_ together pick what Update, Render
 * and the getters act on. current_ starts at 0, so the first loaded sequence is current until a
 * choice changes it.
 */
#include "entities/animation_ex.h"

#include <algorithm>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "engine/hge_animation.h"
#include "events/event.h"
#include "events/player.h"
#include "managers/resourse_manager.h"
#include "screens/iscreen.h"
#include "script/lua_support.h"
#include "script_api/script_function.h"

namespace {

const char kStop[] = "stop";
const char kPause[] = "pause";

[[noreturn]] void nil_value(const char* reporter) {
  throw crush_exception(reporter, __LINE__, "Nil value occure");
}

// Puts the script stack back to its height at construction when left,
// by return or by exception.
class StackTop {
 public:
  explicit StackTop(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
  ~StackTop() { lua_settop(L_, top_); }
  StackTop(const StackTop&) = delete;
  StackTop& operator=(const StackTop&) = delete;

 private:
  lua_State* L_;
  int top_;
};

}  // namespace

AnimationEx::AnimationEx() : Object("no id") {}

AnimationEx::~AnimationEx() {
  Player* player = Player::Get();
  // With no player there is no dispatcher to leave.
  if (!player) return;
  for (const std::string& name : event_names_)
    player->RemoveEventListener(name, this);
}

void AnimationEx::LoadFromLuaTable(lua_State* L,
                                   const std::string& screen_name) {
  screen_name_ = screen_name;
  const std::string name = lua_get_string(L, "name", "");
  if (name.empty()) CRUSH("anim_ex don't have 'name' tag");
  SetName(name);
  on_finish_sequence_ = lua_get_string(L, "on_finish_sequence", "");
  LoadEvents(L);
  LoadSequences(L);
  // Stop acts only while playing. After loading, state_ stays kNotStarted, so Render draws nothing
  // until Play.
  Stop();
}

void AnimationEx::LoadEvents(lua_State* L) {
  // The guard pops on_event (and event_names) on every way out, including the early return when
  // on_event is not a table.
  StackTop restore(L);
  lua_getfield(L, -1, "on_event");
  if (!lua_istable(L, -1)) return;
  lua_getfield(L, -1, "event_names");
  if (!lua_istable(L, -1)) CRUSH("can't find 'event_names' element.");
  // Only the array part 1..n of event_names is read.
  const int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    lua_rawgeti(L, -1, i);
    if (!lua_isstring(L, -1)) nil_value("AnimationEx::LoadFromLuaTable");
    const std::string event_name = lua_tostring(L, -1);
    lua_pop(L, 1);
    Player* player = Player::Get();
    CRUSH_ASSERT(player != nullptr,
                 "extended animations listen to events of the player");
    player->AddEventListener(event_name, this);
    event_names_.push_back(event_name);
  }
  // Pops event_names so on_event is on top again. handler and check_location are fields of
  // on_event, not of the animation_ex table.
  lua_pop(L, 1);
  handler_ = lua_get_string(L, "handler", "");
  check_location_ = lua_get_bool(L, "check_location", false);
}

void AnimationEx::LoadSequences(lua_State* L) {
  StackTop restore(L);
  lua_getfield(L, -1, "sequences");
  if (!lua_istable(L, -1)) return;
  const int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    lua_rawgeti(L, -1, i);
    if (!lua_istable(L, -1))
      CRUSH("error in sequence in anim_ex name: '" + GetName() + "'.");
    const std::string sequence = lua_get_string(L, "name", "");
    if (sequence.empty()) CRUSH("no 'name' tag in anim_ex sequence.");
    const std::string resource = lua_get_string(L, "hge_anim", "");
    std::shared_ptr<hgeAnimation> animation;
    // A missing name or resource manager leaves animation null, which is fatal just below.
    if (!resource.empty() && g_resource_manager)
      animation = g_resource_manager->GetAnimation(resource);
    if (!animation)
      CRUSH("anim_ex with name: '" + GetName() + "' don't have 'hge_anim'");
    // Each sequence gets its own copy of the resource's animation. Playing it or moving its hot
    // spot leaves the resource untouched.
    sequences_.push_back(
        {sequence, std::make_shared<hgeAnimation>(*animation)});
    lua_pop(L, 1);
  }
}

void AnimationEx::Play() {
  state_ = kPlaying;
  if (hgeAnimation* animation = GetCurrentAnimation()) animation->Play();
}

void AnimationEx::Pause() {
  if (state_ != kPlaying) return;
  state_ = kStopped;
  if (hgeAnimation* animation = GetCurrentAnimation()) animation->Stop();
}

void AnimationEx::SetSequence(const std::string& name) {
  // Searching from the back makes the last of duplicated names win. For example, with names a, b,
  // a and name a, found is rbegin, rend - found is 3, so current_ becomes 2. The state is left as
  // it was.
  auto found = std::find_if(
      sequences_.rbegin(), sequences_.rend(),
      [&name](const Sequence& sequence) { return sequence.name == name; });
  if (found == sequences_.rend())
    CRUSH("can't find sequence with name '" + name + "'.");
  current_ = static_cast<size_t>(sequences_.rend() - found) - 1;
}

void AnimationEx::Update(float dt) {
  hgeAnimation* animation = GetCurrentAnimation();
  if (state_ != kPlaying || !animation) return;
  animation->Update(dt);
  // The script is asked only when the sequence has stopped on its own and on_finish_sequence names
  // a function. Otherwise the last frame stays drawn.
  if (animation->IsPlaying() || on_finish_sequence_.empty()) return;
  const std::string ended = sequences_[current_].name;
  Follow(AskScript(on_finish_sequence_, "AnimationEx::Update", GetName(), ended,
                   "can't switch animation_ex: id = " + GetName() +
                       " handler = " + on_finish_sequence_ +
                       " finish sequence name = " + ended));
}

void AnimationEx::OnEvent(const Event& event) {
  // Only names registered in LoadEvents are expected here; any other name is fatal.
  if (std::find(event_names_.begin(), event_names_.end(), event.name) ==
      event_names_.end())
    CRUSH("OnEvent call with error event type: " + event.name);
  if (handler_.empty()) return;
  // With check_location, events are ignored unless the screen that loaded this animation is the
  // current screen.
  if (check_location_) {
    std::shared_ptr<IScreen> current = AGameWindow::GetCurrentScreen();
    if (!current || current->GetId() != screen_name_) return;
  }
  Follow(
      AskScript(handler_, "AnimationEx::OnEvent", event.name, event.param, ""));
}

std::string AnimationEx::AskScript(const std::string& function,
                                   const char* reporter,
                                   const std::string& first,
                                   const std::string& second,
                                   const std::string& not_text) {
  lua_State* L = g_lua_state;
  CRUSH_ASSERT(L != nullptr, "call before lua_init");
  // Removes the function, its arguments and its result again, also when CRUSH throws.
  StackTop restore(L);
  lua_getglobal(L, function.c_str());
  if (!lua_isfunction(L, -1))
    CRUSH("can't find global function by name:" + function);
  lua_pushstring(L, first.c_str());
  lua_pushstring(L, second.c_str());
  // Two arguments and one result. On failure the error message is on top.
  if (script::protected_call(L, 2, 1) != 0) {
    if (!lua_isstring(L, -1)) nil_value(reporter);
    CRUSH("error running function " + function + ": " + lua_tostring(L, -1));
  }
  if (!lua_isstring(L, -1)) {
    // OnEvent passes "" here, so a non-text handler result reports "Nil value occure".
    if (not_text.empty()) nil_value(reporter);
    CRUSH(not_text);
  }
  return lua_tostring(L, -1);
}

void AnimationEx::Follow(const std::string& choice) {
  // The choice is compared with these literals first, so a sequence named "stop" or "pause" can
  // never be chosen by a script.
  if (choice == kStop) {
    Stop();
  } else if (choice == kPause) {
    Pause();
  } else {
    SetSequence(choice);
    Play();
  }
}

void AnimationEx::Render(float x, float y, float rotation, float scale) {
  hgeAnimation* animation = GetCurrentAnimation();
  // A stopped animation still draws its frame. Only one that never started draws nothing.
  if (state_ == kNotStarted || !animation) return;
  animation->DrawTransformed(x, y, rotation, scale, scale);
}

bool AnimationEx::IsPlaying() const {
  hgeAnimation* animation = GetCurrentAnimation();
  return state_ == kPlaying && animation && animation->IsPlaying();
}

int AnimationEx::GetFrame() const {
  hgeAnimation* animation = GetCurrentAnimation();
  return animation ? animation->GetFrame() : 0;
}

void AnimationEx::SetFrame(int frame) {
  if (hgeAnimation* animation = GetCurrentAnimation())
    animation->ShowFrame(frame);
}

hgeAnimation* AnimationEx::GetCurrentAnimation() const {
  return current_ < sequences_.size() ? sequences_[current_].animation.get()
                                      : nullptr;
}

hgeSprite* AnimationEx::GetCurrentSprite() const {
  return GetCurrentAnimation();
}

hgeVector AnimationEx::GetHotSpot() const {
  hgeVector hot;
  if (hgeAnimation* animation = GetCurrentAnimation())
    animation->GetHotSpot(&hot.x, &hot.y);
  return hot;
}

void AnimationEx::SetHotSpot(float x, float y) {
  // Sets every sequence, not only the current one, so switching sequences keeps the hot spot.
  for (const Sequence& sequence : sequences_)
    sequence.animation->SetHotSpot(x, y);
}

hgeRect AnimationEx::GetBoundingBox(float x, float y) const {
  hgeRect box;
  if (hgeAnimation* animation = GetCurrentAnimation())
    animation->GetBoundingBox(x, y, &box);
  return box;
}

const std::string& AnimationEx::GetSequenceName() const {
  // A static empty string lets a reference be returned when there are no sequences.
  static const std::string kNone;
  return current_ < sequences_.size() ? sequences_[current_].name : kNone;
}
