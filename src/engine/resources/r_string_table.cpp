#include "engine/resources/r_string_table.h"

#include "app/common.h"
#include "engine/resources/res_script_lexer.h"
#include "engine/string_table.h"

bool RStringTable::TakesParameter(int keyword) const {
  return keyword == ResScriptLexer::kParFilename ||
         keyword == ResScriptLexer::kParResgroup;
}

bool RStringTable::Get(ResScriptManager*) {
  if (!table_) {
    const std::string& file = params().filename;
    uint32_t size = 0;
    void* data = g_hge->Resource_Load(file.c_str(), &size);
    if (!data) return false;
    std::string text(static_cast<const char*>(data), size);
    g_hge->Resource_Free(data);
    table_ = std::make_shared<StringTable>(file, text);
  }
  return true;
}
