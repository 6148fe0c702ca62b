/*
 * Reads a string-table file whole through ReadResourceFile and parses it into a StringTable on the
 * first Get.
 */
#include "engine/resources/r_string_table.h"

#include "engine/resource_file.h"
#include "engine/resources/res_script_lexer.h"
#include "engine/string_table.h"

bool RStringTable::TakesParameter(int keyword) const {
  return keyword == ResScriptLexer::kParFilename ||
         keyword == ResScriptLexer::kParResgroup;
}

bool RStringTable::Get(ResScriptManager*) {
  if (!table_) {
    const std::string& file = params().filename;
    std::string text;
    // On a read failure table_ stays null, so IsLoaded is false and a later Get reads the file
    // again.
    if (!ReadResourceFile(file.c_str(), &text)) return false;
    table_ = std::make_shared<StringTable>(file, text);
  }
  return true;
}
