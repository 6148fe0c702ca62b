#include "entities/transforms/alpha_transform.h"

#include "app/crush_exception.h"

namespace {

std::vector<KeyFrame> checked_alphas(std::vector<KeyFrame> keys) {
  for (const KeyFrame& key : keys) {
    // Written so that a value that is not a number fails the first test.
    if (!(key.value <= 1.0f))
      CRUSH("Assert error: error keyFrame.m_value <= 1.f");
    if (!(key.value >= 0.0f))
      CRUSH("Assert error: error keyFrame.m_value >= 0.f");
  }
  return keys;
}

}  // namespace

AlphaTransform::AlphaTransform(ITransformable* target, int /*mode*/,
                               std::vector<KeyFrame> keys,
                               std::string on_finish)
    : KeyFrameTransform("alpha", target, checked_alphas(std::move(keys)),
                        std::move(on_finish)),
      target_(target) {}
