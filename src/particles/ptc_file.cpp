/*
 * Encodes a particle description into the binary file and decodes it back. Writer appends
 * little-endian integers, floats as their raw bits, length-prefixed strings and count-prefixed key
 * lists to a string. Reader mirrors each call and, after its first fault, returns zeros and empty
 * strings while keeping the first error, so Decode can read straight through and check only once
 * at the end. Encode and Decode walk images, then folders, emitters, sub-emitters and particle
 * types in the same order, so WriteType and ReadType must stay in step field for field.
 */
#include "particles/ptc_file.h"

#include <cstring>

namespace {

using namespace ptc_limits;

// Smallest encodings, to check a count against the bytes left before
// reserving room for it.
constexpr size_t kMinImage = 1 + 6;
// One length byte for the name plus the U16 emitter count.
constexpr size_t kMinFolder = 1 + 2;
// Name length byte, interval begin and end as two floats, and the sub-emitter count byte.
constexpr size_t kMinEmitter = 1 + 8 + 1;
// Name length byte, six floats (window, offset, area) and the type count byte.
constexpr size_t kMinSub = 1 + 24 + 1;
// Name length byte, three U16 frame fields, flags, max and burst, rate, rate-curve count, ten
// floats, size-curve count, four spin and angle floats, then the colour and alpha counts: 80 bytes
// for a type with an empty name and empty curves.
constexpr size_t kMinType = 1 + 6 + 1 + 8 + 4 + 1 + 40 + 1 + 16 + 1 + 1;
// One key is two four-byte values: t and value, or t and rgb.
constexpr size_t kKeySize = 8;

class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  // Low byte first, so U16(0x1234) appends 0x34 then 0x12.
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  // The float's bit pattern is stored unchanged, so the value reads back bit for bit.
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }
  // One length byte, then the characters with no terminator.
  void Str(const std::string& s) {
    U8(static_cast<uint8_t>(s.size()));
    out_.append(s);
  }
  void Keys(const std::vector<ParticleKey>& keys) {
    U8(static_cast<uint8_t>(keys.size()));
    for (const ParticleKey& key : keys) {
      F32(key.t);
      F32(key.value);
    }
  }
  void ColorKeys(const std::vector<ParticleColorKey>& keys) {
    U8(static_cast<uint8_t>(keys.size()));
    for (const ParticleColorKey& key : keys) {
      F32(key.t);
      U32(key.rgb);
    }
  }
  std::string& out() { return out_; }

 private:
  std::string out_;
};

// Reads from a byte range while counting the bytes left; every read goes through Need, so nothing
// is read past the end.
class Reader {
 public:
  Reader(const void* data, size_t size)
      : p_(static_cast<const uint8_t*>(data)), left_(size) {}

  bool ok() const { return ok_; }
  size_t left() const { return left_; }
  const std::string& error() const { return error_; }

  // Only the first fault's text is kept, because later faults are usually consequences of it.
  bool Fail(const std::string& text) {
    if (ok_) error_ = text;
    ok_ = false;
    return false;
  }
  // After a fault this returns 0 without moving, so callers can keep reading and check ok() once.
  uint8_t U8() {
    if (!Need(1)) return 0;
    --left_;
    return *p_++;
  }
  uint16_t U16() {
    // The low byte is read in its own statement because the order in which the two operands of |
    // are evaluated is unspecified; the same holds for the two halves in U32.
    const uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    return lo | (static_cast<uint32_t>(U16()) << 16);
  }
  float F32() {
    const uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  std::string Str() {
    const size_t length = U8();
    if (!Need(length)) return {};
    std::string s(reinterpret_cast<const char*>(p_), length);
    p_ += length;
    left_ -= length;
    return s;
  }
  // A count of records of at least `min_size` bytes each, no more than
  // `limit`; 0 after a fault.
  size_t Count(size_t value, size_t limit, size_t min_size, const char* what) {
    if (!ok_) return 0;
    if (value > limit) {
      Fail(std::string("too many ") + what + " (" + std::to_string(value) +
           ")");
      return 0;
    }
    if (value * min_size > left_) {
      Fail(std::string("truncated in ") + what);
      return 0;
    }
    return value;
  }
  std::vector<ParticleKey> Keys(const char* what) {
    // After a fault or a bad count the vector is empty, so the loop reads nothing.
    std::vector<ParticleKey> keys(Count(U8(), kMaxKeys, kKeySize, what));
    for (ParticleKey& key : keys) {
      key.t = F32();
      key.value = F32();
    }
    return keys;
  }
  std::vector<ParticleColorKey> ColorKeys() {
    std::vector<ParticleColorKey> keys(
        Count(U8(), kMaxKeys, kKeySize, "colour keys"));
    for (ParticleColorKey& key : keys) {
      key.t = F32();
      key.rgb = U32();
    }
    return keys;
  }

 private:
  // Once a fault is recorded every later request is refused without adding a second error.
  bool Need(size_t n) {
    if (!ok_) return false;
    if (n <= left_) return true;
    return Fail("truncated");
  }

  const uint8_t* p_;
  size_t left_;
  bool ok_ = true;
  std::string error_;
};

// The bits of a type's flags byte; any other bit set makes ReadType fail.
enum TypeFlags : uint8_t { kIntensive = 1, kAnimate = 2, kKnownFlags = 3 };

void WriteType(Writer& w, const ParticleTypeDesc& t) {
  w.Str(t.name);
  w.U16(t.image);
  w.U16(t.first_frame);
  w.U16(t.frame_count);
  w.U8(static_cast<uint8_t>((t.intensive ? kIntensive : 0) |
                            (t.animate ? kAnimate : 0)));
  w.U32(t.max_particles);
  w.U32(t.burst);
  w.F32(t.rate);
  w.Keys(t.rate_curve);
  for (float v : {t.life_min, t.life_max, t.speed_min, t.speed_max, t.direction,
                  t.spread, t.gravity_x, t.gravity_y, t.size_min, t.size_max})
    w.F32(v);
  w.Keys(t.size_curve);
  for (float v : {t.spin_min, t.spin_max, t.angle_min, t.angle_max}) w.F32(v);
  w.ColorKeys(t.color);
  w.Keys(t.alpha);
}

void ReadType(Reader& r, ParticleTypeDesc& t) {
  t.name = r.Str();
  t.image = r.U16();
  t.first_frame = r.U16();
  t.frame_count = r.U16();
  const uint8_t flags = r.U8();
  // Reading continues after this fault, and Decode reports it at the end.
  if (flags & ~kKnownFlags) r.Fail("unknown particle type flags");
  t.intensive = flags & kIntensive;
  t.animate = flags & kAnimate;
  t.max_particles = r.U32();
  t.burst = r.U32();
  t.rate = r.F32();
  t.rate_curve = r.Keys("rate keys");
  for (float* v :
       {&t.life_min, &t.life_max, &t.speed_min, &t.speed_max, &t.direction,
        &t.spread, &t.gravity_x, &t.gravity_y, &t.size_min, &t.size_max})
    *v = r.F32();
  t.size_curve = r.Keys("size keys");
  for (float* v : {&t.spin_min, &t.spin_max, &t.angle_min, &t.angle_max})
    *v = r.F32();
  t.color = r.ColorKeys();
  t.alpha = r.Keys("alpha keys");
}

}  // namespace

std::string PtcFile::Encode(const ParticleFileDesc& file) {
  Writer w;
  // Magic, version and a zero flags word form the header that Decode checks.
  w.out().append(kMagic, sizeof kMagic);
  w.U16(kVersion);
  w.U16(0);  // flags, none yet
  w.U16(static_cast<uint16_t>(file.images.size()));
  for (const ParticleImage& image : file.images) {
    w.Str(image.path);
    w.U16(image.columns);
    w.U16(image.rows);
    w.U16(image.frames);
  }
  w.U16(static_cast<uint16_t>(file.folders.size()));
  for (const ParticleFolder& folder : file.folders) {
    w.Str(folder.name);
    w.U16(static_cast<uint16_t>(folder.emitters.size()));
    for (const EmitterDesc& e : folder.emitters) {
      w.Str(e.name);
      w.F32(e.interval_begin);
      w.F32(e.interval_end);
      w.U8(static_cast<uint8_t>(e.subs.size()));
      for (const SubEmitterDesc& s : e.subs) {
        w.Str(s.name);
        for (float v :
             {s.start, s.end, s.offset_x, s.offset_y, s.area_w, s.area_h})
          w.F32(v);
        w.U8(static_cast<uint8_t>(s.types.size()));
        for (const ParticleTypeDesc& t : s.types) WriteType(w, t);
      }
    }
  }
  return std::move(w.out());
}

bool PtcFile::Decode(const void* data, size_t size, ParticleFileDesc* file,
                     std::string* error) {
  auto fail = [error](const std::string& text) {
    if (error) *error = text;
    return false;
  };
  // Null data is accepted only with size 0, which then fails the length check below.
  if (!data && size) return fail("no data");
  if (size > kMaxFileSize) return fail("file too large");
  // The four bytes after the magic hold the version and flags words.
  if (size < sizeof kMagic + 4 || std::memcmp(data, kMagic, sizeof kMagic))
    return fail("not a particle file");
  Reader r(static_cast<const char*>(data) + sizeof kMagic,
           size - sizeof kMagic);
  const uint16_t version = r.U16();
  if (version != kVersion)
    return fail("unsupported version " + std::to_string(version));
  if (r.U16() != 0) return fail("unknown file flags");

  *file = ParticleFileDesc{};
  // Each count goes through Count before the resize, so a corrupt count cannot cause a large
  // allocation.
  file->images.resize(r.Count(r.U16(), kMaxImages, kMinImage, "pictures"));
  for (ParticleImage& image : file->images) {
    image.path = r.Str();
    image.columns = r.U16();
    image.rows = r.U16();
    image.frames = r.U16();
  }
  file->folders.resize(r.Count(r.U16(), kMaxFolders, kMinFolder, "folders"));
  // kMaxEmitters is a budget for the whole file. Each folder's count is limited by what earlier
  // folders left, so with a budget of 10 and 7 already used, the next folder may hold at most 3.
  size_t emitters_left = kMaxEmitters;
  for (ParticleFolder& folder : file->folders) {
    folder.name = r.Str();
    folder.emitters.resize(
        r.Count(r.U16(), emitters_left, kMinEmitter, "emitters"));
    emitters_left -= folder.emitters.size();
    for (EmitterDesc& e : folder.emitters) {
      e.name = r.Str();
      e.interval_begin = r.F32();
      e.interval_end = r.F32();
      e.subs.resize(r.Count(r.U8(), kMaxSubEmitters, kMinSub, "sub-emitters"));
      for (SubEmitterDesc& s : e.subs) {
        s.name = r.Str();
        for (float* v :
             {&s.start, &s.end, &s.offset_x, &s.offset_y, &s.area_w, &s.area_h})
          *v = r.F32();
        s.types.resize(r.Count(r.U8(), kMaxTypes, kMinType, "particle types"));
        for (ParticleTypeDesc& t : s.types) ReadType(r, t);
      }
    }
  }
  // Any fault in the reads above surfaces here, with the first reason recorded.
  if (!r.ok()) return fail(r.error());
  // A well-formed file is consumed exactly, so extra bytes count as an error.
  if (r.left() != 0) return fail("unexpected bytes after the last emitter");
  // With the structure decoded, the same checks as for a parsed text decide the rest.
  return ValidateParticleFile(*file, error);
}
