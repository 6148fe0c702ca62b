/*
 * Flattens one emitter description into a list of particle types and bakes each type's alpha,
 * colour and size curves into 64-sample tables, so drawing looks values up by age. Evaluate and
 * EvaluateColor interpolate linearly between the keys around t and hold the end values outside
 * them. The constructor also records the last burst time and the last rate-window end, which the
 * emitter uses to decide when an effect is over.
 */
#include "particles/particle_emitter_model.h"

#include <algorithm>
#include <cmath>

namespace {

// Index of the last key at or before t (keys ascending, at least one).
template <typename Key>
size_t KeyBefore(const std::vector<Key>& keys, float t) {
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].t <= t) ++i;
  return i;
}

// Keys that share one t give 0, so the earlier key's value holds and nothing divides by zero.
template <typename Key>
float Fraction(const Key& a, const Key& b, float t) {
  return b.t > a.t ? std::clamp((t - a.t) / (b.t - a.t), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// Example: keys (0,0), (0.5,1), (1,0.5) at t 0.75 give i 1, f 0.5 and a result of 0.75.
float ParticleEmitterModel::Evaluate(const std::vector<ParticleKey>& keys,
                                     float t, float fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().t) return keys.front().value;
  const size_t i = KeyBefore(keys, t);
  if (i + 1 >= keys.size()) return keys.back().value;
  const float f = Fraction(keys[i], keys[i + 1], t);
  return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

// Each 8-bit channel is blended and rounded on its own, and the top byte stays 0. Halfway from
// 0x000000 to 0xFF0000 red is 127.5, which rounds to 128 and gives 0x800000.
uint32_t ParticleEmitterModel::EvaluateColor(
    const std::vector<ParticleColorKey>& keys, float t) {
  if (keys.empty()) return 0xFFFFFF;
  if (t <= keys.front().t) return keys.front().rgb;
  const size_t i = KeyBefore(keys, t);
  if (i + 1 >= keys.size()) return keys.back().rgb;
  const float f = Fraction(keys[i], keys[i + 1], t);
  uint32_t rgb = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float a = static_cast<float>((keys[i].rgb >> shift) & 0xFF);
    const float b = static_cast<float>((keys[i + 1].rgb >> shift) & 0xFF);
    rgb |= static_cast<uint32_t>(std::lround(a + (b - a) * f)) << shift;
  }
  return rgb;
}

ParticleEmitterModel::ParticleEmitterModel(
    EmitterDesc desc, const std::vector<ParticleImage>& images,
    std::string picture_folder)
    : desc_(std::move(desc)), picture_folder_(std::move(picture_folder)) {
  for (size_t s = 0; s < desc_.subs.size(); ++s) {
    for (const ParticleTypeDesc& type_desc : desc_.subs[s].types) {
      Type type;
      // This pointer leads into this object's own desc_, which is why copying is deleted: a copy's
      // pointers would still lead into the original.
      type.desc = &type_desc;
      type.sub = s;
      type.blend = type_desc.intensive ? kAdditiveBlend : kAlphaBlend;
      // Sample k stands for the middle of its slice of life.
      for (int k = 0; k < kTableSize; ++k) {
        const float t = (k + 0.5f) / kTableSize;
        const float alpha =
            std::clamp(Evaluate(type_desc.alpha, t, 1.0f), 0.0f, 1.0f);
        type.color[k] = static_cast<uint32_t>(std::lround(alpha * 255)) << 24 |
                        EvaluateColor(type_desc.color, t);
        type.size[k] = Evaluate(type_desc.size_curve, t, 1.0f);
      }
      // An out-of-range image index leaves a default ParticleImage. Frames start with texture 0
      // until packing fills them.
      if (type_desc.image < images.size()) type.image = images[type_desc.image];
      type.frames.resize(type_desc.frame_count);
      types_.push_back(std::move(type));
      const SubEmitterDesc& sub = desc_.subs[s];
      const double end = desc_.interval_end;
      // Sub-emitters starting at or after the interval's end never emit, so they are skipped here;
      // rate windows are clipped to that end.
      if (type_desc.burst > 0 && sub.start < end)
        last_burst_ = std::max<double>(last_burst_, sub.start);
      if (type_desc.rate > 0 && sub.start < end)
        last_rate_end_ =
            std::max<double>(last_rate_end_, std::min<double>(sub.end, end));
    }
  }
}
