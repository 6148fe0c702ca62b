// Simple sprite particle systems driven by a 128-byte description record,
// and the description record itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/hge_color.h"
#include "engine/hge_rect.h"
#include "engine/hge_sprite.h"
#include "engine/hge_vector.h"

// The description of a particle system. On disk it is a 128-byte
// little-endian record whose first four bytes are unused (the sprite comes
// from the resource script); in memory the sprite is a pointer the system
// shares but does not own.
struct hgeParticleSystemInfo {
  hgeSprite* sprite = nullptr;
  int emission = 0;       // particles per second
  float lifetime = 0.0f;  // seconds of emission; -1 for ever
  float particle_life_min = 0.0f;
  float particle_life_max = 0.0f;
  float direction = 0.0f;  // radians
  float spread = 0.0f;     // radians
  bool relative = false;   // direction relative to the movement
  float speed_min = 0.0f;
  float speed_max = 0.0f;
  float gravity_min = 0.0f;
  float gravity_max = 0.0f;
  float radial_accel_min = 0.0f;
  float radial_accel_max = 0.0f;
  float tangential_accel_min = 0.0f;
  float tangential_accel_max = 0.0f;
  float size_start = 0.0f;
  float size_end = 0.0f;
  float size_var = 0.0f;
  float spin_start = 0.0f;
  float spin_end = 0.0f;
  float spin_var = 0.0f;
  hgeColorRGB color_start;  // r below 0: keep the sprite's colour, animate
                            // only alpha
  hgeColorRGB color_end;
  float color_var = 0.0f;
  float alpha_var = 0.0f;

  static constexpr size_t kRecordSize = 128;
  // Reads the first 128 bytes of data; false (and nothing changed) when
  // there are fewer. The sprite is left as it was.
  bool FromRecord(const void* data, size_t size);
  // Writes the 128-byte record, with zero in the unused sprite field.
  void ToRecord(uint8_t out[kRecordSize]) const;
};

struct hgeParticle {
  hgeVector location;
  hgeVector velocity;
  float gravity = 0.0f;
  float radial_accel = 0.0f;
  float tangential_accel = 0.0f;
  float spin = 0.0f;
  float spin_delta = 0.0f;
  float size = 0.0f;
  float size_delta = 0.0f;
  hgeColorRGB color;
  hgeColorRGB color_delta;
  float age = 0.0f;
  float terminal_age = 0.0f;
};

class hgeParticleSystem {
 public:
  static constexpr int kMaxParticles = 500;

  // Loads the description file through the engine's resource loader and
  // uses sprite for every particle. A file that cannot be read (or holds
  // fewer than 128 bytes) leaves the system without a description: it then
  // never emits nor draws.
  hgeParticleSystem(const char* filename, hgeSprite* sprite);
  explicit hgeParticleSystem(const hgeParticleSystemInfo& info);
  hgeParticleSystem(const hgeParticleSystem&) = default;
  hgeParticleSystem& operator=(const hgeParticleSystem&) = default;

  void Start();
  void StartAt(float x, float y);
  // Stops emission; with kill_particles the living ones vanish too.
  void Halt(bool kill_particles = false);
  void Relocate(float x, float y, bool move_particles = false);
  void Update(float dt);
  void Render();

  void SetOffset(float tx, float ty) {
    tx_ = tx;
    ty_ = ty;
  }
  void GetOffset(float* tx, float* ty) const {
    *tx = tx_;
    *ty = ty_;
  }
  void SetScale(float scale) { scale_ = scale; }
  float GetScale() const { return scale_; }
  void SetEmission(int emission) { info_.emission = emission; }
  int GetEmission() const { return info_.emission; }
  void TrackBoundingBox(bool track) { tracked_ = track; }
  bool IsBoundingBoxTracked() const { return tracked_; }
  // The box of the live particles, each coordinate multiplied by the scale.
  hgeRect* GetBoundingBox(hgeRect* rect) const;

  float GetAge() const { return age_; }
  int GetParticlesAlive() const { return alive_; }
  void GetPosition(float* x, float* y) const {
    *x = location_.x;
    *y = location_.y;
  }
  bool HasInfo() const { return has_info_; }
  const hgeParticleSystemInfo& GetInfo() const { return info_; }
  hgeParticleSystemInfo& GetInfo() { return info_; }
  const hgeParticle& GetParticle(int i) const { return particles_[i]; }

 private:
  void Reset();
  void Emit(hgeParticle* particle);

  hgeParticleSystemInfo info_;
  bool has_info_ = false;
  float age_ = -2.0f;
  float emission_residue_ = 0.0f;
  hgeVector prev_location_;
  hgeVector location_;
  float tx_ = 0.0f, ty_ = 0.0f;
  float scale_ = 1.0f;
  int alive_ = 0;
  hgeRect bounding_box_;
  bool tracked_ = false;
  std::array<hgeParticle, kMaxParticles> particles_;
};
