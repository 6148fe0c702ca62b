/*
 * Loads a bitmap font from a text description and draws UTF-8 text with it. Load splits the file
 * into lines and requires a "[HGEFONT]" header. The first Bitmap line loads the texture, from a
 * path relative to the font file's folder. Each Char line becomes a Glyph in 256-entry pages
 * indexed by code point. Text is decoded into code points; PrintCodes lays out and draws lines,
 * and PrintBox first word-wraps by turning blanks into line feeds. Codes without a glyph draw as
 * "?" if the font has one. Depth and blend are pushed to every sprite when they are set, and
 * colour is applied when a glyph is drawn.
 */
#include "engine/hge_font.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/globals.h"
#include "engine/resource_file.h"
#include "platform/utf8.h"

namespace {

// vsnprintf truncates longer output to fit the buffer.
constexpr size_t kFormatBufferSize = 4096;  // 4095 characters and the end
// Codes above this have no page in the 256 × 256 table and are rejected.
constexpr uint32_t kMaxCode = 0xFFFF;

bool StartsWith(const std::string& line, const char* prefix) {
  return line.compare(0, std::strlen(prefix), prefix) == 0;
}

size_t SkipBlanks(const std::string& s, size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads ", <integer>" at i; false when it is not there.
bool ReadCommaInt(const std::string& s, size_t* i, int* value) {
  // For example, ", 12" stores 12 and moves i past the digits. Returning false leaves *i
  // unchanged.
  size_t p = SkipBlanks(s, *i);
  if (p >= s.size() || s[p] != ',') return false;
  p = SkipBlanks(s, p + 1);
  const char* begin = s.c_str() + p;
  char* end = nullptr;
  long v = std::strtol(begin, &end, 10);
  if (end == begin) return false;
  *value = static_cast<int>(v);
  *i = p + static_cast<size_t>(end - begin);
  return true;
}

// Truncates toward zero. Used to keep centring offsets and line advances on whole pixels.
float Trunc(float v) { return std::trunc(v); }

// Drawing never refuses a text: a missing one is empty and bytes that are
// not UTF-8 read as "?".
std::u32string CodesOf(const char* text) {
  std::u32string codes;
  if (text) platform::Utf8Decode(text, platform::Utf8Mode::kLenient, &codes);
  return codes;
}

// printf into the 4095-character buffer that formatted printing allows.
std::string Format(const char* format, va_list args) {
  char buffer[kFormatBufferSize];
  // A null format prints an empty string. vsnprintf always terminates inside the buffer, so buffer
  // is a valid string.
  std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
  return buffer;
}

}  // namespace

hgeFont::hgeFont(const char* filename, bool mipmap) {
  Load(filename ? filename : "", mipmap);
}

hgeFont::~hgeFont() {
  // The glyph sprites are destroyed before the texture they draw from is freed.
  for (auto& page : pages_) page.reset();
  if (texture_ && g_hge) g_hge->Texture_Free(texture_);
}

void hgeFont::Load(const char* filename, bool mipmap) {
  // Without the engine, nothing is loaded and the font has no characters.
  if (!g_hge) return;
  std::string text;
  if (!ReadResourceFile(filename, &text)) {
    g_hge->System_Log("Font %s can't be loaded.", filename);
    return;
  }

  std::vector<std::string> lines;
  // Using <= keeps a last line after a final line feed. For example, "a\nb\n" yields "a", "b" and
  // "". Stripping '\r' accepts CRLF files.
  for (size_t begin = 0; begin <= text.size();) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    begin = end + 1;
  }
  // The first line must be exactly "[HGEFONT]"; trailing blanks make it fail.
  if (lines.empty() || lines[0] != "[HGEFONT]") {
    g_hge->System_Log("Font %s has incorrect format.", filename);
    return;
  }

  std::string path(filename);
  // The folder keeps its trailing separator, so the bitmap name is joined directly. A bare file
  // name gives an empty folder.
  size_t slash = path.find_last_of("\\/");
  std::string folder =
      slash == std::string::npos ? std::string() : path.substr(0, slash + 1);

  for (size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (StartsWith(line, "Bitmap")) {
      // Once a texture is loaded, later Bitmap lines are skipped.
      if (texture_) continue;  // one page per font
      size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      size_t begin = SkipBlanks(line, eq + 1);
      // Trims trailing blanks. For example, "Bitmap = font.png  " gives "font.png".
      size_t end = line.find_last_not_of(" \t");
      std::string name = end == std::string::npos || end < begin
                             ? std::string()
                             : line.substr(begin, end - begin + 1);
      std::string texture_path = folder + name;
      texture_ = g_hge->Texture_Load(texture_path.c_str(), 0, mipmap);
      if (!texture_) {
        g_hge->System_Log("Font %s: can't load texture %s.", filename,
                          texture_path.c_str());
        // Parsing stops here; glyphs from earlier Char lines are kept.
        return;
      }
    } else if (StartsWith(line, "Char")) {
      // Each glyph sprite uses texture_ as it stands when its line is read.
      ParseCharLine(line);
    }
  }
}

void hgeFont::ParseCharLine(const std::string& line) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return;
  size_t i = SkipBlanks(line, eq + 1);
  if (i >= line.size()) return;

  uint32_t code = 0;
  // A character is given either quoted, as in "A", or as a hex code, as in 41.
  if (line[i] == '"') {
    char32_t c;
    // Decodes one UTF-8 code point after the opening quote; a closing quote must follow it.
    size_t used =
        platform::Utf8DecodeOne(line.c_str() + i + 1, line.size() - i - 1, &c,
                                platform::Utf8Mode::kLenient);
    if (used == 0) return;
    i += 1 + used;
    if (i >= line.size() || line[i] != '"') return;
    ++i;
    code = c;
  } else {
    size_t digits = 0;
    for (; i < line.size() && HexDigit(line[i]) >= 0; ++i, ++digits) {
      // Shifting stops once code passes 0xFFFFFF, so it cannot wrap. The value stays above
      // kMaxCode and is rejected below.
      if (code <= 0xFFFFFF) code = code << 4 | HexDigit(line[i]);
    }
    if (digits == 0) return;
  }
  if (code > kMaxCode) return;

  // Six values: the glyph rectangle on the texture (x, y, w, h), then the pre and post spacing. If
  // any value is missing, the whole line is ignored.
  int v[6];
  for (int& value : v) {
    if (!ReadCommaInt(line, &i, &value)) return;
  }

  // The high byte picks the page and the low byte the slot. For example, 0x0416 goes to page 4,
  // slot 0x16.
  auto& page = pages_[code >> 8];
  if (!page) page = std::make_unique<std::array<Glyph, 256>>();
  Glyph& glyph = (*page)[code & 0xFF];
  // Redefining a code replaces its sprite, and the code is appended to codes_ again.
  glyph.sprite = std::make_unique<hgeSprite>(
      texture_, static_cast<float>(v[0]), static_cast<float>(v[1]),
      static_cast<float>(v[2]), static_cast<float>(v[3]));
  glyph.sprite->SetVertexColor(color_);
  glyph.sprite->SetVertexDepth(z_);
  glyph.sprite->SetBlend(blend_);
  glyph.pre = static_cast<float>(v[4]);
  glyph.post = static_cast<float>(v[5]);
  // height_ ends up as the greatest h of all glyphs.
  if (static_cast<float>(v[3]) > height_) height_ = static_cast<float>(v[3]);
  codes_.push_back(code);
}

hgeSprite* hgeFont::GetSprite(uint32_t code) const {
  // Returns null for a code out of range, with no page, or with an empty slot.
  if (code > kMaxCode || !pages_[code >> 8]) return nullptr;
  return (*pages_[code >> 8])[code & 0xFF].sprite.get();
}

float hgeFont::GetPreWidth(uint32_t code) const {
  if (!GetSprite(code)) return 0.0f;
  return (*pages_[code >> 8])[code & 0xFF].pre;
}

float hgeFont::GetPostWidth(uint32_t code) const {
  if (!GetSprite(code)) return 0.0f;
  return (*pages_[code >> 8])[code & 0xFF].post;
}

const hgeFont::Glyph* hgeFont::GlyphFor(uint32_t code) const {
  if (code <= kMaxCode && pages_[code >> 8]) {
    const Glyph& glyph = (*pages_[code >> 8])[code & 0xFF];
    if (glyph.sprite) return &glyph;
  }
  // "?" lives on page 0, so its page is checked before its slot.
  const auto& question = pages_['?' >> 8];
  if (question && (*question)['?'].sprite) return &(*question)['?'];
  return nullptr;
}

// Unscaled width of the line starting at begin.
float hgeFont::LineWidth(const std::u32string& text, size_t begin) const {
  float width = 0.0f;
  // Stops at a line feed. Each glyph adds its sprite width, pre, post and tracking; codes with no
  // glyph add nothing.
  for (size_t i = begin; i < text.size() && text[i] != U'\n'; ++i) {
    if (const Glyph* g = GlyphFor(text[i])) {
      width += g->sprite->GetWidth() + g->pre + g->post + tracking_;
    }
  }
  return width;
}

void hgeFont::PrintCodes(float x, float y, int align,
                         const std::u32string& text, size_t count) {
  // Horizontal measures use scale × proportion, and vertical ones use scale alone.
  const float hscale = scale_ * proportion_;
  auto line_start = [&](size_t begin) {
    switch (align & HGETEXT_HORZMASK) {
      case HGETEXT_RIGHT:
        return x - LineWidth(text, begin) * hscale;
      case HGETEXT_CENTER:
        return x - Trunc(LineWidth(text, begin) * hscale / 2);
      default:
        return x;
    }
  };
  float cx = line_start(0);
  // Prevents reading past the end when count exceeds the text.
  if (count > text.size()) count = text.size();
  for (size_t i = 0; i < count; ++i) {
    if (text[i] == U'\n') {
      // For example, height 20, scale 1.5 and spacing 1 move each line down 30.
      y += Trunc(height_ * scale_ * spacing_);
      cx = line_start(i + 1);
      continue;
    }
    const Glyph* g = GlyphFor(text[i]);
    if (!g) continue;
    cx += g->pre * hscale;
    // Sets the colour only when it differs, since each glyph takes the font's colour lazily.
    if (g->sprite->GetVertexColor() != color_)
      g->sprite->SetVertexColor(color_);
    g->sprite->DrawTransformed(cx, y, rotation_, hscale, scale_);
    cx += (g->sprite->GetWidth() + g->post + tracking_) * hscale;
  }
}

void hgeFont::Print(float x, float y, int align, const char* text) {
  std::u32string codes = CodesOf(text);
  PrintCodes(x, y, align, codes, codes.size());
}

void hgeFont::PrintCount(float x, float y, int align, int count,
                         const char* text) {
  // A count of zero or less prints nothing.
  if (count <= 0) return;
  PrintCodes(x, y, align, CodesOf(text), static_cast<size_t>(count));
}

void hgeFont::PrintFormatted(float x, float y, int align, const char* format,
                             ...) {
  va_list args;
  va_start(args, format);
  std::string text = Format(format, args);
  va_end(args);
  Print(x, y, align, text.c_str());
}

void hgeFont::PrintInBox(float x, float y, float w, float h, int align,
                         const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = Format(format, args);
  va_end(args);
  // npos means the whole formatted text.
  PrintBox(x, y, w, h, align, std::string::npos, text.c_str());
}

void hgeFont::PrintInBoxCount(float x, float y, float w, float h, int align,
                              int count, const char* format, ...) {
  if (count <= 0) return;
  va_list args;
  va_start(args, format);
  std::string text = Format(format, args);
  va_end(args);
  PrintBox(x, y, w, h, align, static_cast<size_t>(count), text.c_str());
}

void hgeFont::PrintBox(float x, float y, float w, float h, int align,
                       size_t count, const char* text) {
  std::u32string codes = CodesOf(text);
  const float hscale = scale_ * proportion_;
  auto width_of = [&](size_t begin, size_t end) {
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
      if (const Glyph* g = GlyphFor(codes[i])) {
        width += g->sprite->GetWidth() + g->pre + g->post + tracking_;
      }
    }
    return width * hscale;
  };

  // Word wrap: a word that runs past the box moves to a new line (the blank
  // before it becomes a line feed); the first word of a line keeps its line
  // and the separator after it breaks instead.
  int lines = 0;
  // For example, with every character and the blank 10 wide, w = 50 and "aaa bbb cc": "aaa" fits.
  // "aaa bbb" measures 70, so blank 3 becomes a line feed. "bbb cc" measures 60, so blank 7 does
  // too, and the text prints on three lines.
  size_t line_begin = 0;
  size_t blank_before = std::u32string::npos;  // on the current line
  size_t i = 0;
  while (i < codes.size()) {
    size_t word_end = i;
    while (word_end < codes.size() && codes[word_end] != U' ' &&
           codes[word_end] != U'\n') {
      ++word_end;
    }
    bool separator_breaks = false;
    if (width_of(line_begin, word_end) > w) {
      if (blank_before != std::u32string::npos) {
        codes[blank_before] = U'\n';
        ++lines;
        line_begin = blank_before + 1;
      } else {
        // A first word wider than the box stays on its line; the separator after it becomes the
        // line feed.
        separator_breaks = true;
      }
    }
    // The last word has no separator to record or convert.
    if (word_end >= codes.size()) break;
    if (separator_breaks) codes[word_end] = U'\n';
    if (codes[word_end] == U'\n') {
      ++lines;
      line_begin = word_end + 1;
      blank_before = std::u32string::npos;
    } else {
      blank_before = word_end;
    }
    i = word_end + 1;
  }

  // Every line, the last included, counts a full height × spacing × scale.
  float text_height =
      height_ * spacing_ * scale_ * static_cast<float>(lines + 1);
  // x moves to the box's right edge or centre, and PrintCodes then aligns each line against that
  // point.
  switch (align & HGETEXT_HORZMASK) {
    case HGETEXT_RIGHT:
      x += w;
      break;
    case HGETEXT_CENTER:
      x += Trunc(w * 0.5f);
      break;
  }
  switch (align & HGETEXT_VERTMASK) {
    case HGETEXT_BOTTOM:
      y += h - text_height;
      break;
    case HGETEXT_MIDDLE:
      y += Trunc((h - text_height) * 0.5f);
      break;
  }
  // Only the horizontal bits are passed, since the vertical placement is already in y.
  PrintCodes(x, y, align & HGETEXT_HORZMASK, codes,
             count == std::string::npos ? codes.size() : count);
}

float hgeFont::MeasureText(const char* text, bool multi_line) const {
  std::u32string codes = CodesOf(text);
  // Widths include tracking and are scaled by scale × proportion.
  float widest = LineWidth(codes, 0);
  if (multi_line) {
    for (size_t i = 0; i < codes.size(); ++i) {
      if (codes[i] == U'\n') {
        float width = LineWidth(codes, i + 1);
        if (width > widest) widest = width;
      }
    }
  }
  return widest * scale_ * proportion_;
}

void hgeFont::SetColor(uint32_t color) { color_ = color; }

void hgeFont::SetDepth(float z) {
  z_ = z;
  // Touches every defined glyph. A duplicated code is simply set twice.
  for (uint32_t code : codes_) GetSprite(code)->SetVertexDepth(z);
}

void hgeFont::SetBlend(int blend) {
  blend_ = blend;
  for (uint32_t code : codes_) GetSprite(code)->SetBlend(blend);
}
