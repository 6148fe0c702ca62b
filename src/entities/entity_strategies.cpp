/*
 * Implements how each strategy draws, updates, hit-tests and measures what it shows, using the
 * position, rotation, scales and colour kept in the shared base. The sprite and animation
 * strategies pass that state to the engine's transformed draw and bounding-box calls, and both of
 * their hit tests come down to one sprite-pixel test on the current texture rectangle. The engine
 * particle strategy keeps its system at the entity's position and makes its flip, hot-spot,
 * sprite, animation and extended-animation calls fatal. The particle-library strategy forwards
 * position, update and render to the shared effect.
 */
#include "entities/entity_strategies.h"

#include <cmath>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_font.h"
#include "engine/texture_pixel.h"
#include "particles/magic_particles.h"

namespace {

// Horizontally centred, vertically middle.
constexpr int kLabelAlign = 10;

}  // namespace

// Nothing is drawn unless there is both a text and a font; the label uses only the position, so
// rotation, scale and colour leave it unchanged.
void Entity::AEntityStategy::RenderText() const {
  if (!text_.empty() && font_)
    font_->Print(position_.x, position_.y, kLabelAlign, text_.c_str());
}

bool Entity::AEntityStategy::TestSpritePixel(const hgeSprite& sprite,
                                             float frame_x, float frame_y,
                                             float x, float y) const {
  // The horizontal scale serves both axes.
  return sprite_pixel_hit(sprite, frame_x, frame_y, position_, rotation_,
                          h_scale_, x, y);
}

// The colour is set on the sprite copy before every draw, so a SetColor shows on the next frame.
void Entity::SpriteStrategy::Render() {
  sprite_.SetVertexColor(color_);
  sprite_.DrawTransformed(position_.x, position_.y, rotation_, h_scale_,
                          v_scale_);
  RenderText();
}

hgeVector Entity::SpriteStrategy::GetHotSpot() const {
  hgeVector hot;
  sprite_.GetHotSpot(&hot.x, &hot.y);
  return hot;
}

// The origin of the sprite's texture rectangle is the frame offset for the pixel test.
bool Entity::SpriteStrategy::TestPoint(float x, float y) const {
  float fx, fy, fw, fh;
  sprite_.GetTextureArea(&fx, &fy, &fw, &fh);
  return TestSpritePixel(sprite_, fx, fy, x, y);
}

hgeRect Entity::SpriteStrategy::GetBoundingBox() const {
  hgeRect box;
  sprite_.GetBoundingBoxEx(position_.x, position_.y, rotation_, h_scale_,
                           v_scale_, &box);
  return box;
}

// Play starts the copy at once, so the animation runs from the moment the entity switches to it;
// Update then advances it.
Entity::AnimationStrategy::AnimationStrategy(const hgeAnimation& animation)
    : animation_(std::make_shared<hgeAnimation>(animation)) {
  animation_->Play();
}

void Entity::AnimationStrategy::Render() {
  animation_->SetVertexColor(color_);
  animation_->DrawTransformed(position_.x, position_.y, rotation_, h_scale_,
                              v_scale_);
  RenderText();
}

hgeVector Entity::AnimationStrategy::GetHotSpot() const {
  hgeVector hot;
  animation_->GetHotSpot(&hot.x, &hot.y);
  return hot;
}

// The current frame's rectangle, laid out as the animation lays its frames:
// left to right from frame 0, continuing on the following rows.
bool Entity::AEntityStategy::TestAnimationPixel(const hgeAnimation& animation,
                                                float x, float y) const {
  float x0, y0, w, h;
  animation.GetTextureArea(&x0, &y0, &w, &h);
  const int frames = animation.GetFrames();
  // The frame number is taken modulo the frame count and made non-negative; with no frames it is
  // 0.
  int n = frames > 0 ? animation.GetFrame() % frames : 0;
  if (n < 0) n += frames;
  const int tex_width = g_hge->Texture_GetWidth(animation.GetTexture(), true);
  const int iw = static_cast<int>(w);
  float fx = x0 + w * n, fy = y0;
  // A frame past the texture's right edge wraps: the following rows start at x = 0 and hold
  // tex_width / w frames. Example: x0 = 0, y0 = 0, w = h = 32, width 128, frame 5: fx = 160 > 96,
  // per_row = 4, rest = 5 − 128/32 = 1, so fx = 32 and fy = 32, the second frame of the second
  // row.
  if (fx > tex_width - w) {
    const int per_row = iw > 0 ? tex_width / iw : 0;
    if (per_row == 0) {
      // A zero-width frame, or one wider than the texture, falls back to the texture origin.
      fx = fy = 0;
    } else {
      const int rest = n - (tex_width - static_cast<int>(x0)) / iw;
      fx = w * (rest % per_row);
      fy = y0 + (rest / per_row + 1) * h;
    }
  }
  return TestSpritePixel(animation, fx, fy, x, y);
}

bool Entity::AnimationStrategy::TestPoint(float x, float y) const {
  return TestAnimationPixel(*animation_, x, y);
}

hgeRect Entity::AnimationStrategy::GetBoundingBox() const {
  hgeRect box;
  animation_->GetBoundingBoxEx(position_.x, position_.y, rotation_, h_scale_,
                               v_scale_, &box);
  return box;
}

// Bounding-box tracking is switched on so GetBoundingBox can report the system's extent; Start
// fires the system at once.
Entity::ParticlesStrategy::ParticlesStrategy(const hgeParticleSystem& particles)
    : system_(std::make_unique<hgeParticleSystem>(particles)) {
  system_->TrackBoundingBox(true);
  system_->Start();
}

void Entity::ParticlesStrategy::SetPosition(float x, float y) {
  AEntityStategy::SetPosition(x, y);
  // The system copy moves together with the stored position.
  system_->Relocate(x, y, true);
}

void Entity::ParticlesStrategy::Update(float dt) {
  float sx, sy;
  system_->GetPosition(&sx, &sy);
  // Catch up with a position set while the system was elsewhere.
  if (std::fabs(sx - position_.x) >= 0.5f ||
      std::fabs(sy - position_.y) >= 0.5f)
    SetPosition(position_.x, position_.y);
  // The catch-up runs before the update, so new particles come from the entity's current position.
  system_->Update(dt);
}

// The colour is not applied here; only the system and the label are drawn.
void Entity::ParticlesStrategy::Render() {
  system_->Render();
  RenderText();
}

hgeRect Entity::ParticlesStrategy::GetBoundingBox() const {
  hgeRect box;
  system_->GetBoundingBox(&box);
  return box;
}

// Unlike the base, which ignores these calls, this kind makes them fatal.
void Entity::ParticlesStrategy::SetFlip(bool, bool, bool) {
  CRUSH("Particles Entry not support SetFlip method.");
}
void Entity::ParticlesStrategy::SetHotSpot(float, float) {
  CRUSH("Particles Entry not support SetHotSpot method.");
}
hgeSprite* Entity::ParticlesStrategy::GetSprite() const {
  CRUSH("Particles Entry not support GetSprite method.");
}
std::shared_ptr<hgeAnimation> Entity::ParticlesStrategy::GetAnimation() const {
  CRUSH("Particles Entry not support GetAnimation method.");
}
AnimationEx* Entity::ParticlesStrategy::GetAnimationEx() const {
  CRUSH("Particles Entry not support GetAnimationEx method.");
}
void Entity::ParticlesStrategy::GetFlip(bool*, bool*) const {
  CRUSH("Particles Entry not support GetFlip method.");
}
hgeVector Entity::ParticlesStrategy::GetHotSpot() const {
  CRUSH("Particles Entry not support GetHotSpot method.");
}

// Fatal in the base; only the particle-library strategy overrides it.
std::shared_ptr<MagicParticles> Entity::AEntityStategy::GetMagicParticles()
    const {
  CRUSH("not applicable.");
}

Entity::MagicParticlesStrategy::MagicParticlesStrategy(
    std::shared_ptr<MagicParticles> effect, bool move_particles)
    : effect_(std::move(effect)), move_particles_(move_particles) {}

void Entity::MagicParticlesStrategy::SetPosition(float x, float y) {
  AEntityStategy::SetPosition(x, y);
  // The stored flag decides whether particles already emitted move with the effect.
  effect_->SetPosition(x, y, move_particles_);
}

void Entity::MagicParticlesStrategy::Update(float dt) { effect_->Update(dt); }

// Unlike the other kinds, no label is drawn here.
void Entity::MagicParticlesStrategy::Render() { effect_->Render(); }

hgeVector Entity::MagicParticlesStrategy::GetHotSpot() const {
  CRUSH("not applicable");
}

// For this kind both the hot spot and the bounding box are fatal.
hgeRect Entity::MagicParticlesStrategy::GetBoundingBox() const {
  CRUSH("Unsupported action for Entity::MagicParticlesStrategy.");
}
