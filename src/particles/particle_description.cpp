/*
 * Checks a parsed particle file against the ptc_limits bounds before it is used and returns the
 * first fault found as text. ValidateParticleFile walks the pictures, then the folders, emitters
 * and sub-emitters, handing each sub-emitter to SubFault and each particle type to TypeFault. The
 * name and path checks can also be called on their own. Each check stops at its first fault, so
 * the message names one problem and the place where it was found.
 */
#include "particles/particle_description.h"

#include <cmath>

namespace {

using namespace ptc_limits;

// isfinite makes NaN and infinities fail every range check.
bool InRange(float v, float lo, float hi) {
  return std::isfinite(v) && v >= lo && v <= hi;
}

bool Magnitude(float v) { return InRange(v, -kMaxMagnitude, kMaxMagnitude); }

template <typename Key>
bool KeysAscending(const std::vector<Key>& keys) {
  if (keys.size() > kMaxKeys) return false;
  float last = 0;
  for (const Key& key : keys) {
    // Times must stay within 0..1 and never decrease, though equal times pass: 0, 0.5, 0.5, 1 is
    // accepted, but 0.6 followed by 0.4 is not.
    if (!InRange(key.t, last, 1)) return false;
    last = key.t;
  }
  return true;
}

bool CurveValid(const std::vector<ParticleKey>& keys, float lo, float hi) {
  if (!KeysAscending(keys)) return false;
  for (const ParticleKey& key : keys)
    if (!InRange(key.value, lo, hi)) return false;
  return true;
}

// The first fault of a particle type, or nullptr.
const char* TypeFault(const ParticleTypeDesc& type,
                      const std::vector<ParticleImage>& images) {
  if (!IsValidParticleName(type.name)) return "bad name";
  if (type.image >= images.size()) return "no such picture";
  const ParticleImage& image = images[type.image];
  // The first frame is widened to uint32_t before the add. Example: first_frame 6 and frame_count
  // 3 on an 8-frame picture reach 9 > 8 and fail.
  if (type.frame_count < 1 ||
      uint32_t{type.first_frame} + type.frame_count > image.frames)
    return "frames outside the picture";
  if (type.max_particles < 1 || type.max_particles > kMaxParticles)
    return "particle limit out of range";
  if (type.burst > kMaxParticles) return "burst out of range";
  if (!InRange(type.rate, 0, kMaxRate)) return "rate out of range";
  if (!CurveValid(type.rate_curve, 0, kMaxMagnitude)) return "bad rate curve";
  // The minimum life is at least 1 and the maximum is not below the minimum; speed, size, spin and
  // angle follow the same min-then-max pattern.
  if (!InRange(type.life_min, 1, kMaxLife) ||
      !InRange(type.life_max, type.life_min, kMaxLife))
    return "life out of range";
  if (!InRange(type.speed_min, -kMaxMagnitude, kMaxMagnitude) ||
      !InRange(type.speed_max, type.speed_min, kMaxMagnitude))
    return "speed out of range";
  if (!Magnitude(type.direction) || !InRange(type.spread, 0, 360))
    return "direction or spread out of range";
  if (!Magnitude(type.gravity_x) || !Magnitude(type.gravity_y))
    return "gravity out of range";
  if (!InRange(type.size_min, 0, kMaxMagnitude) ||
      !InRange(type.size_max, type.size_min, kMaxMagnitude))
    return "size out of range";
  if (!CurveValid(type.size_curve, 0, kMaxMagnitude)) return "bad size curve";
  if (!Magnitude(type.spin_min) ||
      !InRange(type.spin_max, type.spin_min, kMaxMagnitude))
    return "spin out of range";
  if (!Magnitude(type.angle_min) ||
      !InRange(type.angle_max, type.angle_min, kMaxMagnitude))
    return "angle out of range";
  if (!KeysAscending(type.color)) return "bad colour curve";
  for (const ParticleColorKey& key : type.color)
    if (key.rgb > 0xFFFFFF) return "bad colour curve";
  if (!CurveValid(type.alpha, 0, 1)) return "bad alpha curve";
  return nullptr;
}

const char* SubFault(const SubEmitterDesc& sub,
                     const std::vector<ParticleImage>& images,
                     std::string* type_name) {
  if (!IsValidParticleName(sub.name)) return "bad name";
  // The window must have a positive length: start 2 with end 2 fails even though both values are
  // in range.
  if (!InRange(sub.start, 0, kMaxTime) ||
      !InRange(sub.end, sub.start, kMaxTime) || sub.end <= sub.start)
    return "window out of range";
  if (!Magnitude(sub.offset_x) || !Magnitude(sub.offset_y) ||
      !InRange(sub.area_w, 0, kMaxMagnitude) ||
      !InRange(sub.area_h, 0, kMaxMagnitude))
    return "offset or area out of range";
  if (sub.types.empty() || sub.types.size() > kMaxTypes)
    return "particle type count out of range";
  for (const ParticleTypeDesc& type : sub.types) {
    if (const char* fault = TypeFault(type, images)) {
      *type_name = type.name;
      return fault;
    }
  }
  return nullptr;
}

}  // namespace

bool IsValidParticleName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  // Bytes are read as unsigned here, so characters above 0x7F pass.
  for (unsigned char c : name)
    if (c <= ' ' || c == 0x7F || c == '/' || c == '\\' || c == '#')
      return false;
  return true;
}

bool IsValidPicturePath(const std::string& path) {
  if (path.empty() || path.size() > kMaxNameLength) return false;
  size_t start = 0;
  while (true) {
    // Each part between slashes is checked: "fx/spark.png" passes, while "/fx", "fx//a", "fx/" and
    // "../fx" fail on an empty or dot part. Once no slash is left, npos - start takes the rest of
    // the path.
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (unsigned char c : part)
      if (c <= ' ' || c == 0x7F || c == '\\' || c == '#' || c == ':')
        return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

bool ValidateParticleFile(const ParticleFileDesc& file, std::string* error) {
  // error may be null, in which case the result is only the boolean.
  auto fail = [error](const std::string& text) {
    if (error) *error = text;
    return false;
  };
  if (file.images.size() > kMaxImages) return fail("too many pictures");
  for (size_t i = 0; i < file.images.size(); ++i) {
    const ParticleImage& image = file.images[i];
    if (!IsValidPicturePath(image.path))
      return fail("bad picture path '" + image.path + "'");
    // Each picture is compared with every earlier one, so a duplicate is found however far apart
    // the two are.
    for (size_t j = 0; j < i; ++j)
      if (file.images[j].path == image.path)
        return fail("picture '" + image.path + "' declared twice");
    // The frame count may not exceed the grid: a 4 x 2 grid allows up to 8 frames.
    if (image.columns < 1 || image.columns > kMaxGrid || image.rows < 1 ||
        image.rows > kMaxGrid || image.frames < 1 ||
        image.frames > kMaxFrames ||
        image.frames > uint32_t{image.columns} * image.rows)
      return fail("bad frame grid of picture '" + image.path + "'");
  }
  if (file.folders.size() > kMaxFolders) return fail("too many folders");
  size_t emitters = 0;
  for (const ParticleFolder& folder : file.folders) {
    if (!IsValidParticleName(folder.name))
      return fail("bad folder name '" + folder.name + "'");
    // The emitter count accumulates across folders, so the limit applies to the whole file.
    emitters += folder.emitters.size();
    if (emitters > kMaxEmitters) return fail("too many emitters");
    for (const EmitterDesc& emitter : folder.emitters) {
      const std::string where = "emitter '" + emitter.name + "': ";
      if (!IsValidParticleName(emitter.name)) return fail(where + "bad name");
      // The interval must start within the prewarm limit and last at least 1.
      if (!InRange(emitter.interval_begin, 0, kMaxPrewarm) ||
          !InRange(emitter.interval_end, emitter.interval_begin, kMaxTime) ||
          emitter.interval_end < emitter.interval_begin + 1)
        return fail(where + "interval out of range");
      if (emitter.subs.empty() || emitter.subs.size() > kMaxSubEmitters)
        return fail(where + "sub-emitter count out of range");
      // The sum runs in 64 bits over every type of every sub-emitter, so many large limits can't
      // wrap before the check after the loop.
      uint64_t particles = 0;
      for (const SubEmitterDesc& sub : emitter.subs) {
        for (const ParticleTypeDesc& type : sub.types)
          particles += type.max_particles;
        std::string type_name;
        if (const char* fault = SubFault(sub, file.images, &type_name)) {
          std::string text = where + "sub-emitter '" + sub.name + "': ";
          if (!type_name.empty()) text += "type '" + type_name + "': ";
          return fail(text + fault);
        }
      }
      if (particles > kMaxEmitterParticles)
        return fail(where + "particle limits add up to more than " +
                    std::to_string(kMaxEmitterParticles));
    }
  }
  return true;
}
