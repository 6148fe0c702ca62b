// The particle file and its text description: round trips, the demo's files
// being up to date, and how broken descriptions and files are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "particle_fixture.h"
#include "particles/particle_library.h"

namespace {

// Reads the whole file in binary mode, so line endings are not translated. A file that does not
// open yields an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

// The demo effects. Each has a source description in tools/particles/<name>.txt and a built file
// in assets/particles/<name>.ptc, and both tests below check every name.
const char* const kDemoEffects[] = {"sparks", "glow_trail", "dust_loop"};

// Uses every setting, several folders, emitters and sub-emitters, and
// numbers that print awkwardly.
const char kRichDescription[] = R"(ptc 1
image frames.png 4 2 7
image more/dot.png 1 1 1
folder one
emitter first_loop
  interval 250.5 1000
  sub a
    window 0 0.001
    offset -3.25 1e-05
    area 100 0
    type t1
      frames frames.png 2 5 animate
      blend add
      max 10000
      burst 7
      rate 33.333
      rate_curve 0 0 0.5 1 1 0.25
      life 1 60000
      speed -5 123456.789
      direction -45
      spread 360
      gravity 1e-40 -980
      size 0 0.5
      size_curve 0 1 1 3
      spin -720 720
      angle 0 359.9
      color 0 ffffff 0.1 00ff80 1 000000
      alpha 0 0 0.3 1 1 0
  sub b
    window 10 20
    type t2
      frames more/dot.png 0 1 random
folder two
emitter Second
  sub only
    type t
      frames more/dot.png 0 1 random
emitter third
  interval 0 600000
  sub only
    window 599999 600000
    type t
      frames frames.png 6 1 random
)";

// Text -> description -> text, and text -> file -> text, give the same
// canonical text; a file read back encodes to the same bytes.
void ExpectRoundTrip(const std::string& source) {
  // The source itself is never compared, so its indentation and number spellings may differ
  // freely. Only the canonical text from Format must be reproduced by the file path and by the
  // reparse.
  ParticleFileDesc desc;
  std::string error;
  ASSERT_TRUE(PtcText::Parse(source, &desc, &error)) << error;
  const std::string text = PtcText::Format(desc);
  // Encodes straight from the parsed description, so the later byte comparison shows whether a
  // decode followed by an encode loses anything.
  const std::string bytes = PtcFile::Encode(desc);

  ParticleFileDesc from_file;
  ASSERT_TRUE(PtcFile::Decode(bytes.data(), bytes.size(), &from_file, &error))
      << error;
  // A value that the binary encoding loses or rounds shows up here as a difference in the
  // formatted text.
  EXPECT_EQ(PtcText::Format(from_file), text);
  EXPECT_EQ(PtcFile::Encode(from_file), bytes);

  // Reparsing the canonical text checks that Format's output is itself accepted and formats back
  // to the same text.
  ParticleFileDesc from_text;
  ASSERT_TRUE(PtcText::Parse(text, &from_text, &error)) << error;
  EXPECT_EQ(PtcText::Format(from_text), text);
}

// Covers the rich description and then each demo source. SCOPED_TRACE adds the demo's name to any
// failure inside ExpectRoundTrip.
TEST(PtcFormat, DescriptionFileDescriptionRoundTrip) {
  ExpectRoundTrip(kRichDescription);
  for (const char* name : kDemoEffects) {
    SCOPED_TRACE(name);
    ExpectRoundTrip(ReadFile(std::string(SOURCE_DIR) + "/tools/particles/" +
                             name + ".txt"));
  }
}

TEST(PtcFormat, RichDescriptionKeepsEveryValue) {
  ParticleFileDesc desc;
  std::string error;
  ASSERT_TRUE(PtcText::Parse(kRichDescription, &desc, &error)) << error;
  ASSERT_EQ(desc.folders.size(), 2u);
  ASSERT_EQ(desc.images.size(), 2u);
  EXPECT_EQ(desc.images[0].frames, 7);
  // This is the first type of first_loop's sub-emitter a. 'blend add' is stored as intensive, and
  // 'frames frames.png 2 5 animate' as first frame 2, count 5 and animate.
  const ParticleTypeDesc& t = desc.folders[0].emitters[0].subs[0].types[0];
  EXPECT_TRUE(t.intensive);
  EXPECT_TRUE(t.animate);
  EXPECT_EQ(t.first_frame, 2);
  EXPECT_EQ(t.frame_count, 5);
  // EXPECT_FLOAT_EQ allows a few float ulps, so 123456.789 only has to survive as the nearest
  // float.
  EXPECT_FLOAT_EQ(t.speed_max, 123456.789f);
  EXPECT_EQ(t.color[1].rgb, 0x00FF80u);
  // Pictures are referred to by their index in declaration order. more/dot.png is the second image
  // line, so its index is 1.
  EXPECT_EQ(desc.folders[0].emitters[0].subs[1].types[0].image, 1);
  EXPECT_EQ(desc.folders[1].emitters[0].name, "Second");
}

// Builds each demo from its description and compares the result byte for byte with the checked-in
// .ptc. Any change to the encoder or to a description fails here until the asset is rebuilt.
TEST(PtcFormat, DemoFilesAreBuiltFromTheirDescriptions) {
  for (const char* name : kDemoEffects) {
    const std::string built = PtcBytes(ReadFile(
        std::string(SOURCE_DIR) + "/tools/particles/" + name + ".txt"));
    EXPECT_EQ(built, ReadFile(std::string(SOURCE_DIR) + "/assets/particles/" +
                              name + ".ptc"))
        << name << ".ptc is stale: run tools/make_ptc.sh";
  }
}

struct TextFault {
  const char* text;
  const char* error;
};

TEST(PtcFormat, BrokenDescriptionsNameTheLineAndTheFault) {
  const std::string head = "ptc 1\nimage dot.png 1 1 1\nfolder f\n";
  const std::string emitter = head + "emitter e\nsub s\ntype t\n";
  // Writes 33 key pairs after 'alpha', one more than the 32 allowed.
  const std::string many_keys = [] {
    std::string keys = "alpha";
    for (int i = 0; i < 33; ++i) keys += " 0 1";
    return keys;
  }();
  // Syntax errors name the line. Faults found after parsing (frames, curves, interval, sub-emitter
  // count) name the emitter, sub-emitter and type instead. 1e99 overflows a float and is refused
  // as a bad number, and max accepts at most 10000.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "no 'ptc 1' line"},
      {"ptc 2\n", "line 1: unsupported version '2'"},
      {"folder f\n", "line 1: the description must begin with 'ptc 1'"},
      {head + "emitter e\nsub s\ntype t\nfrobnicate 1\n",
       "line 7: unknown setting 'frobnicate'"},
      {"ptc 1\nemitter e\n", "line 2: 'emitter' outside a folder"},
      {head + "sub s\n", "line 4: 'sub' outside an emitter"},
      {emitter + "life 10 x\n", "line 7: bad number 'x'"},
      {emitter + "life 10\n", "line 7: 'life' takes 2 values"},
      {emitter + "life 1e99 1e99\n", "line 7: bad number '1e99'"},
      {emitter + "max 10001\n", "line 7: bad count '10001'"},
      {emitter + "max -1\n", "line 7: bad count '-1'"},
      {emitter + "frames other.png 0 1 random\n",
       "line 7: picture 'other.png' not declared by 'image'"},
      {emitter + "blend multiply\n", "line 7: blend is 'add' or 'alpha'"},
      {emitter + "color 0 fff\n", "line 7: bad colour 'fff'"},
      {emitter + many_keys + "\n", "line 7: 'alpha' takes up to 32 pairs"},
      {head + "emitter bad/name\n", "line 4: bad name 'bad/name'"},
      {"ptc 1\nimage ../secret.png 1 1 1\n",
       "line 2: bad picture path '../secret.png'"},
      {"ptc 1\nimage /etc/x.png 1 1 1\n", "line 2: bad picture path"},
      {emitter + "frames dot.png 0 2 random\n",
       "emitter 'e': sub-emitter 's': type 't': frames outside the picture"},
      {emitter + "alpha 1 0 0 1\n",
       "emitter 'e': sub-emitter 's': type 't': bad alpha curve"},
      {head + "emitter e\ninterval 5 5\nsub s\ntype t\n",
       "emitter 'e': interval out of range"},
      {head + "emitter e\n", "emitter 'e': sub-emitter count out of range"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    ParticleFileDesc desc;
    std::string error;
    EXPECT_FALSE(PtcText::Parse(text, &desc, &error));
    // Only a substring is required, so the message may carry more text around the expected fault.
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

// A valid file of one picture "dot.png" and folder "test". Offsets of its
// fields, from the layout in docs/particles.md.
constexpr size_t kVersionAt = 4;
constexpr size_t kPictureCountAt = 8;
// Each offset is a sum of field sizes. The check that 'test' starts three bytes past
// kFolderCountAt keeps these sums tied to the real layout.
constexpr size_t kFolderCountAt = 8 + 2 + (1 + 7) + 6;
constexpr size_t kEmitterCountAt = kFolderCountAt + 2 + (1 + 4);

// Built through the text reader, so the cases below start from a file that is known to be
// accepted.
std::string ValidFile() { return PtcBytes(OneEmitter("e")); }

// Writes value low byte first. bytes is taken by value, so the caller's valid file stays
// untouched.
std::string Patch16(std::string bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
  return bytes;
}

// A file whose description was changed behind the text reader's back.
template <typename Change>
std::string Tampered(Change change) {
  // Uses EXPECT rather than ASSERT because ASSERT only works in functions returning void. Encode
  // writes the changed values as given, so the file holds settings the text reader would refuse.
  ParticleFileDesc desc;
  std::string error;
  EXPECT_TRUE(PtcText::Parse(OneEmitter("e"), &desc, &error)) << error;
  change(desc.folders[0].emitters[0].subs[0].types[0], desc);
  return PtcFile::Encode(desc);
}

TEST(PtcFormat, BrokenFilesAreSkippedWithOneLogLine) {
  const std::string valid = ValidFile();
  // Anchors the offset constants: the folder name must begin three bytes past the folder count.
  ASSERT_EQ(valid.substr(kFolderCountAt + 3, 4), "test");
  // Truncation is caught both at the last byte and just inside the emitter count. A count of 1000
  // emitters that the remaining bytes cannot hold is reported as truncation, not as too many.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not a particle file"},
      {valid.substr(0, valid.size() - 1), "truncated"},
      {valid.substr(0, kEmitterCountAt + 1), "truncated"},
      {std::string(300, '\xA5'), "not a particle file"},
      {Patch16(valid, kVersionAt, 2), "unsupported version 2"},
      {Patch16(valid, kVersionAt + 2, 1), "unknown file flags"},
      {Patch16(valid, kPictureCountAt, 0xFFFF), "too many pictures (65535)"},
      {Patch16(valid, kFolderCountAt, 0xFFFF), "too many folders (65535)"},
      {Patch16(valid, kEmitterCountAt, 0xFFFF), "too many emitters (65535)"},
      {Patch16(valid, kEmitterCountAt, 1000), "truncated in emitters"},
      {valid + '\0', "unexpected bytes after the last emitter"},
      {Tampered([](ParticleTypeDesc& t, ParticleFileDesc&) {
         t.max_particles = 0xFFFFFFFF;
       }),
       "particle limit out of range"},
      {Tampered([](ParticleTypeDesc& t, ParticleFileDesc&) {
         t.size_curve.assign(255, ParticleKey{});
       }),
       "too many size keys (255)"},
      {Tampered([](ParticleTypeDesc& t, ParticleFileDesc&) {
         // NaN compares false against both bounds, so this checks that the life range test refuses
         // it instead of letting it through.
         t.life_max = std::numeric_limits<float>::quiet_NaN();
       }),
       "life out of range"},
      {Tampered([](ParticleTypeDesc& t, ParticleFileDesc&) { t.image = 9; }),
       "no such picture"},
      {Tampered([](ParticleTypeDesc&, ParticleFileDesc& d) {
         // A picture path that climbs out of the picture folder must be refused by the file reader
         // too, not only by the text reader.
         d.images[0].path = "../../etc/passwd";
       }),
       "bad picture path"},
  };
  for (const auto& [bytes, reason] : cases) {
    SCOPED_TRACE(reason);
    // Uses a fresh FakeHge per case, so the log holds only this case's line. The library reads the
    // file through it.
    FakeHge hge;
    hge.files["assets/particles/bad.ptc"] = bytes;
    ParticleLibrary library(&hge);
    // OpenFile returns 0 for a file it skips.
    EXPECT_EQ(library.OpenFile("assets/particles/bad.ptc"), 0);
    ASSERT_EQ(hge.log.size(), 1u);
    // The line must begin with the warning and the file's path, and then carry the reason.
    EXPECT_EQ(hge.log[0].find("WARNING: broken particle file "
                              "'assets/particles/bad.ptc': "),
              0u)
        << hge.log[0];
    EXPECT_NE(hge.log[0].find(reason), std::string::npos) << hge.log[0];
  }
}

TEST(PtcFormat, AFileThatDoesNotOpenIsSkippedSilently) {
  FakeHge hge;
  ParticleLibrary library(&hge);
  // A missing file also returns 0 but, unlike a broken one, writes nothing to the log.
  EXPECT_EQ(library.OpenFile("assets/particles/missing.ptc"), 0);
  EXPECT_TRUE(hge.log.empty());
}

// Every strict prefix must be refused. Every single-byte flip must either be refused or decode to
// a description that passes the same validation used for parsed text.
TEST(PtcFormat, EveryPrefixAndByteFlipOfAFileIsReadSafely) {
  const std::string valid = PtcBytes(kRichDescription);
  ParticleFileDesc desc;
  for (size_t n = 0; n < valid.size(); ++n)
    EXPECT_FALSE(PtcFile::Decode(valid.data(), n, &desc, nullptr)) << n;
  for (size_t i = 0; i < valid.size(); ++i) {
    // The masks flip the lowest bit, the highest bit and all eight bits of each byte in turn.
    for (uint8_t flip : {0x01, 0x80, 0xFF}) {
      std::string bytes = valid;
      bytes[i] = static_cast<char>(bytes[i] ^ flip);
      std::string error;
      if (PtcFile::Decode(bytes.data(), bytes.size(), &desc, &error)) {
        EXPECT_TRUE(ValidateParticleFile(desc, &error)) << error;
      }
    }
  }
}

}  // namespace
