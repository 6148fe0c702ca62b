// Reads resource script files into a ResScriptManager. Errors are single
// lines ("script, line N: message") given to the manager's error sink;
// parsing always goes on to the end of the text.
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/resources/res_desc.h"
#include "engine/resources/res_script_lexer.h"

class ResScriptManager;

class ResScriptParser {
 public:
  explicit ResScriptParser(ResScriptManager* manager) : manager_(manager) {}

  // Parses a top script file; one that cannot be loaded is logged as
  // "Script '<name>' not found." and adds nothing.
  void ParseFile(const std::string& script);
  // Parses script text as if it were the file named script.
  void ParseText(const std::string& script, std::string_view text);

  // A new, empty description of the kind.
  static std::unique_ptr<ResDesc> CreateDesc(ResKind kind,
                                             const std::string& name);

 private:
  using Token = ResScriptLexer::Token;

  // Each of these starts at the current token and returns the first token
  // it did not consume.
  Token ParseInclude(ResScriptLexer& lexer);
  Token ParseResource(ResScriptLexer& lexer, Token keyword);
  Token ParseParameter(ResScriptLexer& lexer, Token keyword, ResDesc& desc);
  Token ParseBitList(ResScriptLexer& lexer, Token keyword, int* bits);
  Token SkipToResource(ResScriptLexer& lexer);
  Token SkipToParameter(ResScriptLexer& lexer);

  void Error(const ResScriptLexer& lexer, const char* first_half,
             const char* second_half);
  void Log(const std::string& line);

  // Includes nest at most this deep, and one parse reads at most this many
  // scripts: a chain or a web of includes always ends.
  static constexpr size_t kMaxIncludeDepth = 32;
  static constexpr size_t kMaxScripts = 1000;

  ResScriptManager* manager_;
  // The script being read, for error lines.
  std::string script_;
  size_t depth_ = 0;
  // Every script read so far, spelled one way ("./a//b.res" is "a/b.res").
  std::set<std::string> parsed_;
};
