/*
 * Wraps one running emitter copy for whoever holds it: Update advances it and, once a non-looping
 * run ends, stops it and calls the script callback; Render draws it and keeps the count drawn as
 * the state. Every operation goes through Emitter(), which is fatal when no emitter was given.
 * Stop and Restart set both the emitter and the state together, so MagicParticlesManager can drop
 * an effect by its state alone.
 */
#include "particles/magic_particles.h"

#include "app/crush_exception.h"
#include "script/lua_support.h"

MagicParticles::MagicParticles() : Object("no id") {}

MagicParticles::MagicParticles(HGE* hge,
                               std::shared_ptr<ParticleEmitter> emitter,
                               const std::string& finish_callback)
    : Object(emitter ? emitter->GetName() : "no id"),
      hge_(hge),
      state_(1),
      emitter_(std::move(emitter)),
      finish_callback_(finish_callback) {}

const std::string& MagicParticles::GetName() const {
  // Instances are never const objects: the manager makes them with
  // make_shared, so renaming through this is well-defined.
  auto* self = const_cast<MagicParticles*>(this);
  self->Object::SetName("MagicParticles:");
  return Object::GetName();
}

ParticleEmitter& MagicParticles::Emitter() const {
  // The local carries this name because it is what the assertion text reports, as the message
  // quoted in the header shows.
  const std::shared_ptr<ParticleEmitter>& m_sharedEmitter = emitter_;
  CRUSH_ASSERT(m_sharedEmitter, "not initialized.");
  return *m_sharedEmitter;
}

const std::string& MagicParticles::GetEmitterName() const {
  return Emitter().GetName();
}

void MagicParticles::Update(float dt) {
  ParticleEmitter& emitter = Emitter();
  if (emitter.GetState() == ParticleEmitter::kStopped) return;
  // Advance takes milliseconds (0.016 s becomes 16) and returns false once the run has ended; only
  // then does the effect stop.
  if (emitter.Advance(dt * 1000.0)) return;
  // Stopped before the call: a script error in the callback, or a callback
  // that updates this effect again, can't bring it here twice.
  emitter.Stop();
  if (!finish_callback_.empty())
    call_va(finish_callback_.c_str(), "ss", GetName().c_str(),
            emitter.GetName().c_str());
}

// The count drawn becomes the state, so a frame with no particles drawn leaves the state at 0.
void MagicParticles::Render() { state_ = Emitter().Draw(hge_); }

bool MagicParticles::IsAlive() const {
  return Emitter().GetState() != ParticleEmitter::kStopped;
}

void MagicParticles::StopEmission() {
  const bool interrupted = Emitter().Interrupt();
  CRUSH_ASSERT(interrupted, "can't stop emission.");
}

void MagicParticles::Stop() {
  Emitter().Stop();
  state_ = 0;
}

void MagicParticles::Restart(bool loop) {
  ParticleEmitter& emitter = Emitter();
  emitter.Start();
  emitter.SetTime(emitter.GetFirstIntervalStart());
  emitter.SetLoop(loop);
  state_ = 1;
}

void MagicParticles::SetPosition(float x, float y, bool move_particles) {
  ParticleEmitter& emitter = Emitter();
  const int mode = emitter.GetPositionMode();
  // The mode is switched only for this move and restored right after, so later moves by the
  // emitter itself keep its own mode.
  emitter.SetPositionMode(move_particles ? 1 : 0);
  emitter.SetPosition(x, y);
  emitter.SetPositionMode(mode);
}
