/*
 * Drives a sync entity from a sound channel's play position, handing the entity each update's
 * growth in position; Finish marks the end and reports it once.
 */
#include "entities/transforms/sync_transform.h"

#include <cmath>

#include "app/crush_exception.h"
#include "app/globals.h"

SyncTransform::SyncTransform(SyncEntity* entity, HCHANNEL channel,
                             std::string on_finish)
    : entity_(entity), channel_(channel), on_finish_(std::move(on_finish)) {
  if (!entity_) CRUSH("Assert error: NULL ptr. m_entity");
  // A missing engine is also fatal here, because Update calls it later without checking.
  if (!g_hge || !g_hge->Channel_IsPlaying(channel_))
    CRUSH("Assert error: error channel g_hge->Channel_IsPlaying(m_hChannel)");
}

SyncTransform::~SyncTransform() {
  if (g_hge && g_hge->Channel_IsPlaying(channel_))
    g_hge->Channel_Stop(channel_);
}

void SyncTransform::Update(float) {
  if (finished_) return;
  if (!g_hge->Channel_IsPlaying(channel_)) {
    Finish();
    return;
  }
  const float position = g_hge->Channel_GetPos(channel_);
  const float delta = position - last_position_;
  // A drop in position, as when the sound loops, or a delta that is NaN or infinite ends the
  // transform before the entity moves.
  if (!(delta >= 0.0f) || !std::isfinite(delta)) {
    Finish();
    return;
  }
  last_position_ = position;
  entity_->SyncUpdate(delta);
}

void SyncTransform::Finish() {
  finished_ = true;
  OnFinish();
}

void SyncTransform::OnFinish() { entity_->OnTransformFinished(on_finish_); }
