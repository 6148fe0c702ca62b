// Font maker: renders the characters of a TrueType font into one PNG page
// and writes the "[HGEFONT]" description that the bitmap font reads.
//
//   fontmaker --font FILE.ttf --size PX --out DIR/NAME.fnt
//             [--charset latin1,latin-ext-a,cyrillic,punct]
//             [--outline PX] [--shadow DX,DY] [--page-width PX]
//
// Writes DIR/NAME.fnt and DIR/NAME.png. Glyphs are white with coverage as
// alpha (the font colour tints them); the outline and shadow are black.
// Every character cell is as tall as the line, so a character drawn at y
// sits on the common base line.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Range {
  const char* name;
  uint32_t first, last;
};

// Character sets by name; "ascii" is always included.
const Range kRanges[] = {
    {"ascii", 0x20, 0x7E},         {"latin1", 0xA0, 0xFF},
    {"latin-ext-a", 0x100, 0x17F}, {"cyrillic", 0x400, 0x45F},
    {"punct", 0x2010, 0x2026},     {"currency", 0x20AC, 0x20AC},
    {"numero", 0x2116, 0x2116},
};

// Defaults stay in place for any flag that is not given; ParseArgs then checks the final values
// against fixed limits.
struct Options {
  std::string font_path;
  int size = 16;
  std::string out;
  std::vector<std::string> charsets = {"latin1", "latin-ext-a", "cyrillic",
                                       "punct",  "currency",    "numero"};
  int outline = 0;
  int shadow_x = 0, shadow_y = 0;
  int page_width = 512;
};

// The numbers reach the description through CharLine; pre + width + post always equals the rounded
// advance, because post is computed from the other two.
struct Glyph {
  uint32_t code;
  int width = 0, height = 0;  // cell size in the page
  int pre = 0, post = 0;
  int x = 0, y = 0;  // cell position in the page
  // Coverage of the glyph itself within the cell (0..255), cell-sized.
  std::vector<uint8_t> coverage;
};

void Usage() {
  std::fprintf(stderr,
               "usage: fontmaker --font FILE.ttf --size PX --out NAME.fnt\n"
               "       [--charset latin1,latin-ext-a,cyrillic,punct,...]\n"
               "       [--outline PX] [--shadow DX,DY] [--page-width PX]\n");
}

// Empty parts are kept: "a,,b" gives three parts, "a," gives "a" and "", and "" gives a single
// empty string, because the loop runs while begin is at most the length.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t begin = 0;
  while (begin <= s.size()) {
    size_t end = s.find(sep, begin);
    if (end == std::string::npos) end = s.size();
    parts.push_back(s.substr(begin, end - begin));
    begin = end + 1;
  }
  return parts;
}

// Every flag takes a value, so a flag given as the last argument fails, and so does any unknown
// flag. atoi turns non-numbers into 0, which the size check then rejects.
bool ParseArgs(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (arg == "--font") {
      o->font_path = value;
    } else if (arg == "--size") {
      o->size = std::atoi(value.c_str());
    } else if (arg == "--out") {
      o->out = value;
    } else if (arg == "--charset") {
      o->charsets = Split(value, ',');
    } else if (arg == "--outline") {
      o->outline = std::atoi(value.c_str());
    } else if (arg == "--shadow") {
      auto parts = Split(value, ',');
      if (parts.size() != 2) return false;
      o->shadow_x = std::atoi(parts[0].c_str());
      o->shadow_y = std::atoi(parts[1].c_str());
    } else if (arg == "--page-width") {
      o->page_width = std::atoi(value.c_str());
    } else {
      return false;
    }
  }
  // Accepted ranges: size 1..256, outline 0..16, each shadow offset within ±16, page width
  // 64..4096.
  return !o->font_path.empty() && !o->out.empty() && o->size > 0 &&
         o->size <= 256 && o->outline >= 0 && o->outline <= 16 &&
         std::abs(o->shadow_x) <= 16 && std::abs(o->shadow_y) <= 16 &&
         o->page_width >= 64 && o->page_width <= 4096;
}

// ascii is always added first, and naming it again is skipped. Unknown names only print a warning.
// Sorting and std::unique drop code points that two named sets share.
std::vector<uint32_t> Codes(const Options& o) {
  std::vector<uint32_t> codes;
  auto add = [&](const char* name) {
    for (const Range& r : kRanges) {
      if (std::strcmp(r.name, name) == 0) {
        for (uint32_t c = r.first; c <= r.last; ++c) codes.push_back(c);
        return true;
      }
    }
    return false;
  };
  add("ascii");
  for (const std::string& name : o.charsets) {
    if (name != "ascii" && !add(name.c_str())) {
      std::fprintf(stderr, "fontmaker: unknown character set %s\n",
                   name.c_str());
    }
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

// Writes the description line of one character: quoted for letters and
// digits (readable), hexadecimal otherwise.
std::string CharLine(const Glyph& g) {
  char code[16];
  // The 0x80 bound keeps isalnum to ASCII codes: 'A' (0x41) is written as "A" in quotes, while
  // 0xE9 is written as 00E9.
  bool plain = g.code < 0x80 && std::isalnum(static_cast<int>(g.code));
  if (plain) {
    std::snprintf(code, sizeof code, "\"%c\"", static_cast<char>(g.code));
  } else {
    std::snprintf(code, sizeof code, "%04X", g.code);
  }
  char line[128];
  std::snprintf(line, sizeof line, "Char=%s,%d,%d,%d,%d,%d,%d\n", code, g.x,
                g.y, g.width, g.height, g.pre, g.post);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, &o)) {
    Usage();
    return 2;
  }

  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) ||
      FT_New_Face(library, o.font_path.c_str(), 0, &face)) {
    std::fprintf(stderr, "fontmaker: can't open %s\n", o.font_path.c_str());
    return 1;
  }
  // FreeType metrics are 26.6 fixed point. The ascender is rounded up; the negative descender is
  // shifted, which floors it. With ascender 15 and descender -4, the line is 19 pixels.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(o.size));
  const int ascender =
      static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  const int descender = static_cast<int>(face->size->metrics.descender >> 6);
  const int line_height = ascender - descender;

  // The outline pads all four sides, while a shadow pads only the side it falls toward. Outline 1
  // with shadow 2,-1 gives left 1, right 3, top 2, bottom 1.
  const int pad_left = o.outline + std::max(0, -o.shadow_x);
  const int pad_right = o.outline + std::max(0, o.shadow_x);
  const int pad_top = o.outline + std::max(0, -o.shadow_y);
  const int pad_bottom = o.outline + std::max(0, o.shadow_y);

  std::vector<Glyph> glyphs;
  for (uint32_t code : Codes(o)) {
    // Characters the face has no glyph for, or that fail to load and render, are left out of the
    // page and the description.
    if (FT_Get_Char_Index(face, code) == 0) continue;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Glyph g;
    g.code = code;
    const int bw = static_cast<int>(bm.width), bh = static_cast<int>(bm.rows);
    // The advance is rounded to the nearest pixel: 26.6 value + 32, then >> 6.
    const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // A glyph with an empty bitmap, such as a space, gets a zero-width cell and pre 0, so its
    // whole advance ends up in post.
    g.width = bw > 0 ? bw + pad_left + pad_right : 0;
    g.height = line_height + pad_top + pad_bottom;
    g.pre = bw > 0 ? slot->bitmap_left - pad_left : 0;
    g.post = advance - g.pre - g.width;
    g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
    // The base line lies pad_top + ascender rows down the cell, and the bitmap's top sits
    // bitmap_top rows above it. Rows falling outside the cell are dropped.
    const int top = pad_top + ascender - slot->bitmap_top;
    for (int row = 0; row < bh; ++row) {
      int y = top + row;
      if (y < 0 || y >= g.height) continue;
      for (int col = 0; col < bw; ++col) {
        // Source rows are stepped by bm.pitch, not by bitmap width.
        g.coverage[static_cast<size_t>(y) * g.width + pad_left + col] =
            bm.buffer[row * bm.pitch + col];
      }
    }
    glyphs.push_back(std::move(g));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (glyphs.empty()) {
    std::fprintf(stderr, "fontmaker: no characters rendered\n");
    return 1;
  }

  // Shelf packing, one pixel of space between cells against bleeding.
  const int gap = 1;
  // Cells are placed left to right. When the next one would cross page_width, packing moves down
  // by the tallest cell on the current shelf plus the gap. All cells share one height, so every
  // shelf is that tall.
  int x = gap, y = gap, shelf = 0;
  for (Glyph& g : glyphs) {
    if (x + g.width + gap > o.page_width) {
      x = gap;
      y += shelf + gap;
      shelf = 0;
    }
    g.x = x;
    g.y = y;
    x += g.width + gap;
    shelf = std::max(shelf, g.height);
  }
  const int page_w = o.page_width;
  // Only as high as the glyphs need: the page is resident whole, and
  // nothing asks for power-of-two sides.
  const int page_h = y + shelf + gap;

  // Straight-alpha RGBA: shadow and outline black under the white glyph.
  std::vector<uint8_t> page(static_cast<size_t>(page_w) * page_h * 4, 0);
  for (const Glyph& g : glyphs) {
    // Reads outside the cell count as zero, so shifted shadow and outline samples near the edges
    // read no other glyph.
    auto cov = [&](int cx, int cy) -> float {
      if (cx < 0 || cy < 0 || cx >= g.width || cy >= g.height) return 0.0f;
      return g.coverage[static_cast<size_t>(cy) * g.width + cx] / 255.0f;
    };
    for (int cy = 0; cy < g.height; ++cy) {
      for (int cx = 0; cx < g.width; ++cx) {
        float under = 0.0f;  // black coverage
        if (o.shadow_x || o.shadow_y) {
          // The shadow is the glyph's own coverage, offset by the shadow vector and dimmed to 70%.
          under = cov(cx - o.shadow_x, cy - o.shadow_y) * 0.7f;
        }
        if (o.outline > 0) {
          const int r = o.outline;
          // The outline takes the strongest coverage within a disc of radius outline + 0.5 around
          // the pixel.
          for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
              float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
              if (dist > r + 0.5f) continue;
              under = std::max(under, cov(cx + dx, cy + dy));
            }
          }
        }
        float a_glyph = cov(cx, cy);
        // White glyph is composed over black: alpha = a + u(1 − a), colour = a / alpha. With a =
        // 0.5 and u = 1, alpha is 1 and the grey level is 128.
        float alpha = a_glyph + under * (1.0f - a_glyph);
        float white = alpha > 0.0f ? a_glyph / alpha : 0.0f;
        uint8_t* px =
            &page[(static_cast<size_t>(g.y + cy) * page_w + g.x + cx) * 4];
        uint8_t level = static_cast<uint8_t>(std::lround(white * 255.0f));
        px[0] = px[1] = px[2] = level;
        px[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
      }
    }
  }

  std::string base = o.out;
  // A trailing ".fnt" is removed, so "dir/x.fnt" becomes "dir/x". A name of exactly ".fnt" is kept
  // as it is.
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".fnt") == 0) {
    base.resize(base.size() - 4);
  }
  const std::string png_path = base + ".png";
  // The Bitmap= line records only the part after the last '/' or '\'.
  const size_t slash = png_path.find_last_of("/\\");
  const std::string png_name =
      slash == std::string::npos ? png_path : png_path.substr(slash + 1);
  if (!stbi_write_png(png_path.c_str(), page_w, page_h, 4, page.data(),
                      page_w * 4)) {
    std::fprintf(stderr, "fontmaker: can't write %s\n", png_path.c_str());
    return 1;
  }
  std::ofstream fnt(base + ".fnt", std::ios::binary);
  fnt << "[HGEFONT]\n\nBitmap=" << png_name << "\n\n";
  for (const Glyph& g : glyphs) fnt << CharLine(g);
  // Stream state is checked once, after all writes, so a failure to open the file is caught here
  // as well.
  if (!fnt) {
    std::fprintf(stderr, "fontmaker: can't write %s.fnt\n", base.c_str());
    return 1;
  }
  // The reported line height includes the padding, and so equals every cell's height.
  std::printf("%s.fnt: %zu characters, line height %d, page %dx%d\n",
              base.c_str(), glyphs.size(), line_height + pad_top + pad_bottom,
              page_w, page_h);
  return 0;
}
