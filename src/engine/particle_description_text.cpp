/*
 * Converts an hgeParticleSystemInfo record to and from "name = value" text, using the single table
 * kFields. Each table row pairs a text name with a pointer to one member of the record and the
 * kind of that member. ParticleInfoToText walks the table in order and writes one line per row.
 * ParticleInfoFromText looks each name up in the same table and parses its value into a copy of
 * the record. Adding a row therefore adds the field to both directions at once.
 */
#include "engine/particle_description_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// Kind selects which of the four member pointers in a Field is set; the other three are null.
enum class Kind { kInt, kFloat, kBool, kColor };

struct Field {
  const char* name;
  Kind kind;
  int hgeParticleSystemInfo::*int_member;
  float hgeParticleSystemInfo::*float_member;
  bool hgeParticleSystemInfo::*bool_member;
  hgeColorRGB hgeParticleSystemInfo::*color_member;
};

using I = hgeParticleSystemInfo;

// Shorthand for the float rows, which are most of the table.
constexpr Field F(const char* name, float I::*m) {
  return {name, Kind::kFloat, nullptr, m, nullptr, nullptr};
}

// Row order is the output order of ParticleInfoToText. Names must be unique: the lookup in
// ParticleInfoFromText does not stop at the first match, so a duplicated name would resolve to its
// last row.
const Field kFields[] = {
    {"emission", Kind::kInt, &I::emission, nullptr, nullptr, nullptr},
    F("lifetime", &I::lifetime),
    F("particle_life_min", &I::particle_life_min),
    F("particle_life_max", &I::particle_life_max),
    F("direction", &I::direction),
    F("spread", &I::spread),
    {"relative", Kind::kBool, nullptr, nullptr, &I::relative, nullptr},
    F("speed_min", &I::speed_min),
    F("speed_max", &I::speed_max),
    F("gravity_min", &I::gravity_min),
    F("gravity_max", &I::gravity_max),
    F("radial_acceleration_min", &I::radial_accel_min),
    F("radial_acceleration_max", &I::radial_accel_max),
    F("tangential_acceleration_min", &I::tangential_accel_min),
    F("tangential_acceleration_max", &I::tangential_accel_max),
    F("size_start", &I::size_start),
    F("size_end", &I::size_end),
    F("size_variation", &I::size_var),
    F("spin_start", &I::spin_start),
    F("spin_end", &I::spin_end),
    F("spin_variation", &I::spin_var),
    {"colour_start", Kind::kColor, nullptr, nullptr, nullptr, &I::color_start},
    {"colour_end", Kind::kColor, nullptr, nullptr, nullptr, &I::color_end},
    F("colour_variation", &I::color_var),
    F("alpha_variation", &I::alpha_var),
};

// The shortest decimal form that reads back as exactly v.
std::string Number(float v) {
  char buffer[32];
  // Tries 6, 7, 8 and then 9 significant digits, and stops at the first text that strtof reads
  // back equal to v. For example, 0.1f prints "0.1" at 6 digits, reads back equal, and stops at
  // once. A NaN never compares equal, so it runs to 9 digits and keeps the last text.
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits,
                  static_cast<double>(v));
    if (std::strtof(buffer, nullptr) == v) break;
  }
  return buffer;
}

std::string Trim(const std::string& s) {
  // Blanks are space, tab and carriage return, so a CRLF line from getline loses its '\r'. A
  // string of only blanks gives an empty result.
  size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return {};
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

bool ParseFloat(const std::string& s, float* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // The whole string must be consumed: "1.5x" fails because 'x' is left over.
  if (*end != '\0') return false;
  *out = v;
  return true;
}

bool ParseValue(const Field& f, const std::string& value,
                hgeParticleSystemInfo* info) {
  switch (f.kind) {
    case Kind::kInt: {
      if (value.empty()) return false;
      char* end = nullptr;
      long v = std::strtol(value.c_str(), &end, 10);
      // Base-10 only, with nothing left over, so "5.0" is rejected for the int field. The value is
      // range-checked before it is narrowed to int.
      if (*end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
      info->*f.int_member = static_cast<int>(v);
      return true;
    }
    case Kind::kFloat:
      return ParseFloat(value, &(info->*f.float_member));
    case Kind::kBool:
      // Case-sensitive: only "true", "1", "false" and "0" are accepted.
      if (value == "true" || value == "1") {
        info->*f.bool_member = true;
      } else if (value == "false" || value == "0") {
        info->*f.bool_member = false;
      } else {
        return false;
      }
      return true;
    case Kind::kColor: {
      // Reads four whitespace-separated words and then tries a fifth. "1 0.5 0 1" passes. "1 0.5
      // 0" leaves parts[3] empty, which ParseFloat rejects. Any fifth word fails the value.
      std::istringstream in(value);
      std::string parts[4], extra;
      for (std::string& p : parts) in >> p;
      in >> extra;
      hgeColorRGB c;
      if (!extra.empty() || !ParseFloat(parts[0], &c.r) ||
          !ParseFloat(parts[1], &c.g) || !ParseFloat(parts[2], &c.b) ||
          !ParseFloat(parts[3], &c.a)) {
        return false;
      }
      // The member is written only after all four channels have parsed.
      info->*f.color_member = c;
      return true;
    }
  }
  // Reached only when kind holds a value outside the enum.
  return false;
}

}  // namespace

// Writes one "name = value\n" line per table row. Ints use to_string, floats use Number, bools are
// written as true/false, and colours as four space-separated numbers. The result parses back
// through ParticleInfoFromText.
std::string ParticleInfoToText(const hgeParticleSystemInfo& info) {
  std::string out;
  for (const Field& f : kFields) {
    out += f.name;
    out += " = ";
    switch (f.kind) {
      case Kind::kInt:
        out += std::to_string(info.*f.int_member);
        break;
      case Kind::kFloat:
        out += Number(info.*f.float_member);
        break;
      case Kind::kBool:
        out += info.*f.bool_member ? "true" : "false";
        break;
      case Kind::kColor: {
        const hgeColorRGB& c = info.*f.color_member;
        out += Number(c.r) + " " + Number(c.g) + " " + Number(c.b) + " " +
               Number(c.a);
        break;
      }
    }
    out += "\n";
  }
  return out;
}

bool ParticleInfoFromText(const std::string& text, hgeParticleSystemInfo* info,
                          std::string* error) {
  // Parsing goes into a copy, so a failing line leaves *info untouched. Fields the text does not
  // name keep their incoming values. info must not be null.
  hgeParticleSystemInfo result = *info;
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string line;
  // number counts every physical line, blank and comment lines included, so error numbers match
  // the file.
  for (int number = 1; std::getline(in, line); ++number) {
    // '#' starts a comment anywhere on the line, so no value can contain '#'.
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    line = Trim(line);
    if (line.empty()) continue;
    // The message is stored only when error is non-null; the function returns false either way.
    auto fail = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    // Splits at the first '=': "a = b = c" gives name "a" and value "b = c", which then fails to
    // parse.
    size_t eq = line.find('=');
    if (eq == std::string::npos) return fail("expected name = value");
    std::string name = Trim(line.substr(0, eq));
    std::string value = Trim(line.substr(eq + 1));
    const Field* field = nullptr;
    for (const Field& f : kFields) {
      if (name == f.name) field = &f;
    }
    if (!field) return fail("unknown field \"" + name + "\"");
    // A second line for the same field fails even when it repeats the same value.
    if (!seen.insert(name).second) return fail("\"" + name + "\" repeated");
    if (!ParseValue(*field, value, &result)) {
      return fail("bad value for \"" + name + "\"");
    }
  }
  *info = result;
  return true;
}
