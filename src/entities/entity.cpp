/*
 * An Entity hands what it shows to one strategy: none, sprite, animation, extended animation,
 * particles or a particle-library effect. Most getters and setters are forwarded to that strategy.
 * Switching goes through ReplaceStrategy, which carries position, rotation, scale, layer and
 * optionally the hot spot over to the new strategy. The entity itself keeps script properties, a
 * transform list updated each frame, and an optional attached entity that follows its position. A
 * hidden flag stops both Update and Render.
 */
#include "entities/entity.h"

#include <algorithm>
#include <cmath>
#include <lua.hpp>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_color.h"
#include "engine/hge_font.h"
#include "entities/animation_ex.h"
#include "entities/animation_ex_strategy.h"
#include "entities/entity_strategies.h"
#include "managers/resourse_manager.h"
#include "particles/magic_particles.h"
#include "particles/magic_particles_manager.h"
#include "script/lua_support.h"

namespace {

// pi / 180. Script tables give rotation in degrees.
constexpr float kDegreesToRadians = 0.017453292f;
}  // namespace

Entity::Entity()
    : Object("empty entity"), strategy_(std::make_unique<NoneStrategy>()) {}

Entity::~Entity() = default;

void Entity::ReplaceStrategy(std::unique_ptr<AEntityStategy> strategy,
                             Kind kind, bool keep_hot_spot) {
  // Everything to carry over is read before the move below destroys the old strategy.
  const hgeVector position = strategy_->GetPosition();
  const float rotation = strategy_->GetRotation();
  float h_scale, v_scale;
  strategy_->GetScale(&h_scale, &v_scale);
  const int layer = strategy_->GetLayer();
  // A particle-library effect has no hot spot to keep (asking is fatal).
  const hgeVector hot_spot = keep_hot_spot && kind_ != kMagicParticles
                                 ? strategy_->GetHotSpot()
                                 : hgeVector();

  strategy_ = std::move(strategy);
  // Goes through Entity::SetPosition so an attached entity follows the new strategy too.
  SetPosition(position.x, position.y);
  strategy_->SetRotation(rotation);
  strategy_->SetScale(h_scale, v_scale);
  // Only SetSprite asks for the hot spot. The other kinds are never given it, and
  // AnimationExStrategy fails on SetHotSpot.
  if (keep_hot_spot) strategy_->SetHotSpot(hot_spot.x, hot_spot.y);
  strategy_->SetLayer(layer);
  kind_ = kind;
}

void Entity::SetSprite(const hgeSprite& sprite) {
  ReplaceStrategy(std::make_unique<SpriteStrategy>(sprite), kSprite, true);
}

void Entity::SetAnimation(const hgeAnimation& animation) {
  ReplaceStrategy(std::make_unique<AnimationStrategy>(animation), kAnimation,
                  false);
}

void Entity::SetAnimationEx(std::shared_ptr<AnimationEx> animation) {
  ReplaceStrategy(std::make_unique<AnimationExStrategy>(std::move(animation)),
                  kAnimationEx, false);
}

void Entity::SetParticles(const hgeParticleSystem& particles) {
  ReplaceStrategy(std::make_unique<ParticlesStrategy>(particles), kParticles,
                  false);
}

void Entity::SetMagicParticles(std::shared_ptr<MagicParticles> effect,
                               bool move_particles) {
  ReplaceStrategy(std::make_unique<MagicParticlesStrategy>(std::move(effect),
                                                           move_particles),
                  kMagicParticles, false);
}

void Entity::ResetToEmpty() {
  // Unlike ReplaceStrategy, nothing is carried over: position, scale, rotation and layer come from
  // the new NoneStrategy.
  strategy_ = std::make_unique<NoneStrategy>();
  kind_ = kNone;
}

void Entity::SetRotation(float radians) { strategy_->SetRotation(radians); }
void Entity::SetScale(float scale) { strategy_->SetScale(scale, scale); }
void Entity::SetScale(float horizontal, float vertical) {
  strategy_->SetScale(horizontal, vertical);
}
void Entity::SetHorizontalScale(float horizontal) {
  // Reads the current scale so the other axis keeps its value.
  float h, v;
  strategy_->GetScale(&h, &v);
  strategy_->SetScale(horizontal, v);
}
void Entity::SetVerticalScale(float vertical) {
  float h, v;
  strategy_->GetScale(&h, &v);
  strategy_->SetScale(h, vertical);
}
void Entity::SetLayer(int layer) { strategy_->SetLayer(layer); }
void Entity::SetColor(uint32_t color) { strategy_->SetColor(color); }
hgeVector Entity::GetPosition() const { return strategy_->GetPosition(); }
float Entity::GetRotation() const { return strategy_->GetRotation(); }
void Entity::GetScale(float* horizontal, float* vertical) const {
  strategy_->GetScale(horizontal, vertical);
}
int Entity::GetLayer() const { return strategy_->GetLayer(); }
uint32_t Entity::GetColor() const { return strategy_->GetColor(); }
void Entity::SetFlip(bool flip_x, bool flip_y, bool flip_hot_spot) {
  strategy_->SetFlip(flip_x, flip_y, flip_hot_spot);
}
void Entity::SetHotSpot(float x, float y) { strategy_->SetHotSpot(x, y); }
void Entity::GetFlip(bool* flip_x, bool* flip_y) const {
  strategy_->GetFlip(flip_x, flip_y);
}
hgeVector Entity::GetHotSpot() const { return strategy_->GetHotSpot(); }
hgeRect Entity::GetBoundingBox() const { return strategy_->GetBoundingBox(); }
hgeSprite* Entity::GetSprite() const { return strategy_->GetSprite(); }
std::shared_ptr<hgeAnimation> Entity::GetAnimation() const {
  return strategy_->GetAnimation();
}
AnimationEx* Entity::GetAnimationEx() const {
  return strategy_->GetAnimationEx();
}
hgeParticleSystem* Entity::GetParticles() const {
  return strategy_->GetParticles();
}
std::shared_ptr<MagicParticles> Entity::GetMagicParticles() const {
  return strategy_->GetMagicParticles();
}
void Entity::SetFont(std::shared_ptr<hgeFont> font) {
  strategy_->SetFont(std::move(font));
}
void Entity::SetText(const std::string& text) { strategy_->SetText(text); }
const std::string& Entity::GetText() const { return strategy_->GetText(); }

std::string Entity::GetProperty(const std::string& key) const {
  auto it = properties_.find(key);
  return it == properties_.end() ? std::string() : it->second;
}

float Entity::GetAlpha() const {
  // Alpha is the top byte of the colour. For example, 0x80FFFFFF gives 128 / 255, about 0.5.
  return static_cast<float>(GetColor() >> 24) / 255.0f;
}

void Entity::SetAlpha(float alpha) {
  // Replaces only the top byte, keeping red, green and blue.
  SetColor((GetColor() & 0x00FFFFFFu) | hgeColorRGB::Channel(alpha) << 24);
}

void Entity::SetPosition(float x, float y) {
  strategy_->SetPosition(x, y);
  // Mode 0 puts the follower on the same point. Any other mode centres it over this entity's box.
  if (!attached_) return;
  if (attach_mode_ == 0) {
    attached_->SetPosition(x, y);
    return;
  }
  // Centred: half the box, rotated and scaled, less the rotated hot spot.
  const hgeRect box = GetBoundingBox();
  // For example, a 100x40 box with no rotation, scale 1 and hot spot (10, 20) puts the follower at
  // (x + 40, y).
  const float half_x = (box.x2 - box.x1) * 0.5f;
  const float half_y = (box.y2 - box.y1) * 0.5f;
  const float angle = GetRotation();
  const float c = std::cos(angle), s = std::sin(angle);
  float h_scale, v_scale;
  GetScale(&h_scale, &v_scale);
  const hgeVector hot = GetHotSpot();
  attached_->SetPosition(
      x + (half_x * c - half_y * s) * h_scale - (hot.x * c - hot.y * s),
      y + (half_x * s + half_y * c) * h_scale - (hot.x * s + hot.y * c));
}

void Entity::AttachEntity(std::shared_ptr<Entity> follower, int mode) {
  attached_ = std::move(follower);
  attach_mode_ = mode;
}

void Entity::OnTransformFinished(const std::string& callback) {
  // The callback receives the owner's name and this entity's name. The flag then tells
  // UpdateTransforms to sweep out finished transforms.
  if (!callback.empty()) {
    // An entity made outside a control has no owner: it passes "".
    const std::string owner = owner_ ? owner_->GetName() : std::string();
    call_va(callback.c_str(), "ss", owner.c_str(), GetName().c_str());
  }
  transform_finished_ = true;
}

void Entity::AddTransform(std::shared_ptr<ITransform> transform) {
  transforms_.push_back(std::move(transform));
}

void Entity::ClearTransforms(bool finish) {
  if (finish) {
    // A copy: finish callbacks may change the list.
    const auto transforms = transforms_;
    for (const auto& transform : transforms)
      if (!transform->IsFinished()) transform->FinishNow();
  }
  transforms_.clear();
  // Reset so a flag set by those callbacks does not cause a sweep of the next list.
  transform_finished_ = false;
}

void Entity::UpdateTransforms(float dt) {
  // By index, re-reading the size: a transform added meanwhile runs too.
  for (size_t i = 0; i < transforms_.size(); ++i) {
    // The local shared_ptr keeps the transform alive through its own update, even if the list is
    // cleared during it.
    std::shared_ptr<ITransform> transform = transforms_[i];
    transform->Update(dt);
  }
  // The list is scanned for finished transforms only after OnTransformFinished has flagged one.
  if (transform_finished_) {
    transforms_.erase(
        std::remove_if(transforms_.begin(), transforms_.end(),
                       [](const std::shared_ptr<ITransform>& transform) {
                         return transform->IsFinished();
                       }),
        transforms_.end());
    transform_finished_ = false;
  }
}

void Entity::Update(float dt) {
  // While hidden, transforms are frozen too, not only the picture.
  if (hidden_) return;
  strategy_->Update(dt);
  UpdateTransforms(dt);
}

void Entity::Render() {
  if (!hidden_) strategy_->Render();
}

bool Entity::TestPoint(float x, float y) const {
  return strategy_->TestPoint(x, y);
}

void Entity::LoadFromLuaTable(lua_State* L, const std::string& screen_name) {
  const std::string id = lua_get_string(L, "id", "");
  if (id.empty()) CRUSH("no 'id' tag in lua entity table.");
  SetName(id);
  const std::string& name = GetName();

  // Only the first set field counts, in the order sprite, animation, particles, magic_particles.
  // Without any of them, an animation_ex table is required.
  const std::string sprite = lua_get_string(L, "sprite", "");
  const std::string animation = lua_get_string(L, "animation", "");
  const std::string particles = lua_get_string(L, "particles", "");
  const std::string magic_particles = lua_get_string(L, "magic_particles", "");
  const std::string font_name = lua_get_string(L, "font", "");
  const std::string text = lua_get_string(L, "text", "");
  ResourseManager* resources = g_resource_manager;
  auto apply_label = [&]() {
    if (!font_name.empty() && resources) SetFont(resources->GetFont(font_name));
    SetText(text);
  };

  if (!sprite.empty()) {
    auto resource = resources ? resources->GetSprite(sprite) : nullptr;
    if (!resource)
      CRUSH("can't find sprite from lua entity: '" + name +
            " sprite: " + sprite + " on screen: " + screen_name);
    const hgeVector position = lua_get_vector(L, "position", {0, 0});
    const float scale = lua_get_float(L, "scale", 1.0f);
    const float rotation = lua_get_float(L, "rotation", 0.0f);
    const int layer = lua_get_int(L, "layer", 0);
    float hot_x, hot_y;
    resource->GetHotSpot(&hot_x, &hot_y);
    SetSprite(*resource);
    // Set again after SetSprite, which carries over the previous strategy's hot spot instead of
    // the resource's.
    SetHotSpot(hot_x, hot_y);
    SetScale(scale, scale);
    SetRotation(rotation * kDegreesToRadians);
    // Position goes last, so an attached follower is placed using the final scale and rotation.
    SetPosition(position.x, position.y);
    SetLayer(layer);
    apply_label();
  } else if (!animation.empty()) {
    auto resource = resources ? resources->GetAnimation(animation) : nullptr;
    if (!resource)
      CRUSH("can't find animation from lua entity: '" + name + "' id: " + id +
            " on screen: " + screen_name + ".");
    const hgeVector position = lua_get_vector(L, "position", {0, 0});
    const float scale = lua_get_float(L, "scale", 1.0f);
    const float rotation = lua_get_float(L, "rotation", 0.0f);
    const int layer = lua_get_int(L, "layer", 0);
    SetAnimation(*resource);
    SetPosition(position.x, position.y);
    SetScale(scale, scale);
    SetRotation(rotation * kDegreesToRadians);
    SetLayer(layer);
    apply_label();
  } else if (!particles.empty()) {
    auto resource =
        resources ? resources->GetParticleSystem(particles) : nullptr;
    if (!resource)
      CRUSH("can't find particles from lua entity: '" + name + "' id: " + id +
            " on screen: " + screen_name + ".");
    const hgeVector position = lua_get_vector(L, "position", {0, 0});
    SetParticles(*resource);
    SetPosition(position.x, position.y);
    apply_label();
  } else if (!magic_particles.empty()) {
    const hgeVector position = lua_get_vector(L, "position", {0, 0});
    // An entity's effect loops; it runs as long as the entity shows it.
    std::shared_ptr<MagicParticles> effect =
        RequireMagicParticlesManager().Create(magic_particles, position.x,
                                              position.y, true, "");
    SetMagicParticles(effect, lua_get_bool(L, "move_particles", true));
    SetPosition(position.x, position.y);
    // The effect is created running and then stopped at once, so it loads without playing.
    if (lua_get_bool(L, "stop_on_load", false)) effect->Stop();
  } else {
    // The table stays on the stack for AnimationEx::LoadFromLuaTable and is popped after it, or
    // before CRUSH on error.
    lua_getfield(L, -1, "animation_ex");
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      CRUSH("animation_ex is incorrect in entity with id:'" + name +
            "' id: " + id + " on screen: " + screen_name + ".");
    }
    auto animation_ex = std::make_shared<AnimationEx>();
    animation_ex->LoadFromLuaTable(L, screen_name);
    lua_pop(L, 1);
    // AnimationExStrategy starts the animation playing when it takes it.
    SetAnimationEx(std::move(animation_ex));
    const hgeVector position = lua_get_vector(L, "position", {0, 0});
    const float scale = lua_get_float(L, "scale", 1.0f);
    const int layer = lua_get_int(L, "layer", 0);
    // No rotation is read for this kind.
    SetScale(scale, scale);
    SetPosition(position.x, position.y);
    SetLayer(layer);
    apply_label();
  }

  // Properties are read for every kind.
  LoadPropertiesFromLuaTable(L);
}

void Entity::LoadPropertiesFromLuaTable(lua_State* L) {
  script::StackGuard guard(L);
  lua_getfield(L, -1, "properties");
  if (!lua_istable(L, -1)) return;
  lua_pushnil(L);
  while (lua_next(L, -2)) {
    // Keys and values must both be strings. A number is fatal rather than converted, which also
    // keeps lua_tostring from changing the key that lua_next needs.
    if (lua_type(L, -2) != LUA_TSTRING || lua_type(L, -1) != LUA_TSTRING)
      script::fail_nil_value("Entity::LoadPropertiesFromLuaTable");
    properties_[lua_tostring(L, -2)] = lua_tostring(L, -1);
    lua_pop(L, 1);  // the value; lua_next takes the key
  }
}
