// One running particle effect: the state, timeline, position and living
// particles of a copy of a loaded emitter, advanced in milliseconds and
// drawn through the engine as textured quads. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "particles/particle_emitter_model.h"
#include "particles/particle_random.h"
#include "platform/hge.h"

// Settings a library gives every emitter it loads.
struct ParticleDefaults {
  // New particles of a step start spread along the emitter's path during
  // the step, not all at its end (smooth trails behind a moving emitter).
  bool interpolation = true;
  bool loop = false;
  // 0: particles stay where they are when the emitter moves; 1: they move
  // along with it.
  int position_mode = 0;
};

class ParticleEmitter {
 public:
  enum State { kStopped = 0, kPlaying = 1, kInterrupted = 2 };
  // Advance runs the simulation in steps of at most this many milliseconds,
  // and one call covers at most kMaxAdvance (a long stall is cut short).
  static constexpr double kStep = 50;
  static constexpr double kMaxAdvance = 10000;

  ParticleEmitter(std::shared_ptr<const ParticleEmitterModel> model,
                  const ParticleDefaults& defaults);

  // An independent copy: own state, position, particles and random numbers.
  std::shared_ptr<ParticleEmitter> Duplicate() const;

  const std::string& GetName() const { return model_->desc().name; }
  const ParticleEmitterModel& model() const { return *model_; }

  State GetState() const { return state_; }
  // Stopped, or outside its interval: starts afresh from the beginning of
  // the interval (running the timeline up to it). Interrupted: emits again.
  void Start();
  // No particles, timeline at 0.
  void Stop();
  // No new particles; the living ones live out. False only for an emitter
  // that cannot be interrupted (none so far).
  bool Interrupt();
  bool IsInterrupted() const { return state_ == kInterrupted; }

  void SetLoop(bool loop) { loop_ = loop; }
  bool GetLoop() const { return loop_; }
  double GetTime() const { return time_; }
  // Moves the timeline to `ms` (clamped to the timeline); going back starts
  // afresh and runs up to it.
  void SetTime(double ms);
  double GetFirstIntervalStart() const { return model_->desc().interval_begin; }

  // In position mode 1 the living particles move along; in mode 0 they
  // stay. Before the first advance of a run the emitter is only being
  // placed: its particles always go along and no path is interpolated.
  void SetPosition(float x, float y);
  float GetX() const { return x_; }
  float GetY() const { return y_; }
  void SetPositionMode(int mode) { position_mode_ = mode; }
  int GetPositionMode() const { return position_mode_; }
  void SetInterpolation(bool on) { interpolation_ = on; }
  void SetSeed(uint32_t seed) { random_.Seed(seed); }

  // Runs the effect for `ms` milliseconds. False when it has ended: no
  // particle left and none to come (not looping, and past its interval or
  // its last emission; or interrupted); also false for a stopped emitter.
  bool Advance(double ms);
  // Draws the particles, last sub-emitter and last particle type first;
  // returns how many. Without an engine only counts them.
  int Draw(HGE* hge) const;
  int GetParticleCount() const;

 private:
  struct Particle {
    float x, y, vx, vy;
    float age;       // 0 at birth, 1 at death
    float age_rate;  // age gained per millisecond
    float size;
    float angle, spin;  // radians, radians per second
    uint32_t frame;
  };
  struct Run {
    std::vector<Particle> particles;
    double carry = 0;  // fraction of a particle owed by the rate
  };

  void Rewind();
  // Runs `ms` while the emitter moves from (from_x, from_y) to where it is.
  void RunFor(double ms, float from_x, float from_y);
  void Step(double dt, float from_x, float from_y, float to_x, float to_y);
  void Move(size_t type, double dt);
  void Emit(size_t type, double t0, double t1, float from_x, float from_y,
            float to_x, float to_y);
  void Spawn(size_t type, double age_ms, float x, float y);
  bool Ended() const;

  std::shared_ptr<const ParticleEmitterModel> model_;
  std::vector<Run> runs_;  // one per model type
  State state_ = kStopped;
  bool loop_ = false;
  bool interpolation_ = true;
  int position_mode_ = 0;
  double time_ = 0;
  float x_ = 0, y_ = 0;
  float last_x_ = 0, last_y_ = 0;  // position at the end of the last advance
  // False from the start of a run to its first advance: moves until then
  // only place the emitter, so its particles (of the run-ahead) and its
  // path go along whatever the position mode.
  bool advanced_ = false;
  ParticleRandom random_;
};
