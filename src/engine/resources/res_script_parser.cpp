/*
 * Turns resource script text into descriptions in a ResScriptManager by recursive descent over the
 * lexer's tokens. ParseText loops over top-level statements and hands includes to ParseInclude,
 * which recurses into ParseText. It hands resource blocks to ParseResource, which fills a
 * description parameter by parameter through ParseParameter and ParseBitList. Every routine
 * returns the first token it has not consumed, and each error is logged and skipped past, so
 * parsing runs on to the end. The current script name, the include depth and the set of scripts
 * already read are shared across the nested calls.
 */
#include "engine/resources/res_script_parser.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/globals.h"
#include "engine/resource_file.h"
#include "engine/resources/r_animation.h"
#include "engine/resources/r_distort.h"
#include "engine/resources/r_effect.h"
#include "engine/resources/r_font.h"
#include "engine/resources/r_music.h"
#include "engine/resources/r_particle.h"
#include "engine/resources/r_resource.h"
#include "engine/resources/r_script.h"
#include "engine/resources/r_sprite.h"
#include "engine/resources/r_stream.h"
#include "engine/resources/r_string_table.h"
#include "engine/resources/r_target.h"
#include "engine/resources/r_texture.h"
#include "engine/resources/res_script_manager.h"

namespace {

using L = ResScriptLexer;

// atoi, so text that is not a number reads as 0.
int ToInt(const std::string& text) { return std::atoi(text.c_str()); }
float ToFloat(const std::string& text) {
  return static_cast<float>(std::atof(text.c_str()));
}
bool ToBool(const std::string& text) {
  // Only the first letter counts: "true" and "T" are true, while "yes" and an empty token are
  // false.
  return !text.empty() && (text[0] == 't' || text[0] == 'T');
}
// Hexadecimal digits without prefix; any letter above F counts as 15.
uint32_t ToColor(const std::string& text) {
  // Each character shifts in four bits. "FF00FF00" gives 0xFF00FF00 and "1g" gives 0x1F. A
  // character that is neither letter nor digit adds a 0 digit, and past eight digits the leading
  // ones are shifted out.
  uint32_t color = 0;
  for (char c : text) {
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'z') {
      digit = c <= 'f' ? c - 'a' + 10 : 15;
    } else if (c >= 'A' && c <= 'Z') {
      digit = c <= 'F' ? c - 'A' + 10 : 15;
    }
    color = (color << 4) | digit;
  }
  return color;
}

// Which bit a value keyword sets (positive) or clears (negative) in a
// blend mode list; 0 when it is no blend value.
int BlendBit(L::Token t) {
  switch (t) {
    case L::kValColorAdd:
      return BLEND_COLORADD;
    case L::kValColorMul:
      // Multiplying colour is the absence of BLEND_COLORADD, so this value clears that bit.
      return -BLEND_COLORADD;
    case L::kValAlphaBlend:
      return BLEND_ALPHABLEND;
    case L::kValAlphaAdd:
      return -BLEND_ALPHABLEND;
    case L::kValZWrite:
      return BLEND_ZWRITE;
    case L::kValNoZWrite:
      return -BLEND_ZWRITE;
    default:
      return 0;
  }
}

// The same for animation play modes: 1 reverse, 2 ping-pong, 4 loop.
int ModeBit(L::Token t) {
  switch (t) {
    case L::kValReverse:
      return 1;
    case L::kValForward:
      return -1;
    case L::kValPingPong:
      return 2;
    case L::kValNoPingPong:
      return -2;
    case L::kValLoop:
      return 4;
    case L::kValNoLoop:
      return -4;
    default:
      return 0;
  }
}

}  // namespace

std::unique_ptr<ResDesc> ResScriptParser::CreateDesc(ResKind kind,
                                                     const std::string& name) {
  // kResKindCount is no kind, so it yields null, as does any value outside the enumerators.
  switch (kind) {
    case kResKindScript:
      return std::make_unique<RScript>(name);
    case kResKindResource:
      return std::make_unique<RResource>(name);
    case kResKindTexture:
      return std::make_unique<RTexture>(name);
    case kResKindEffect:
      return std::make_unique<REffect>(name);
    case kResKindMusic:
      return std::make_unique<RMusic>(name);
    case kResKindStream:
      return std::make_unique<RStream>(name);
    case kResKindTarget:
      return std::make_unique<RTarget>(name);
    case kResKindSprite:
      return std::make_unique<RSprite>(name);
    case kResKindAnimation:
      return std::make_unique<RAnimation>(name);
    case kResKindFont:
      return std::make_unique<RFont>(name);
    case kResKindParticle:
      return std::make_unique<RParticle>(name);
    case kResKindDistortion:
      return std::make_unique<RDistort>(name);
    case kResKindStringTable:
      return std::make_unique<RStringTable>(name);
    case kResKindCount:
      break;
  }
  return nullptr;
}

void ResScriptParser::Log(const std::string& line) {
  // A set sink takes every line. Without one, the engine log is used if the engine exists;
  // otherwise the line is dropped.
  if (manager_->error_sink()) {
    manager_->error_sink()(line);
  } else if (g_hge) {
    g_hge->System_Log("%s", line.c_str());
  }
}

void ResScriptParser::Error(const ResScriptLexer& lexer, const char* first_half,
                            const char* second_half) {
  Log(script_ + ", line " + std::to_string(lexer.line()) + ": " + first_half +
      "'" + lexer.text() + "'" + second_half);
}

void ResScriptParser::ParseFile(const std::string& script) {
  std::string text;
  if (!ReadResourceFile(script.c_str(), &text)) {
    Log("Script '" + script + "' not found.");
    return;
  }
  ParseText(script, text);
}

// One spelling per file: separators unified, "." and "x/.." dropped.
static std::string SameFileName(const std::string& script) {
  std::string name = script;
  for (char& c : name)
    if (c == '\\') c = '/';
  return std::filesystem::path(name).lexically_normal().generic_string();
}

void ResScriptParser::ParseText(const std::string& script,
                                std::string_view text) {
  // Saved so that an include's error lines name the include, and the outer script's name comes
  // back once the include ends.
  const std::string outer_script = script_;
  script_ = script;
  // The script is declared under its own name, which ParseInclude's Find under kResKindScript can
  // then see.
  manager_->Add(std::make_unique<RScript>(script));
  parsed_.insert(SameFileName(script));
  ++depth_;

  ResScriptLexer lexer(text);
  Token t = lexer.Next();
  // Each branch returns the token after what it consumed, so the loop neither reads a token twice
  // nor skips one.
  while (t != L::kEnd) {
    if (t == L::kResInclude) {
      t = ParseInclude(lexer);
    } else if (L::IsResourceKeyword(t)) {
      t = ParseResource(lexer, t);
    } else {
      Error(lexer, "Unrecognized resource specificator ", ".");
      t = SkipToResource(lexer);
    }
  }
  --depth_;
  script_ = outer_script;
}

ResScriptParser::Token ResScriptParser::ParseInclude(ResScriptLexer& lexer) {
  // The token after the include keyword is taken as the script name, whatever its kind.
  lexer.Next();
  const std::string included = lexer.text();
  std::string text;
  // The checks run in this order. A script already read, by declared name or by normalized
  // spelling, is refused first, then too deep a nesting, then too many scripts. The top script
  // runs at depth 1, so a chain holds at most 32 scripts, and the top script counts toward the
  // 1000.
  if (manager_->Find(kResKindScript, included) ||
      parsed_.count(SameFileName(included))) {
    Error(lexer, "Script ", " already has been parsed.");
  } else if (depth_ >= kMaxIncludeDepth) {
    Error(lexer, "Script ", " is included too deep (more than 32 levels).");
  } else if (parsed_.size() >= kMaxScripts) {
    Error(lexer, "Script ", " is one script too many (1000 at most).");
  } else if (!ReadResourceFile(included.c_str(), &text)) {
    Error(lexer, "Script ", " not found.");
  } else {
    ParseText(included, text);
  }
  // Every path, refused or parsed, moves past the name token.
  return lexer.Next();
}

ResScriptParser::Token ResScriptParser::ParseResource(ResScriptLexer& lexer,
                                                      Token keyword) {
  // kResResource gives 1 and kResStringTable gives 12, matching the resource kind indices.
  // kResInclude never reaches here, as ParseText handles it first.
  const ResKind kind = static_cast<ResKind>(keyword - L::kResInclude);
  lexer.Next();
  const std::string name = lexer.text();
  // Only the same kind clashes, since each kind has its own list: a texture and a sprite may share
  // a name.
  if (manager_->Find(kind, name)) {
    Error(lexer, "Resource ", " of the same type already has been defined.");
    // Moves past the name, so the skip begins after it and cannot stop on the name itself.
    lexer.Next();
    return SkipToResource(lexer);
  }

  std::unique_ptr<ResDesc> desc = CreateDesc(kind, name);
  Token t = lexer.Next();
  if (t == L::kColon) {
    lexer.Next();
    // Inheriting copies the base's parameters and group, and later parameters in the block
    // override them. A missing base leaves the description at its defaults, and the block is still
    // parsed.
    if (const ResDesc* base = manager_->Find(kind, lexer.text())) {
      desc->params() = base->params();
      desc->set_resgroup(base->resgroup());
    } else {
      Error(lexer, "Base resource ", " is not defined.");
    }
    t = lexer.Next();
  }
  if (t != L::kOpenBlock) {
    Error(lexer, "Illegal resource syntax, ", " found; '{' expected.");
    // Without a block the description is dropped. The skip starts at the offending token itself.
    return SkipToResource(lexer);
  }

  t = lexer.Next();
  for (;;) {
    if (t == L::kCloseBlock) {
      manager_->Add(std::move(desc));
      return lexer.Next();
    }
    // A missing '}' still declares what was read. A resource keyword is returned unconsumed, so
    // the caller parses that resource next.
    if (t == L::kEnd || L::IsResourceKeyword(t)) {
      Error(lexer, "'}' missed, ", " encountered.");
      manager_->Add(std::move(desc));
      return t;
    }
    // A parameter keyword that this description refuses is treated like any unknown token.
    if (L::IsParameterKeyword(t) && desc->TakesParameter(t)) {
      t = ParseParameter(lexer, t, *desc);
    } else {
      Error(lexer, "Unsupported resource parameter ", ".");
      t = SkipToParameter(lexer);
    }
  }
}

ResScriptParser::Token ResScriptParser::ParseParameter(ResScriptLexer& lexer,
                                                       Token keyword,
                                                       ResDesc& desc) {
  ResDesc::Params& p = desc.params();
  // Each value follows one separator token, which is not checked.
  auto value = [&lexer]() -> const std::string& {
    lexer.Next();
    lexer.Next();
    return lexer.text();
  };
  switch (keyword) {
    case L::kParFilename:
      p.filename = value();
      break;
    case L::kParResgroup:
      desc.set_resgroup(ToInt(value()));
      break;
    case L::kParMipmap:
      p.mipmap = ToBool(value());
      break;
    case L::kParAmplify:
      p.amplify = ToInt(value());
      break;
    case L::kParZbuffer:
      p.zbuffer = ToBool(value());
      break;
    case L::kParSize:
      p.width = ToInt(value());
      p.height = ToInt(value());
      break;
    case L::kParTexture:
      p.texture = value();
      break;
    case L::kParSprite:
      p.sprite = value();
      break;
    case L::kParRect:
      p.rect_x = ToFloat(value());
      p.rect_y = ToFloat(value());
      p.rect_w = ToFloat(value());
      p.rect_h = ToFloat(value());
      break;
    case L::kParHotspot:
      p.hotspot_x = ToFloat(value());
      p.hotspot_y = ToFloat(value());
      break;
    case L::kParFlip:
      p.flip_x = ToBool(value());
      p.flip_y = ToBool(value());
      break;
    case L::kParMesh:
      p.columns = ToInt(value());
      p.rows = ToInt(value());
      break;
    case L::kParColor:
      p.color = ToColor(value());
      break;
    case L::kParZorder:
      p.zorder = ToFloat(value());
      break;
    case L::kParScale:
      p.scale = ToFloat(value());
      break;
    case L::kParProportion:
      p.proportion = ToFloat(value());
      break;
    case L::kParRotation:
      p.rotation = ToFloat(value());
      break;
    case L::kParTracking:
      p.tracking = ToFloat(value());
      break;
    case L::kParSpacing:
      p.spacing = ToFloat(value());
      break;
    case L::kParFps:
      p.fps = ToFloat(value());
      break;
    case L::kParFrames:
      p.frames = ToInt(value());
      break;
    case L::kParBlendmode:
      // These return directly because ParseBitList has already read the token after the list.
      return ParseBitList(lexer, keyword, &p.blend);
    case L::kParMode:
      return ParseBitList(lexer, keyword, &p.mode);
    default:
      // A parameter with no case here consumes only its keyword.
      break;
  }
  // Moves past the last value read.
  return lexer.Next();
}

// A list of value keywords, each introduced by "=" or ",", each setting or
// clearing one bit.
ResScriptParser::Token ResScriptParser::ParseBitList(ResScriptLexer& lexer,
                                                     Token keyword, int* bits) {
  Token t = lexer.Next();
  while (t == L::kEquals || t == L::kComma) {
    const Token v = lexer.Next();
    // E.g. kValColorAdd followed by kValAlphaAdd sets BLEND_COLORADD and clears BLEND_ALPHABLEND.
    // This starts from whatever bits the description already holds, inherited or default.
    const int bit = keyword == L::kParBlendmode ? BlendBit(v) : ModeBit(v);
    if (bit > 0) {
      *bits |= bit;
    } else if (bit < 0) {
      *bits &= ~-bit;
    } else {
      // An unknown value is logged and skipped, and the list goes on.
      Error(lexer, "Unsupported value ", ".");
    }
    t = lexer.Next();
  }
  return t;
}

ResScriptParser::Token ResScriptParser::SkipToResource(ResScriptLexer& lexer) {
  // Starts at the current token, so a resource keyword already in hand is returned unconsumed.
  Token t = lexer.token();
  while (t != L::kEnd && !L::IsResourceKeyword(t)) t = lexer.Next();
  return t;
}

ResScriptParser::Token ResScriptParser::SkipToParameter(ResScriptLexer& lexer) {
  // Steps past the offending token first, so the skip makes progress even when that token is a
  // parameter keyword the description refused.
  Token t = lexer.Next();
  while (t != L::kEnd && !L::IsResourceKeyword(t) &&
         !L::IsParameterKeyword(t) && t != L::kCloseBlock)
    t = lexer.Next();
  return t;
}
