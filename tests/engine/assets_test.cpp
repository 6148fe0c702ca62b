/*
 * Checks the particle description's text form and the shipped asset files. A description turns
 * into text and back into the same 128-byte record. A parse error reports its line and leaves the
 * target description unchanged. Each shipped .psi record must equal what its .txt source builds.
 * The shipped fonts must cover Latin and Cyrillic letters. ReadFile returns a whole file as bytes,
 * and the shipped-asset tests read from SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/hge_font.h"
#include "engine/particle_description_text.h"
#include "support/fake_hge.h"

namespace {

std::string ReadFile(const std::string& path) {
  // If the file cannot be opened, the stream fails and the two iterators compare equal at once, so
  // the result is an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ParticleText, EveryFieldRoundTripsThroughTheRecord) {
  hgeParticleSystemInfo info;
  // The values include a negative emission, a tiny negative float and a repeating fraction, so the
  // round trip fails if the text drops any float bits.
  info.emission = -3;
  info.lifetime = 0.1f;
  info.relative = true;
  info.spread = 6.2831855f;
  info.tangential_accel_min = -1e-7f;
  info.color_end = {0.1f, 0.2f, 0.3f, 0.4f};
  info.alpha_var = 1.0f / 3.0f;
  std::string text = ParticleInfoToText(info);
  EXPECT_NE(text.find("spread = 6.2831855\n"), std::string::npos) << text;
  // The text spells the field colour_end, while the struct member is color_end.
  EXPECT_NE(text.find("colour_end = 0.1 0.2 0.3 0.4\n"), std::string::npos);

  hgeParticleSystemInfo back;
  std::string error;
  ASSERT_TRUE(ParticleInfoFromText(text, &back, &error)) << error;
  // Comparing whole records checks every field at once, including the ones this test leaves at
  // their defaults.
  uint8_t a[128], b[128];
  info.ToRecord(a);
  back.ToRecord(b);
  EXPECT_EQ(std::memcmp(a, b, 128), 0);
}

TEST(ParticleText, ErrorsNameTheLineAndChangeNothing) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"emission = 5\nspeed = 3\n", "line 2: unknown field \"speed\""},
      {"# c\n\nemission = 5.5\n", "line 3: bad value for \"emission\""},
      {"relative = maybe", "line 1: bad value for \"relative\""},
      {"colour_start = 1 1 1", "line 1: bad value for \"colour_start\""},
      {"colour_end = 1 1 1 1 1", "line 1: bad value for \"colour_end\""},
      {"spread = 1\nspread = 2", "line 2: \"spread\" repeated"},
      {"lifetime 3", "line 1: expected name = value"},
  };
  for (const auto& c : cases) {
    hgeParticleSystemInfo info;
    info.emission = 42;
    std::string error;
    EXPECT_FALSE(ParticleInfoFromText(c.text, &info, &error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(info.emission, 42);
  }
  // Fields the text leaves out keep their earlier values. A trailing # comment and a CRLF line
  // ending are accepted.
  hgeParticleSystemInfo partial;
  partial.speed_max = 7.0f;
  std::string error;
  ASSERT_TRUE(
      ParticleInfoFromText("emission = 9  # per second\r\n", &partial, &error));
  EXPECT_EQ(partial.emission, 9);
  EXPECT_FLOAT_EQ(partial.speed_max, 7.0f);
}

TEST(ShippedAssets, ParticleRecordsMatchTheirTextSources) {
  for (const char* name : {"sparks", "glow"}) {
    const std::string base = std::string(SOURCE_DIR) + "/assets/particles/";
    hgeParticleSystemInfo info;
    std::string error;
    ASSERT_TRUE(
        ParticleInfoFromText(ReadFile(base + name + ".txt"), &info, &error))
        << name << ": " << error;
    uint8_t record[128];
    info.ToRecord(record);
    std::string shipped = ReadFile(base + name + ".psi");
    ASSERT_EQ(shipped.size(), 128u) << name;
    EXPECT_EQ(std::memcmp(record, shipped.data(), 128), 0)
        << name << ".psi is stale: run tools/make_particles.sh";
  }
}

// Each font must load without a log line and map every listed code point to a sprite. "Привет"
// must measure wider than "Прив", so multibyte UTF-8 input is decoded per letter.
TEST(ShippedAssets, FontsCoverLatinAndCyrillic) {
  FakeHge hge;
  const std::string dir = std::string(SOURCE_DIR) + "/assets/system/font/";
  for (const char* name : {"font", "font_normal", "font_title"}) {
    // The page image is registered before the font is built, because the constructor loads the
    // page texture.
    hge.AddImage(dir + name + ".png", 512, 512);
    hgeFont font((dir + name + ".fnt").c_str());
    EXPECT_TRUE(hge.log.empty()) << name;
    for (uint32_t code : {U'A', U'?', U'é', U'ÿ', U'Ł', U'ž', U'Ж', U'я'}) {
      EXPECT_NE(font.GetSprite(code), nullptr) << name << " " << code;
    }
    EXPECT_GT(font.GetHeight(), 10.0f);
    EXPECT_GT(font.MeasureText("Привет"), font.MeasureText("Прив"));
  }
}

}  // namespace
