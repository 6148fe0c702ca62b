/*
 * Owns a screen's ComplexAnimation objects through shared pointers, loading them in list order and
 * passing Update and Play to each one.
 */
#include "effects/complex_animations.h"

#include "app/crush_exception.h"
#include "script/lua_support.h"

namespace {

constexpr int kMaxComplexAnimations = 1000;

}  // namespace

void ComplexAnimations::Load(lua_State* L, const std::string& screen_id) {
  script::StackGuard guard(L);
  lua_getfield(L, -1, "complex_animations");
  if (!lua_istable(L, -1)) return;
  const int count = static_cast<int>(lua_objlen(L, -1));
  // A count over the limit is fatal before any element is loaded.
  if (count > kMaxComplexAnimations)
    CRUSH("too many complex animations on screen " + screen_id);
  for (int i = 1; i <= count; ++i) {
    script::StackGuard element(L);
    lua_rawgeti(L, -1, i);
    if (!lua_istable(L, -1)) continue;
    auto animation = std::make_shared<ComplexAnimation>();
    // The object is stored before LoadFromLuaTable calls the scripts for its first selection.
    animations_.push_back(animation);
    animation->LoadFromLuaTable(L, screen_id);
  }
}

void ComplexAnimations::Update(float dt) {
  // Copied: a stage's script may play the animations again.
  for (const auto& animation : std::vector(animations_)) animation->Update(dt);
}

void ComplexAnimations::Play() {
  // Iterates a copy, as Update does, so script calls made during Play cannot invalidate the loop.
  for (const auto& animation : std::vector(animations_)) animation->Play();
}

bool ComplexAnimations::IsPlaying() const {
  for (const auto& animation : animations_)
    if (animation->IsPlaying()) return true;
  return false;
}
