/*
 * Builds a screen background from a script table and draws it. It holds an optional sprite, entity
 * parts loaded by Entity::LoadFromLuaTable, and a ring of sprites. The ring is cross-faded by
 * setting the alpha of the two sprites around a fractional index. Render draws the sprite, then
 * the ring pair, then the parts, so the parts end up on top.
 */
#include "entities/back_ground.h"

#include <lua.hpp>
#include <sstream>

#include "app/crush_exception.h"
#include "engine/hge_sprite.h"
#include "entities/entity.h"
#include "managers/resourse_manager.h"
#include "script/lua_support.h"

namespace {

std::string number_text(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The sprite's own red, green and blue with this alpha.
void set_alpha(hgeSprite& sprite, float alpha) {
  hgeColorRGB color(sprite.GetVertexColor());
  color.a = alpha;
  sprite.SetVertexColor(color.GetHWColor());
}

}  // namespace

BackGround::BackGround(lua_State* L, const std::string& name,
                       const std::string& screen_name, int screen_value)
    : Object(name), screen_value_(screen_value) {
  if (!lua_istable(L, -1)) CRUSH("background is not a table.");
  sprite_ = lua_get_sprite(L, "sprite", false);
  position_ = lua_get_vector(L, "position", hgeVector(0.0f, 0.0f));
  LoadParts(L, screen_name);
  LoadRing(L, screen_name);
}

BackGround::~BackGround() = default;

void BackGround::LoadParts(lua_State* L, const std::string& screen_name) {
  script::StackGuard guard(L);
  lua_getfield(L, -1, "parts");
  if (!lua_istable(L, -1)) return;
  int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    script::StackGuard element(L);
    lua_rawgeti(L, -1, i);
    if (!lua_istable(L, -1)) CRUSH("part have error row.");
    auto part = std::make_shared<Entity>();
    part->LoadFromLuaTable(L, screen_name);
    parts_.push_back(part);
  }
}

void BackGround::LoadRing(lua_State* L, const std::string& screen_name) {
  std::vector<std::string> names;
  {
    script::StackGuard guard(L);
    lua_getfield(L, -1, "sprites_liner_interpolation");
    // No field means no ring. A value that is not a table falls through with no names and ends in
    // the two-sprite error.
    if (lua_isnil(L, -1)) return;
    if (lua_istable(L, -1)) {
      int count = static_cast<int>(lua_objlen(L, -1));
      for (int i = 1; i <= count; ++i) {
        script::StackGuard element(L);
        lua_rawgeti(L, -1, i);
        if (!lua_isstring(L, -1))
          script::fail_nil_value("BackGround::BackGround");
        names.emplace_back(lua_tostring(L, -1));
      }
    }
  }
  for (const std::string& sprite_name : names) {
    std::shared_ptr<hgeSprite> sprite;
    if (g_resource_manager) sprite = g_resource_manager->GetSprite(sprite_name);
    // Names the resource manager can't supply are dropped before the count check.
    if (sprite) ring_.push_back(sprite);
  }
  if (ring_.size() < 2)
    CRUSH(
        "Minimum 2 sprites needed for sprites_liner_interpolation in screen: " +
        screen_name);
  // Repeating the first sprite lets the index fade back to the start. For example, A, B, C becomes
  // A, B, C, A, and index 2.5 shows C and A at alpha 0.5 each.
  ring_.push_back(ring_.front());
  SetCurrentSpritesIndex(0.0f);
}

void BackGround::SetColor(float a, float r, float g, float b) {
  color_ = hgeColorRGB(r, g, b, a).GetHWColor();
}

void BackGround::SetCurrentSpritesIndex(float x) {
  float last = static_cast<float>(ring_.size()) - 1.0f;
  // Written so that NaN is refused too.
  if (!(x >= 0.0f && x <= last))
    CRUSH("incorrect index for SetCurrentSpritesIndex. index = " +
          number_text(x) + "index should be in range (0:" +
          std::to_string(static_cast<int>(ring_.size()) - 2) + ")");
  current_index_ = x;
  size_t i = static_cast<size_t>(x);
  float f = x - static_cast<float>(i);
  set_alpha(*ring_[i], 1.0f - f);
  // At the top index (3 with four entries) there is no next sprite, and the last one gets full
  // alpha.
  if (i + 1 < ring_.size()) set_alpha(*ring_[i + 1], f);
}

void BackGround::Update(float dt) {
  for (const auto& part : parts_) part->Update(dt);
}

void BackGround::Render() {
  if (sprite_) sprite_->Draw(position_.x, position_.y);
  if (!ring_.empty()) {
    // The same split as SetCurrentSpritesIndex: both neighbours are drawn, with alphas summing to
    // 1.
    size_t i = static_cast<size_t>(current_index_);
    ring_[i]->Draw(position_.x, position_.y);
    if (i + 1 < ring_.size()) ring_[i + 1]->Draw(position_.x, position_.y);
  }
  for (const auto& part : parts_) part->Render();
}
