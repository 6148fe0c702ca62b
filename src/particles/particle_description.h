// What a particle file describes: pictures cut into frames, and folders of
// named emitters, each made of sub-emitters that emit particle types during
// their windows of the emitter's timeline. Shared by the binary file, its
// readable text form and the simulation. Times are milliseconds, angles
// degrees (direction 0 points up, clockwise), distances pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Bounds every reader checks before it allocates.
namespace ptc_limits {
constexpr uint32_t kMaxFileSize = 16u << 20;
constexpr uint32_t kMaxNameLength = 255;
constexpr uint32_t kMaxImages = 64;
constexpr uint32_t kMaxFolders = 256;
constexpr uint32_t kMaxEmitters = 1024;  // in one file, all folders together
constexpr uint32_t kMaxSubEmitters = 16;
constexpr uint32_t kMaxTypes = 16;  // per sub-emitter
constexpr uint32_t kMaxKeys = 32;   // per curve
constexpr uint32_t kMaxGrid = 64;   // columns or rows of a picture
constexpr uint32_t kMaxFrames = 256;
constexpr uint32_t kMaxParticles = 10000;  // living particles of one type
constexpr uint32_t kMaxEmitterParticles = 100000;  // all types of an emitter
constexpr float kMaxTime = 600000.0f;              // length of a timeline
constexpr float kMaxPrewarm = 60000.0f;  // start of the emitting interval
constexpr float kMaxLife = 60000.0f;
constexpr float kMaxRate = 100000.0f;    // particles per second
constexpr float kMaxMagnitude = 1.0e6f;  // speeds, sizes, offsets, angles
}  // namespace ptc_limits

// One key of a curve over a particle's life (or a sub-emitter's window):
// t runs from 0 to 1, keys in ascending t, values linear in between.
struct ParticleKey {
  float t = 0;
  float value = 0;
};

struct ParticleColorKey {
  float t = 0;
  uint32_t rgb = 0xFFFFFF;
};

// A picture file relative to the folder of the particle file, cut into a
// grid; frames are numbered row by row and the first `frames` are used.
struct ParticleImage {
  std::string path;
  uint16_t columns = 1;
  uint16_t rows = 1;
  uint16_t frames = 1;
};

struct ParticleTypeDesc {
  std::string name;
  uint16_t image = 0;  // index into ParticleFileDesc::images
  uint16_t first_frame = 0;
  uint16_t frame_count = 1;
  bool intensive = false;  // additive blending; otherwise alpha blending
  bool animate = false;    // frames play over life; else one random frame
  uint32_t max_particles = 1000;
  uint32_t burst = 0;  // particles emitted when the window opens
  float rate = 0;      // particles per second inside the window
  std::vector<ParticleKey> rate_curve;  // over the window; empty: 1
  float life_min = 1000, life_max = 1000;
  float speed_min = 0, speed_max = 0;
  float direction = 0, spread = 0;     // spread: full width of the cone
  float gravity_x = 0, gravity_y = 0;  // pixels per second squared
  float size_min = 16, size_max = 16;
  std::vector<ParticleKey> size_curve;  // factor over life; empty: 1
  float spin_min = 0, spin_max = 0;     // degrees per second
  float angle_min = 0, angle_max = 0;   // at birth
  std::vector<ParticleColorKey> color;  // over life; empty: white
  std::vector<ParticleKey> alpha;       // over life, 0..1; empty: 1
};

// Emits its particle types from [start, end) of the emitter's timeline, in
// an area of area_w x area_h centred at the offset from the emitter.
struct SubEmitterDesc {
  std::string name;
  float start = 0, end = 1000;
  float offset_x = 0, offset_y = 0;
  float area_w = 0, area_h = 0;
  std::vector<ParticleTypeDesc> types;
};

// The timeline runs from 0 to interval_end. A started emitter is run ahead
// to interval_begin (so an effect can appear already under way); a looping
// one jumps back to interval_begin at interval_end. The interval lasts at
// least 1 ms.
struct EmitterDesc {
  std::string name;
  float interval_begin = 0, interval_end = 1000;
  std::vector<SubEmitterDesc> subs;
};

struct ParticleFolder {
  std::string name;
  std::vector<EmitterDesc> emitters;
};

struct ParticleFileDesc {
  std::vector<ParticleImage> images;
  std::vector<ParticleFolder> folders;
};

// Checks every bound, range and reference; on a fault returns false with a
// text naming the emitter (and type) at fault.
bool ValidateParticleFile(const ParticleFileDesc& file, std::string* error);
// Names: 1..255 bytes, no spaces, control characters, '/', '\\' or '#'.
bool IsValidParticleName(const std::string& name);
// Picture paths: relative, '/'-separated, no empty, "." or ".." parts.
bool IsValidPicturePath(const std::string& path);
