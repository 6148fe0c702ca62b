// Rewrites the frame and picture sizes in the Theora identification header
// of an Ogg file, for test clips with picture offsets and for broken clips
// that claim absurd sizes. Every other byte is copied unchanged; the
// patched page gets a fresh checksum.
//   theora_header IN OUT [--frame W H] [--picture W H X Y]
// W and H of --frame are rounded up to whole 16-pixel macroblocks; X and Y
// of --picture count from the top-left corner.
#include <ogg/ogg.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void PutBigEndian(unsigned char* at, unsigned long value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    at[i] = static_cast<unsigned char>(value & 0xFF);
    value >>= 8;
  }
}

unsigned long GetBigEndian(const unsigned char* at, int bytes) {
  unsigned long value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | at[i];
  return value;
}

int Usage() {
  std::cerr << "usage: theora_header IN OUT [--frame W H] "
               "[--picture W H X Y]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  long frame[2] = {-1, -1};
  long picture[4] = {-1, -1, -1, -1};
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--frame" && i + 2 < argc) {
      for (long& v : frame) v = std::atol(argv[++i]);
    } else if (option == "--picture" && i + 4 < argc) {
      for (long& v : picture) v = std::atol(argv[++i]);
    } else {
      return Usage();
    }
  }

  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

  std::ofstream out(argv[2], std::ios::binary);
  bool patched = false;
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) > 0) {
    unsigned char* id = page.body;
    if (!patched && ogg_page_bos(&page) && page.body_len >= 42 &&
        std::memcmp(id, "\x80theora", 7) == 0) {
      // Byte offsets of the identification header: macroblock counts at
      // 10 and 12, picture size at 14 and 17, offsets at 20 and 21 (the
      // vertical one from the bottom of the frame).
      if (frame[0] >= 0) {
        PutBigEndian(id + 10, static_cast<unsigned long>(frame[0] + 15) / 16,
                     2);
        PutBigEndian(id + 12, static_cast<unsigned long>(frame[1] + 15) / 16,
                     2);
      }
      if (picture[0] >= 0) {
        const long frame_height =
            static_cast<long>(GetBigEndian(id + 12, 2)) * 16;
        const long from_bottom = frame_height - picture[1] - picture[3];
        if (from_bottom < 0 || from_bottom > 255 || picture[2] > 255) {
          std::cerr << "picture offsets out of range\n";
          return 1;
        }
        PutBigEndian(id + 14, static_cast<unsigned long>(picture[0]), 3);
        PutBigEndian(id + 17, static_cast<unsigned long>(picture[1]), 3);
        id[20] = static_cast<unsigned char>(picture[2]);
        id[21] = static_cast<unsigned char>(from_bottom);
      }
      ogg_page_checksum_set(&page);
      patched = true;
    }
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
  ogg_sync_clear(&sync);
  if (!patched) {
    std::cerr << "no Theora stream in " << argv[1] << "\n";
    return 1;
  }
  return out ? 0 : 1;
}
