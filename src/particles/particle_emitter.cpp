/*
 * Runs one emitter's timeline in steps of at most kStep ms. Each step first ages and moves the
 * living particles of every type, then lets each type emit for its slice of its sub-emitter's
 * window, then advances the clock and wraps or pins it at the interval's end. runs_ holds the
 * particles of each model type, together with a fractional rate carry kept between steps. Births
 * inside a step are placed along the path from the last advanced position to the current one. Draw
 * looks up the model's baked tables by age and renders one rotated quad per particle.
 */
#include "particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;
// A timeline closer than this to the end of its interval is at the end.
constexpr double kTimeEpsilon = 1e-6;

float Lerp(float a, float b, double f) {
  return a + (b - a) * static_cast<float>(f);
}

}  // namespace

// runs_ gets one entry per flattened model type, so an index means the same type in the model and
// in runs_.
ParticleEmitter::ParticleEmitter(
    std::shared_ptr<const ParticleEmitterModel> model,
    const ParticleDefaults& defaults)
    : model_(std::move(model)),
      runs_(model_->types().size()),
      loop_(defaults.loop),
      interpolation_(defaults.interpolation),
      position_mode_(defaults.position_mode) {}

// Copies every member, particles and timeline included; the model itself stays shared through
// model_.
std::shared_ptr<ParticleEmitter> ParticleEmitter::Duplicate() const {
  return std::make_shared<ParticleEmitter>(*this);
}

// Leaves state_ as it is; the last position becomes the current one, so the next advance
// interpolates no path from an old spot.
void ParticleEmitter::Rewind() {
  for (Run& run : runs_) {
    run.particles.clear();
    run.carry = 0;
  }
  time_ = 0;
  last_x_ = x_;
  last_y_ = y_;
  advanced_ = false;
}

// A playing or interrupted emitter whose timeline is still inside [interval_begin, interval_end)
// only resumes emitting. Otherwise it rewinds and runs the run-ahead in place: interval_begin 500
// gives ten 50 ms steps with no movement.
void ParticleEmitter::Start() {
  const EmitterDesc& desc = model_->desc();
  const bool outside =
      time_ < desc.interval_begin || time_ >= desc.interval_end;
  if (state_ != kStopped && !outside) {
    state_ = kPlaying;
    return;
  }
  Rewind();
  state_ = kPlaying;
  RunFor(desc.interval_begin, x_, y_);
}

void ParticleEmitter::Stop() {
  Rewind();
  state_ = kStopped;
}

// Only a playing emitter changes; a stopped one stays stopped.
bool ParticleEmitter::Interrupt() {
  if (state_ == kPlaying) state_ = kInterrupted;
  return true;
}

// !(ms >= 0) also turns NaN into 0. A time equal to the current one does nothing; a later one runs
// the difference at the current position.
void ParticleEmitter::SetTime(double ms) {
  if (!(ms >= 0)) ms = 0;
  ms = std::min(ms, static_cast<double>(model_->desc().interval_end));
  if (ms < time_) Rewind();
  if (ms > time_) RunFor(ms - time_, x_, y_);
}

// In mode 0 after the first advance, only x_/y_ change, so the next Advance spreads births from
// last_x_/last_y_ to here. Otherwise the particles and the last position shift by the same delta,
// which leaves no path to interpolate.
void ParticleEmitter::SetPosition(float x, float y) {
  if (position_mode_ == 1 || !advanced_) {
    const float dx = x - x_, dy = y - y_;
    for (Run& run : runs_) {
      for (Particle& p : run.particles) {
        p.x += dx;
        p.y += dy;
      }
    }
    last_x_ += dx;
    last_y_ += dy;
  }
  x_ = x;
  y_ = y;
}

// NaN and negative times count as 0: nothing runs, but the last position still catches up and the
// end test is still made.
bool ParticleEmitter::Advance(double ms) {
  if (state_ == kStopped) return false;
  if (!(ms > 0)) ms = 0;
  ms = std::min(ms, kMaxAdvance);
  if (ms > 0) {
    // With interpolation off, both ends of the path are the current position, so all of a step's
    // births start there.
    if (interpolation_)
      RunFor(ms, last_x_, last_y_);
    else
      RunFor(ms, x_, y_);
    advanced_ = true;
  }
  last_x_ = x_;
  last_y_ = y_;
  return !Ended();
}

// Living particles always keep an emitter going. With none left, an interrupted emitter has ended
// and a looping one never ends. last_burst() starts at -1, so an emitter with no bursts passes
// that test at any time. The strict > lets a burst at time t still fire while the timeline stands
// exactly at t.
bool ParticleEmitter::Ended() const {
  if (GetParticleCount() > 0) return false;
  if (state_ == kInterrupted) return true;
  if (loop_) return false;
  return time_ >= model_->desc().interval_end ||
         (time_ > model_->last_burst() && time_ >= model_->last_rate_end());
}

int ParticleEmitter::GetParticleCount() const {
  size_t count = 0;
  for (const Run& run : runs_) count += run.particles.size();
  return static_cast<int>(count);
}

// ms 0 never enters the loop, so done / ms is never 0/0. Example: ms 120 while moving from x 0 to
// x 120 gives steps of 50, 50 and 20 covering 0→50, 50→100 and 100→120.
void ParticleEmitter::RunFor(double ms, float from_x, float from_y) {
  const double end = model_->desc().interval_end;
  double done = 0;
  while (done < ms) {
    double step = std::min(ms - done, kStep);
    // A step ends at the end of the interval, where a loop turns round.
    if (state_ == kPlaying && time_ < end) step = std::min(step, end - time_);
    Step(step, Lerp(from_x, x_, done / ms), Lerp(from_y, y_, done / ms),
         Lerp(from_x, x_, (done + step) / ms),
         Lerp(from_y, y_, (done + step) / ms));
    done += step;
  }
}

// Move runs before Emit because Spawn already ages new particles to the end of the step; moving
// them again would count that time twice.
void ParticleEmitter::Step(double dt, float from_x, float from_y, float to_x,
                           float to_y) {
  const EmitterDesc& desc = model_->desc();
  for (size_t i = 0; i < runs_.size(); ++i) Move(i, dt);
  if (state_ == kPlaying && time_ < desc.interval_end) {
    for (size_t i = 0; i < runs_.size(); ++i)
      Emit(i, time_, time_ + dt, from_x, from_y, to_x, to_y);
  }
  time_ += dt;
  // Within kTimeEpsilon of the end, a playing looping emitter jumps to interval_begin. In any
  // other case time_ is pinned at interval_end, where Step emits nothing more.
  if (desc.interval_end - time_ < kTimeEpsilon) {
    time_ =
        loop_ && state_ == kPlaying ? desc.interval_begin : desc.interval_end;
  }
}

// Dead particles are swap-removed: the last living one takes the slot and is checked in turn, so i
// stays and order is not kept.
void ParticleEmitter::Move(size_t type, double dt) {
  std::vector<Particle>& particles = runs_[type].particles;
  if (particles.empty()) return;
  const ParticleTypeDesc& desc = *model_->types()[type].desc;
  const float ms = static_cast<float>(dt);
  const float s = ms * 0.001f;
  // gx/gy are the velocity gained in this step. Example: gravity 100 px/s² for 1000 ms from rest
  // moves a particle 50 px and ends at 100 px/s.
  const float gx = desc.gravity_x * s, gy = desc.gravity_y * s;
  size_t n = particles.size();
  for (size_t i = 0; i < n;) {
    Particle& p = particles[i];
    p.age += p.age_rate * ms;
    if (p.age >= 1.0f) {
      p = particles[--n];
      continue;
    }
    // Exact for constant gravity, whatever the step.
    p.x += (p.vx + 0.5f * gx) * s;
    p.y += (p.vy + 0.5f * gy) * s;
    p.vx += gx;
    p.vy += gy;
    p.angle += p.spin * s;
    ++i;
  }
  particles.resize(n);
}

// Each birth takes the emitter's position at its birth time within the step and is aged by t1 -
// birth.
void ParticleEmitter::Emit(size_t type, double t0, double t1, float from_x,
                           float from_y, float to_x, float to_y) {
  const ParticleEmitterModel::Type& model_type = model_->types()[type];
  const ParticleTypeDesc& desc = *model_type.desc;
  const SubEmitterDesc& sub = model_->desc().subs[model_type.sub];
  Run& run = runs_[type];
  // room is how many more particles max_particles allows; the burst draws from it first, then the
  // rate.
  const double room =
      static_cast<double>(desc.max_particles) - run.particles.size();
  const double dt = t1 - t0;
  auto spawn_at = [&](double birth) {
    const double f = dt > 0 ? (birth - t0) / dt : 1.0;
    Spawn(type, t1 - birth, Lerp(from_x, to_x, f), Lerp(from_y, to_y, f));
  };

  // The window opens in this step when sub.start lies in [t0, t1).
  const bool opens = t0 <= sub.start && sub.start < t1;
  const double burst = opens ? std::min<double>(desc.burst, room) : 0;
  for (int k = 0; k < burst; ++k) spawn_at(sub.start);
  // A rate's first particle is born as the window opens, so that an effect
  // shows from its first frame.
  if (opens && desc.rate > 0) run.carry += 1;

  // [lo, hi) is the part of the step inside the window; the rate curve is read once, at that
  // part's middle.
  const double lo = std::max<double>(t0, sub.start);
  const double hi = std::min<double>(t1, sub.end);
  if (hi <= lo || desc.rate <= 0) return;
  const float window_t =
      static_cast<float>((0.5 * (lo + hi) - sub.start) / (sub.end - sub.start));
  run.carry += desc.rate *
               ParticleEmitterModel::Evaluate(desc.rate_curve, window_t, 1.0f) *
               (hi - lo) * 0.001;
  // The epsilon keeps sums like 0.1 + ... + 0.1 = 0.99999... from owing a
  // particle until the next step.
  double count = std::floor(run.carry + 1e-9);
  run.carry -= count;
  if (count > room - burst) {
    count = std::max(0.0, room - burst);
    run.carry = 0;  // a full type owes nothing
  }
  // Births sit at the centres of count equal slices of [lo, hi). Example: rate 10/s, window
  // opening at 0, 50 ms steps. The opening carry of 1 plus 0.5 gives one birth at 25 ms and leaves
  // carry 0.5; the next step reaches 1.0 and gives a birth at 75 ms.
  for (int k = 0; k < count; ++k) spawn_at(lo + (k + 0.5) / count * (hi - lo));
}

// Position is the emitter point plus the sub-emitter offset and a random point in its area.
// Direction 0 gives vx 0 and vy -speed (up when y grows downward); direction 90 gives vx speed and
// vy 0.
void ParticleEmitter::Spawn(size_t type, double age_ms, float x, float y) {
  const ParticleEmitterModel::Type& model_type = model_->types()[type];
  const ParticleTypeDesc& desc = *model_type.desc;
  const SubEmitterDesc& sub = model_->desc().subs[model_type.sub];
  Particle p;
  p.x = x + sub.offset_x + sub.area_w * (random_.Unit() - 0.5f);
  p.y = y + sub.offset_y + sub.area_h * (random_.Unit() - 0.5f);
  const float direction =
      (desc.direction + desc.spread * (random_.Unit() - 0.5f)) * kRadians;
  const float speed = random_.Range(desc.speed_min, desc.speed_max);
  p.vx = std::sin(direction) * speed;
  p.vy = -std::cos(direction) * speed;
  p.age_rate = 1.0f / random_.Range(desc.life_min, desc.life_max);
  p.size = random_.Range(desc.size_min, desc.size_max);
  p.angle = random_.Range(desc.angle_min, desc.angle_max) * kRadians;
  p.spin = random_.Range(desc.spin_min, desc.spin_max) * kRadians;
  // Draw picks an animated particle's frame from its age, so only non-animated particles use this
  // stored frame.
  p.frame = desc.animate
                ? 0
                : std::min<uint32_t>(
                      static_cast<uint32_t>(random_.Unit() * desc.frame_count),
                      desc.frame_count - 1u);
  // Born during the step: bring it to the end of the step.
  const float ms = static_cast<float>(age_ms), s = ms * 0.001f;
  p.age = p.age_rate * ms;
  // A particle whose whole life ends before the step does is never stored, e.g. a life of 10 ms
  // born 30 ms before the step's end.
  if (p.age >= 1.0f) return;
  p.x += (p.vx + 0.5f * desc.gravity_x * s) * s;
  p.y += (p.vy + 0.5f * desc.gravity_y * s) * s;
  p.vx += desc.gravity_x * s;
  p.vy += desc.gravity_y * s;
  p.angle += p.spin * s;
  runs_[type].particles.push_back(p);
}

// Types are walked from last to first, so the first type in file order is drawn on top. Particles
// are counted even without an engine.
int ParticleEmitter::Draw(HGE* hge) const {
  if (state_ == kStopped) return 0;
  const auto& types = model_->types();
  constexpr int kTable = ParticleEmitterModel::kTableSize;
  int drawn = 0;
  hgeQuad q{};
  for (hgeVertex& v : q.v) v.z = 0.5f;
  for (size_t i = types.size(); i-- > 0;) {
    const std::vector<Particle>& particles = runs_[i].particles;
    if (particles.empty()) continue;
    drawn += static_cast<int>(particles.size());
    if (!hge) continue;
    const ParticleEmitterModel::Type& type = types[i];
    const bool animate = type.desc->animate;
    const size_t frames = type.frames.size();
    q.blend = type.blend;
    for (const Particle& p : particles) {
      // Age 0..1 indexes the 64-entry tables; an age that would give 64 is clamped to 63.
      const int k = std::min(static_cast<int>(p.age * kTable), kTable - 1);
      const float half = 0.5f * p.size * type.size[k];
      const ParticleFrame& frame =
          type.frames[animate ? std::min(static_cast<size_t>(p.age * frames),
                                         frames - 1)
                              : p.frame];
      // The half-size vector is rotated by the angle. At angle 0 the corners are v0 top-left, v1
      // top-right, v2 bottom-right and v3 bottom-left.
      float c = half, s = 0;
      if (p.angle != 0) {
        c = std::cos(p.angle) * half;
        s = std::sin(p.angle) * half;
      }
      q.tex = frame.tex;
      q.v[0].x = p.x - c + s;
      q.v[0].y = p.y - s - c;
      q.v[1].x = p.x + c + s;
      q.v[1].y = p.y + s - c;
      q.v[2].x = p.x + c - s;
      q.v[2].y = p.y + s + c;
      q.v[3].x = p.x - c - s;
      q.v[3].y = p.y - s + c;
      q.v[0].tx = q.v[3].tx = frame.u0;
      q.v[1].tx = q.v[2].tx = frame.u1;
      q.v[0].ty = q.v[1].ty = frame.v0;
      q.v[2].ty = q.v[3].ty = frame.v1;
      for (hgeVertex& v : q.v) v.col = type.color[k];
      hge->Gfx_RenderQuad(&q);
    }
  }
  return drawn;
}
