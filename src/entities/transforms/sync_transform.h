// Keeps a sync entity's animation in step with a playing sound: each update
// advances the picture by as much as the sound's play position grew. Ends
// when the sound stops or its position goes back (a loop); a sync transform
// removed while its sound still plays stops the sound.
#pragma once

#include <string>

#include "entities/itransform.h"
#include "entities/sync_entity.h"
#include "platform/hge.h"

class SyncTransform : public ITransform {
 public:
  // A null entity, or a channel that is not playing, is fatal.
  SyncTransform(SyncEntity* entity, HCHANNEL channel, std::string on_finish);
  ~SyncTransform() override;
  SyncTransform(const SyncTransform&) = delete;
  SyncTransform& operator=(const SyncTransform&) = delete;

  // Counts the sound's position from 0 again.
  void Reset() override { last_position_ = 0.0f; }
  // Ignores dt: the sound's clock drives the entity.
  void Update(float dt) override;
  void OnFinish() override;
  bool IsFinished() const override { return finished_; }
  // The sound's clock cannot be hurried: the transform ends where it is.
  void FinishNow() override {
    if (!finished_) Finish();
  }

  HCHANNEL GetChannel() const { return channel_; }

 private:
  void Finish();

  SyncEntity* entity_;
  HCHANNEL channel_;
  float last_position_ = 0.0f;
  std::string on_finish_;
  bool finished_ = false;
};
