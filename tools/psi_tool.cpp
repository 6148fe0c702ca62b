// Particle description tool: converts between the readable text form of a
// particle description and the 128-byte record the game loads, and draws a
// soft round particle texture.
//
//   psi_tool to-binary IN.txt OUT.psi
//   psi_tool to-text IN.psi [OUT.txt]      (standard output without OUT)
//   psi_tool texture OUT.png SIZE          (white dot, alpha falls off)
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/particle_description_text.h"

namespace {

// Returns 2, the exit status for bad usage, so main and Texture can hand its result straight back
// as the process status.
int Usage() {
  std::fprintf(stderr,
               "usage: psi_tool to-binary IN.txt OUT.psi\n"
               "       psi_tool to-text IN.psi [OUT.txt]\n"
               "       psi_tool texture OUT.png SIZE\n");
  return 2;
}

// Reads the whole file in binary mode, so the bytes arrive unchanged; it returns false only when
// the file cannot be opened.
bool ReadFile(const std::string& path, std::string* data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data->assign(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
  return true;
}

// Exits with 1 on any failure; ParticleInfoFromText fills the error text that is printed next to
// the input name.
int ToBinary(const std::string& in_path, const std::string& out_path) {
  std::string text, error;
  if (!ReadFile(in_path, &text)) {
    std::fprintf(stderr, "psi_tool: can't read %s\n", in_path.c_str());
    return 1;
  }
  hgeParticleSystemInfo info;
  if (!ParticleInfoFromText(text, &info, &error)) {
    std::fprintf(stderr, "psi_tool: %s: %s\n", in_path.c_str(), error.c_str());
    return 1;
  }
  // The buffer is exactly kRecordSize bytes and all of it is written, so the output file always
  // has the record's fixed size.
  uint8_t record[hgeParticleSystemInfo::kRecordSize];
  info.ToRecord(record);
  std::ofstream out(out_path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(record), sizeof record);
  // Checking the stream after the write catches both a file that could not be opened and a write
  // that failed.
  if (!out) {
    std::fprintf(stderr, "psi_tool: can't write %s\n", out_path.c_str());
    return 1;
  }
  return 0;
}

int ToText(const std::string& in_path, const char* out_path) {
  std::string data;
  hgeParticleSystemInfo info;
  if (!ReadFile(in_path, &data)) {
    std::fprintf(stderr, "psi_tool: can't read %s\n", in_path.c_str());
    return 1;
  }
  // FromRecord gets the data size, and any rejection is reported as a wrong byte count against
  // kRecordSize.
  if (!info.FromRecord(data.data(), data.size())) {
    std::fprintf(stderr, "psi_tool: %s holds %zu bytes, not %zu\n",
                 in_path.c_str(), data.size(),
                 hgeParticleSystemInfo::kRecordSize);
    return 1;
  }
  std::string text = ParticleInfoToText(info);
  // A null out_path, passed by main when no OUT is given, sends the text to standard output with
  // status 0.
  if (!out_path) {
    std::cout << text;
    return 0;
  }
  std::ofstream out(out_path, std::ios::binary);
  out << text;
  // A failed open or write gives status 1 without a message.
  return out ? 0 : 1;
}

int Texture(const std::string& out_path, int size) {
  // Sizes outside 2 to 1024 are bad usage, including the 0 that atoi yields for a non-number.
  if (size < 2 || size > 1024) return Usage();
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  // The centre sits between pixel centres, so the dot is symmetric; d is the distance divided by
  // half the size.
  const float centre = (size - 1) * 0.5f, radius = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x - centre, y - centre) / radius;
      // Alpha is (1 - d) squared and is clamped to 0 at d >= 1, so corners are transparent: for
      // SIZE 4, pixel (1,1) has d 0.354 and alpha about 0.418, stored as 107, while (0,0) has d
      // 1.06 and alpha 0.
      float a = d >= 1.0f ? 0.0f : (1.0f - d) * (1.0f - d);
      uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
  if (!stbi_write_png(out_path.c_str(), size, size, 4, pixels.data(),
                      size * 4)) {
    std::fprintf(stderr, "psi_tool: can't write %s\n", out_path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// Each command checks its exact argument count, and anything else prints the usage.
int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string command = argv[1];
  if (command == "to-binary" && argc == 4) return ToBinary(argv[2], argv[3]);
  if (command == "to-text" && (argc == 3 || argc == 4)) {
    return ToText(argv[2], argc == 4 ? argv[3] : nullptr);
  }
  if (command == "texture" && argc == 4) {
    return Texture(argv[2], std::atoi(argv[3]));
  }
  return Usage();
}
