/*
 * Reads and writes the 128-byte description record and runs a pool of up to 500 particles from it.
 * The age drives emission: -2 is stopped, -1 emits for ever, and values from 0 count up to the
 * lifetime. Update ages, moves and kills the live particles, then emits the whole number owed for
 * dt and carries the fraction. Emit seeds each particle from the description along the path moved
 * since the last update, and Render draws them all with the shared sprite.
 */
#include "engine/hge_particle_system.h"

#include <cmath>
#include <cstring>
#include <string>

#include "app/globals.h"
#include "engine/resource_file.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

float Random(float min, float max) {
  // Without an engine every draw yields its lower bound, so runs repeat exactly.
  return g_hge ? g_hge->Random_Float(min, max) : min;
}

// The classic fast inverse square root: integer estimate then one Newton
// step. Particle motion depends on its exact (approximate) results.
float FastInvSqrt(float x) {
  float half = 0.5f * x;
  int32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits = 0x5F3759DF - (bits >> 1);
  float y;
  std::memcpy(&y, &bits, sizeof y);
  return y * (1.5f - half * y * y);
}

// A zero vector comes back unchanged, so a particle sitting on the emitter gets no radial or
// tangential push.
hgeVector Normalized(hgeVector v) {
  float len_sq = v.x * v.x + v.y * v.y;
  if (len_sq == 0.0f) return v;
  float inv = FastInvSqrt(len_sq);
  return {v.x * inv, v.y * inv};
}

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

float ReadFloat(const uint8_t* p) {
  uint32_t bits = ReadU32(p);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

void WriteU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

void WriteFloat(uint8_t* p, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  WriteU32(p, bits);
}

// Offsets of the float fields of the record, in record order after the
// "relative" byte at 28.
struct FloatField {
  size_t offset;
  float hgeParticleSystemInfo::*member;
};

// Record layout: bytes 0-3 are unused, emission is at 4, then these floats, the relative byte at
// 28, and colour_start at 88 and colour_end at 104, four floats each.
const FloatField kHeadFloats[] = {
    {8, &hgeParticleSystemInfo::lifetime},
    {12, &hgeParticleSystemInfo::particle_life_min},
    {16, &hgeParticleSystemInfo::particle_life_max},
    {20, &hgeParticleSystemInfo::direction},
    {24, &hgeParticleSystemInfo::spread},
    {32, &hgeParticleSystemInfo::speed_min},
    {36, &hgeParticleSystemInfo::speed_max},
    {40, &hgeParticleSystemInfo::gravity_min},
    {44, &hgeParticleSystemInfo::gravity_max},
    {48, &hgeParticleSystemInfo::radial_accel_min},
    {52, &hgeParticleSystemInfo::radial_accel_max},
    {56, &hgeParticleSystemInfo::tangential_accel_min},
    {60, &hgeParticleSystemInfo::tangential_accel_max},
    {64, &hgeParticleSystemInfo::size_start},
    {68, &hgeParticleSystemInfo::size_end},
    {72, &hgeParticleSystemInfo::size_var},
    {76, &hgeParticleSystemInfo::spin_start},
    {80, &hgeParticleSystemInfo::spin_end},
    {84, &hgeParticleSystemInfo::spin_var},
    {120, &hgeParticleSystemInfo::color_var},
    {124, &hgeParticleSystemInfo::alpha_var},
};

void ReadColor(const uint8_t* p, hgeColorRGB* c) {
  c->r = ReadFloat(p);
  c->g = ReadFloat(p + 4);
  c->b = ReadFloat(p + 8);
  c->a = ReadFloat(p + 12);
}

void WriteColor(uint8_t* p, const hgeColorRGB& c) {
  WriteFloat(p, c.r);
  WriteFloat(p + 4, c.g);
  WriteFloat(p + 8, c.b);
  WriteFloat(p + 12, c.a);
}

}  // namespace

bool hgeParticleSystemInfo::FromRecord(const void* data, size_t size) {
  // A short or null buffer is rejected before any field changes.
  if (!data || size < kRecordSize) return false;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  emission = static_cast<int32_t>(ReadU32(p + 4));
  for (const FloatField& f : kHeadFloats)
    this->*f.member = ReadFloat(p + f.offset);
  relative = p[28] != 0;
  ReadColor(p + 88, &color_start);
  ReadColor(p + 104, &color_end);
  return true;
}

void hgeParticleSystemInfo::ToRecord(uint8_t out[kRecordSize]) const {
  std::memset(out, 0, kRecordSize);
  WriteU32(out + 4, static_cast<uint32_t>(emission));
  for (const FloatField& f : kHeadFloats)
    WriteFloat(out + f.offset, this->*f.member);
  out[28] = relative ? 1 : 0;
  WriteColor(out + 88, color_start);
  WriteColor(out + 104, color_end);
}

hgeParticleSystem::hgeParticleSystem(const char* filename, hgeSprite* sprite) {
  std::string data;
  if (ReadResourceFile(filename, &data)) {
    has_info_ = info_.FromRecord(data.data(), data.size());
  }
  if (has_info_) {
    info_.sprite = sprite;
  } else if (g_hge) {
    g_hge->System_Log("Particle system %s can't be loaded.",
                      filename ? filename : "");
  }
  Reset();
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystemInfo& info)
    : info_(info), has_info_(true) {
  Reset();
}

void hgeParticleSystem::Reset() {
  age_ = -2.0f;
  location_ = prev_location_ = hgeVector();
  tx_ = ty_ = 0.0f;
  scale_ = 1.0f;
  emission_residue_ = 0.0f;
  alive_ = 0;
  bounding_box_.Clear();
  tracked_ = false;
}

void hgeParticleSystem::Start() {
  // A lifetime of -1 gives age -1, which Update never advances and never turns into -2, so
  // emission never ends.
  age_ = info_.lifetime == -1.0f ? -1.0f : 0.0f;
}

void hgeParticleSystem::StartAt(float x, float y) {
  // Halting first makes Relocate see age -2 and take the target as the previous position, so the
  // first emissions do not streak from the old spot.
  Halt(false);
  Relocate(x, y, false);
  Start();
}

void hgeParticleSystem::Halt(bool kill_particles) {
  age_ = -2.0f;
  if (kill_particles) {
    alive_ = 0;
    bounding_box_.Clear();
  }
}

void hgeParticleSystem::Relocate(float x, float y, bool move_particles) {
  hgeVector target(x, y);
  if (move_particles) {
    // Shifting the previous position by the same amount keeps the next emissions from streaking
    // across the jump.
    hgeVector shift = target - location_;
    for (int i = 0; i < alive_; ++i) particles_[i].location += shift;
    prev_location_ += shift;
  } else {
    // A running system keeps its old position as the previous one, so the next update spreads
    // emission along the move. A stopped system starts at the target.
    prev_location_ = age_ == -2.0f ? target : location_;
  }
  location_ = target;
}

void hgeParticleSystem::Update(float dt) {
  if (!has_info_) return;
  if (age_ >= 0.0f) {
    age_ += dt;
    // Example: with lifetime 2 and dt 0.5, the fourth update reaches 2.0 and stops emission; live
    // particles carry on.
    if (age_ >= info_.lifetime) age_ = -2.0f;
  }
  if (tracked_) bounding_box_.Clear();

  for (int i = 0; i < alive_;) {
    hgeParticle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.terminal_age) {
      // Swap-remove: the last live particle takes slot i, and i is not advanced, so that particle
      // is still updated this frame.
      --alive_;
      particles_[i] = particles_[alive_];
      continue;
    }
    // Radial acceleration points away from the emitter's current position, inward when negative;
    // the tangent is that direction turned a quarter turn.
    hgeVector accel = Normalized(p.location - location_);
    hgeVector tangent(-accel.y, accel.x);
    p.velocity += (accel * p.radial_accel + tangent * p.tangential_accel) * dt;
    p.velocity.y += p.gravity * dt;
    p.location += p.velocity * dt;
    p.spin += p.spin_delta * dt;
    p.size += p.size_delta * dt;
    p.color.r += p.color_delta.r * dt;
    p.color.g += p.color_delta.g * dt;
    p.color.b += p.color_delta.b * dt;
    p.color.a += p.color_delta.a * dt;
    if (tracked_) bounding_box_.Encapsulate(p.location.x, p.location.y);
    ++i;
  }

  if (age_ != -2.0f) {
    // Example: emission 30 and dt 0.05 owe 1.5, so one particle is emitted and 0.5 is carried; the
    // next such frame owes 2.0 and emits two.
    float needed = static_cast<float>(info_.emission) * dt + emission_residue_;
    float whole = std::trunc(needed);
    emission_residue_ = needed - whole;
    // No more than the pool can take (and no float-to-int overflow for a
    // huge or broken emission rate).
    int count = !(whole > 0.0f)          ? 0
                : whole >= kMaxParticles ? kMaxParticles
                                         : static_cast<int>(whole);
    for (int i = 0; i < count && alive_ < kMaxParticles; ++i) {
      Emit(&particles_[alive_]);
      ++alive_;
    }
  }
  prev_location_ = location_;
}

void hgeParticleSystem::Emit(hgeParticle* p) {
  const hgeParticleSystemInfo& in = info_;
  p->age = 0.0f;
  p->terminal_age = Random(in.particle_life_min, in.particle_life_max);
  // Picks a random point on the segment moved during this update, plus up to two units of jitter
  // on each axis.
  p->location = prev_location_ + (location_ - prev_location_) * Random(0, 1);
  p->location.x += Random(-2.0f, 2.0f);
  p->location.y += Random(-2.0f, 2.0f);

  // Random(0, spread) - spread / 2 stays within plus or minus half the spread. For a non-relative
  // system, subtracting a quarter turn makes direction 0 point along negative y.
  float angle = in.direction - kPi / 2 + Random(0, in.spread) - in.spread / 2;
  if (in.relative) angle += (prev_location_ - location_).Angle() + kPi / 2;
  float speed = Random(in.speed_min, in.speed_max);
  p->velocity = hgeVector(std::cos(angle), std::sin(angle)) * speed;

  p->gravity = Random(in.gravity_min, in.gravity_max);
  p->radial_accel = Random(in.radial_accel_min, in.radial_accel_max);
  p->tangential_accel =
      Random(in.tangential_accel_min, in.tangential_accel_max);

  // A zero life would give infinite deltas; such a particle dies at the
  // next update anyway.
  float life = p->terminal_age != 0.0f ? p->terminal_age : 1.0f;
  // With size_var 0 every particle starts at size_start; with 1 it starts anywhere up to size_end.
  // The delta then reaches size_end at terminal_age. Example: start 10, end 20, var 0.5, a draw of
  // 12 and life 2 give 4 per second.
  p->size = Random(in.size_start,
                   in.size_start + (in.size_end - in.size_start) * in.size_var);
  p->size_delta = (in.size_end - p->size) / life;
  p->spin = Random(in.spin_start,
                   in.spin_start + (in.spin_end - in.spin_start) * in.spin_var);
  p->spin_delta = (in.spin_end - p->spin) / life;

  const hgeColorRGB& s = in.color_start;
  const hgeColorRGB& e = in.color_end;
  p->color.r = Random(s.r, s.r + (e.r - s.r) * in.color_var);
  p->color.g = Random(s.g, s.g + (e.g - s.g) * in.color_var);
  p->color.b = Random(s.b, s.b + (e.b - s.b) * in.color_var);
  p->color.a = Random(s.a, s.a + (e.a - s.a) * in.alpha_var);
  p->color_delta.r = (e.r - p->color.r) / life;
  p->color_delta.g = (e.g - p->color.g) / life;
  p->color_delta.b = (e.b - p->color.b) / life;
  p->color_delta.a = (e.a - p->color.a) / life;

  if (tracked_) bounding_box_.Encapsulate(p->location.x, p->location.y);
}

void hgeParticleSystem::Render() {
  hgeSprite* sprite = info_.sprite;
  if (!has_info_ || !sprite) return;
  uint32_t saved[4];
  // SetVertexColor below overwrites all four vertices of the shared sprite, so these saved colours
  // are put back at the end.
  for (int v = 0; v < 4; ++v) saved[v] = sprite->GetVertexColor(v);
  // With a negative start red, each particle keeps the RGB of the sprite's first vertex, and only
  // its alpha byte changes.
  const bool alpha_only = info_.color_start.r < 0.0f;
  for (int i = 0; i < alive_; ++i) {
    const hgeParticle& p = particles_[i];
    uint32_t color = alpha_only ? (saved[0] & 0x00FFFFFF) |
                                      hgeColorRGB::Channel(p.color.a) << 24
                                : p.color.GetHWColor();
    sprite->SetVertexColor(color);
    // Position and size are scaled, then the offset is added unscaled; the rotation is spin times
    // age.
    sprite->DrawTransformed(p.location.x * scale_ + tx_,
                            p.location.y * scale_ + ty_, p.spin * p.age,
                            p.size * scale_);
  }
  for (int v = 0; v < 4; ++v) sprite->SetVertexColor(saved[v], v);
}

hgeRect* hgeParticleSystem::GetBoundingBox(hgeRect* rect) const {
  *rect = bounding_box_;
  // A clean box is returned clean. Only the scale is applied, not the offset.
  if (!rect->IsClean()) {
    rect->Set(rect->x1 * scale_, rect->y1 * scale_, rect->x2 * scale_,
              rect->y2 * scale_);
  }
  return rect;
}
