/*
 * Reads the line-based text description into a ParticleFileDesc and writes one back. Parser
 * handles one line at a time: it strips '#' comments, splits the line on whitespace and dispatches
 * on the first word. It tracks the open folder, emitter, sub-emitter and type through three flags
 * and the last element of each vector. Block lines append a new element and open it, and setting
 * lines fill the innermost open element that accepts them. Format walks the description in the
 * same order and prints floats with Num, so the text parses back to the same values.
 */
#include "particles/ptc_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

using namespace ptc_limits;

// The shortest plain decimal that reads back as the same float; exponent
// notation only for numbers no description needs.
std::string Num(float v) {
  char text[64];
  const float magnitude = std::fabs(v);
  // Fixed notation is tried only in this range, where it stays short; zero is included so that it
  // prints as "0".
  if (magnitude == 0 || (magnitude >= 1e-4f && magnitude < 1e7f)) {
    // Adds decimals until strtof returns exactly the same float. For 0.1f, "0" reads back as 0 and
    // does not match, then "0.1" matches and is returned.
    for (int decimals = 0; decimals <= 12; ++decimals) {
      std::snprintf(text, sizeof text, "%.*f", decimals,
                    static_cast<double>(v));
      if (std::strtof(text, nullptr) == v) return text;
    }
  }
  // Nine significant digits always identify a float, so the exponent form also reads back exactly.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

std::string Hex(uint32_t rgb) {
  char text[8];
  // Six lowercase hex digits, so 0xff8000 prints as ff8000, the form ColorKeys accepts.
  std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(rgb));
  return text;
}

class Parser {
 public:
  explicit Parser(ParticleFileDesc* file) : file_(file) {}

  // Stops at the first bad line and reports its number. Only a text that parses completely reaches
  // the final validation, and a text with no non-comment line fails because the version line is
  // missing.
  bool Run(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      ++line_number_;
      const size_t hash = line.find('#');
      // Everything from '#' onward is a comment, even when it starts inside a word.
      if (hash != std::string::npos) line.erase(hash);
      std::istringstream words(line);
      words_.clear();
      for (std::string word; words >> word;) words_.push_back(word);
      if (words_.empty()) continue;
      if (!Statement()) {
        if (error)
          *error = "line " + std::to_string(line_number_) + ": " + fault_;
        return false;
      }
    }
    if (!seen_version_) {
      if (error) *error = "no 'ptc 1' line";
      return false;
    }
    return ValidateParticleFile(*file_, error);
  }

 private:
  bool Fail(const std::string& text) {
    fault_ = text;
    return false;
  }
  bool Args(size_t count) {
    // words_ holds the key plus its values, so count values means count + 1 words.
    if (words_.size() == count + 1) return true;
    return Fail("'" + words_[0] + "' takes " + std::to_string(count) +
                " values");
  }
  bool Float(size_t i, float* out) {
    const char* text = words_[i].c_str();
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(text, &end);
    // Underflow to a tiny or zero number is fine; overflow is not.
    const bool overflow = errno == ERANGE && std::fabs(v) >= 1;
    // strtof also accepts "inf" and "nan", so isfinite is needed as well as the end check; a word
    // such as "1.5x" leaves end on 'x' and fails.
    if (end == text || *end || overflow || !std::isfinite(v))
      return Fail("bad number '" + words_[i] + "'");
    *out = v;
    return true;
  }
  bool Floats(float* a, float* b) {
    return Args(2) && Float(1, a) && Float(2, b);
  }
  bool Uint(size_t i, uint32_t limit, uint32_t* out) {
    const char* text = words_[i].c_str();
    char* end = nullptr;
    errno = 0;
    const unsigned long v = std::strtoul(text, &end, 10);
    // strtoul accepts a leading '-' and wraps the result, so "-1" would come out as a huge count
    // without the explicit check.
    if (end == text || *end || errno == ERANGE || text[0] == '-' || v > limit)
      return Fail("bad count '" + words_[i] + "'");
    *out = static_cast<uint32_t>(v);
    return true;
  }
  bool U16(size_t i, uint32_t limit, uint16_t* out) {
    uint32_t v = 0;
    if (!Uint(i, limit, &v)) return false;
    *out = static_cast<uint16_t>(v);
    return true;
  }
  bool Name(size_t i, std::string* out) {
    if (!IsValidParticleName(words_[i]))
      return Fail("bad name '" + words_[i] + "'");
    *out = words_[i];
    return true;
  }
  // Takes any even number of values, up to kMaxKeys pairs; "alpha 0 1 1 0" gives the keys (0,1)
  // and (1,0), and a bare "alpha" clears the curve.
  bool Keys(std::vector<ParticleKey>* keys) {
    const size_t values = words_.size() - 1;
    if (values % 2 || values / 2 > kMaxKeys)
      return Fail("'" + words_[0] + "' takes up to " +
                  std::to_string(kMaxKeys) + " pairs of t and value");
    // assign replaces any curve given earlier for the same type.
    keys->assign(values / 2, {});
    for (size_t k = 0; k < keys->size(); ++k)
      if (!Float(1 + 2 * k, &(*keys)[k].t) ||
          !Float(2 + 2 * k, &(*keys)[k].value))
        return false;
    return true;
  }
  bool ColorKeys(std::vector<ParticleColorKey>* keys) {
    const size_t values = words_.size() - 1;
    if (values % 2 || values / 2 > kMaxKeys)
      return Fail("'color' takes up to " + std::to_string(kMaxKeys) +
                  " pairs of t and rrggbb");
    keys->assign(values / 2, {});
    for (size_t k = 0; k < keys->size(); ++k) {
      // In each pair the colour is the second word: "color 0 ff0000 1 0000ff" gives t=0 with
      // ff0000 and t=1 with 0000ff.
      const std::string& hex = words_[2 + 2 * k];
      char* end = nullptr;
      const unsigned long rgb = std::strtoul(hex.c_str(), &end, 16);
      // The colour must be exactly six characters, all of them consumed as hex digits.
      if (hex.size() != 6 || *end) return Fail("bad colour '" + hex + "'");
      (*keys)[k].rgb = static_cast<uint32_t>(rgb);
      if (!Float(1 + 2 * k, &(*keys)[k].t)) return false;
    }
    return true;
  }

  bool Statement() {
    const std::string& key = words_[0];
    // The first non-empty line must be exactly "ptc 1"; a later "ptc" line falls through to the
    // setting lookup and fails there.
    if (!seen_version_) {
      if (key != "ptc" || words_.size() != 2)
        return Fail("the description must begin with 'ptc 1'");
      if (words_[1] != "1")
        return Fail("unsupported version '" + words_[1] + "'");
      seen_version_ = true;
      return true;
    }
    // Block keywords are accepted at any depth, and each one checks for its own parent.
    if (key == "image") return Image();
    if (key == "folder") return Folder();
    if (key == "emitter") return Emitter();
    if (key == "sub") return Sub();
    if (key == "type") return Type();
    // Settings go to the innermost open level that knows them. Because in_emitter_ and in_sub_
    // stay true inside a type, an "interval" or "window" line written under a type still sets the
    // enclosing emitter or sub-emitter.
    if (EmitterDesc* e = emitter()) {
      if (key == "interval")
        return Floats(&e->interval_begin, &e->interval_end);
    }
    if (SubEmitterDesc* s = sub()) {
      if (key == "window") return Floats(&s->start, &s->end);
      if (key == "offset") return Floats(&s->offset_x, &s->offset_y);
      if (key == "area") return Floats(&s->area_w, &s->area_h);
    }
    // Inside a type, any remaining key must be a type setting, so an unknown key fails with
    // TypeSetting's message.
    if (ParticleTypeDesc* t = type()) return TypeSetting(*t);
    return Fail("unknown setting '" + key + "' here");
  }

  bool TypeSetting(ParticleTypeDesc& t) {
    const std::string& key = words_[0];
    if (key == "frames") return Frames(t);
    if (key == "blend") {
      if (!Args(1)) return false;
      if (words_[1] != "add" && words_[1] != "alpha")
        return Fail("blend is 'add' or 'alpha'");
      // "add" sets intensive and "alpha" clears it.
      t.intensive = words_[1] == "add";
      return true;
    }
    if (key == "max")
      return Args(1) && Uint(1, kMaxParticles, &t.max_particles);
    if (key == "burst") return Args(1) && Uint(1, kMaxParticles, &t.burst);
    if (key == "rate") return Args(1) && Float(1, &t.rate);
    if (key == "rate_curve") return Keys(&t.rate_curve);
    if (key == "life") return Floats(&t.life_min, &t.life_max);
    if (key == "speed") return Floats(&t.speed_min, &t.speed_max);
    if (key == "direction") return Args(1) && Float(1, &t.direction);
    if (key == "spread") return Args(1) && Float(1, &t.spread);
    if (key == "gravity") return Floats(&t.gravity_x, &t.gravity_y);
    if (key == "size") return Floats(&t.size_min, &t.size_max);
    if (key == "size_curve") return Keys(&t.size_curve);
    if (key == "spin") return Floats(&t.spin_min, &t.spin_max);
    if (key == "angle") return Floats(&t.angle_min, &t.angle_max);
    if (key == "color") return ColorKeys(&t.color);
    if (key == "alpha") return Keys(&t.alpha);
    return Fail("unknown setting '" + key + "'");
  }

  bool Image() {
    if (!Args(4)) return false;
    // The count, the path and duplicates are checked before the numbers are read; frames lines
    // look pictures up by this path.
    if (file_->images.size() >= kMaxImages) return Fail("too many pictures");
    ParticleImage image;
    image.path = words_[1];
    if (!IsValidPicturePath(image.path))
      return Fail("bad picture path '" + image.path + "'");
    for (const ParticleImage& other : file_->images)
      if (other.path == image.path)
        return Fail("picture '" + image.path + "' declared twice");
    if (!U16(2, kMaxGrid, &image.columns) || !U16(3, kMaxGrid, &image.rows) ||
        !U16(4, kMaxFrames, &image.frames))
      return false;
    file_->images.push_back(image);
    return true;
  }
  bool Folder() {
    if (!Args(1)) return false;
    if (file_->folders.size() >= kMaxFolders) return Fail("too many folders");
    ParticleFolder folder;
    if (!Name(1, &folder.name)) return false;
    file_->folders.push_back(std::move(folder));
    // A new folder closes any open emitter, sub-emitter and type, so settings after it need a new
    // emitter line first.
    in_emitter_ = in_sub_ = in_type_ = false;
    return true;
  }
  bool Emitter() {
    if (!Args(1)) return false;
    if (file_->folders.empty()) return Fail("'emitter' outside a folder");
    // emitters_ counts across all folders, giving the same whole-file limit that Decode applies.
    if (emitters_ >= kMaxEmitters) return Fail("too many emitters");
    EmitterDesc emitter;
    if (!Name(1, &emitter.name)) return false;
    file_->folders.back().emitters.push_back(std::move(emitter));
    ++emitters_;
    in_emitter_ = true;
    in_sub_ = in_type_ = false;
    return true;
  }
  bool Sub() {
    if (!Args(1)) return false;
    EmitterDesc* e = emitter();
    if (!e) return Fail("'sub' outside an emitter");
    if (e->subs.size() >= kMaxSubEmitters) return Fail("too many sub-emitters");
    SubEmitterDesc sub;
    if (!Name(1, &sub.name)) return false;
    e->subs.push_back(std::move(sub));
    in_sub_ = true;
    in_type_ = false;
    return true;
  }
  bool Type() {
    if (!Args(1)) return false;
    SubEmitterDesc* s = sub();
    if (!s) return Fail("'type' outside a sub-emitter");
    if (s->types.size() >= kMaxTypes) return Fail("too many particle types");
    ParticleTypeDesc type;
    if (!Name(1, &type.name)) return false;
    s->types.push_back(std::move(type));
    in_type_ = true;
    return true;
  }
  // Looks the path up among the images declared so far, so an image line must come before the type
  // that uses it; the index found is what the binary file stores.
  bool Frames(ParticleTypeDesc& t) {
    if (!Args(4)) return false;
    size_t image = 0;
    while (image < file_->images.size() &&
           file_->images[image].path != words_[1])
      ++image;
    if (image == file_->images.size())
      return Fail("picture '" + words_[1] + "' not declared by 'image'");
    t.image = static_cast<uint16_t>(image);
    if (!U16(2, kMaxFrames, &t.first_frame) ||
        !U16(3, kMaxFrames, &t.frame_count))
      return false;
    if (words_[4] != "random" && words_[4] != "animate")
      return Fail("frames are picked 'random' or 'animate'");
    t.animate = words_[4] == "animate";
    return true;
  }

  // Each flag is set right after an element is pushed onto the vector it points into, and it is
  // cleared when a new outer block starts, so back() exists while the flag is true.
  EmitterDesc* emitter() {
    return in_emitter_ ? &file_->folders.back().emitters.back() : nullptr;
  }
  SubEmitterDesc* sub() { return in_sub_ ? &emitter()->subs.back() : nullptr; }
  ParticleTypeDesc* type() { return in_type_ ? &sub()->types.back() : nullptr; }

  ParticleFileDesc* file_;
  std::vector<std::string> words_;
  std::string fault_;
  int line_number_ = 0;
  size_t emitters_ = 0;
  bool seen_version_ = false;
  bool in_emitter_ = false, in_sub_ = false, in_type_ = false;
};

// Two spaces per indent level; the indentation is only for reading, since Parse splits on
// whitespace.
void Line(std::string& out, int indent, const std::string& text) {
  out.append(static_cast<size_t>(indent) * 2, ' ');
  out += text;
  out += '\n';
}

std::string KeysText(const std::vector<ParticleKey>& keys) {
  std::string text;
  for (const ParticleKey& key : keys)
    text += " " + Num(key.t) + " " + Num(key.value);
  return text;
}

// Writes every setting, defaults included, so the text is complete. Curves are left out when
// empty, which is also what Parse produces when a curve line is absent.
void FormatType(std::string& out, const ParticleTypeDesc& t,
                const std::vector<ParticleImage>& images) {
  Line(out, 2, "type " + t.name);
  const std::string path =
      t.image < images.size() ? images[t.image].path : std::string("?");
  Line(out, 3,
       "frames " + path + " " + std::to_string(t.first_frame) + " " +
           std::to_string(t.frame_count) +
           (t.animate ? " animate" : " random"));
  Line(out, 3, std::string("blend ") + (t.intensive ? "add" : "alpha"));
  Line(out, 3, "max " + std::to_string(t.max_particles));
  Line(out, 3, "burst " + std::to_string(t.burst));
  Line(out, 3, "rate " + Num(t.rate));
  if (!t.rate_curve.empty())
    Line(out, 3, "rate_curve" + KeysText(t.rate_curve));
  Line(out, 3, "life " + Num(t.life_min) + " " + Num(t.life_max));
  Line(out, 3, "speed " + Num(t.speed_min) + " " + Num(t.speed_max));
  Line(out, 3, "direction " + Num(t.direction));
  Line(out, 3, "spread " + Num(t.spread));
  Line(out, 3, "gravity " + Num(t.gravity_x) + " " + Num(t.gravity_y));
  Line(out, 3, "size " + Num(t.size_min) + " " + Num(t.size_max));
  if (!t.size_curve.empty())
    Line(out, 3, "size_curve" + KeysText(t.size_curve));
  Line(out, 3, "spin " + Num(t.spin_min) + " " + Num(t.spin_max));
  Line(out, 3, "angle " + Num(t.angle_min) + " " + Num(t.angle_max));
  if (!t.color.empty()) {
    std::string text = "color";
    for (const ParticleColorKey& key : t.color)
      text += " " + Num(key.t) + " " + Hex(key.rgb);
    Line(out, 3, text);
  }
  if (!t.alpha.empty()) Line(out, 3, "alpha" + KeysText(t.alpha));
}

}  // namespace

// The size is checked before any parsing, and *file is reset so that nothing from an earlier
// description remains.
bool PtcText::Parse(const std::string& text, ParticleFileDesc* file,
                    std::string* error) {
  if (text.size() > kMaxTextSize) {
    if (error) *error = "description too large";
    return false;
  }
  *file = ParticleFileDesc{};
  return Parser(file).Run(text, error);
}

std::string PtcText::Format(const ParticleFileDesc& file) {
  // The version line comes first, as Parser requires.
  std::string out = "ptc 1\n";
  for (const ParticleImage& image : file.images)
    Line(out, 0,
         "image " + image.path + " " + std::to_string(image.columns) + " " +
             std::to_string(image.rows) + " " + std::to_string(image.frames));
  for (const ParticleFolder& folder : file.folders) {
    // A blank line goes before each folder for readability; Parser skips it.
    out += '\n';
    Line(out, 0, "folder " + folder.name);
    for (const EmitterDesc& e : folder.emitters) {
      Line(out, 0, "emitter " + e.name);
      Line(out, 1,
           "interval " + Num(e.interval_begin) + " " + Num(e.interval_end));
      for (const SubEmitterDesc& s : e.subs) {
        Line(out, 1, "sub " + s.name);
        Line(out, 2, "window " + Num(s.start) + " " + Num(s.end));
        Line(out, 2, "offset " + Num(s.offset_x) + " " + Num(s.offset_y));
        Line(out, 2, "area " + Num(s.area_w) + " " + Num(s.area_h));
        for (const ParticleTypeDesc& t : s.types)
          FormatType(out, t, file.images);
      }
    }
  }
  return out;
}
