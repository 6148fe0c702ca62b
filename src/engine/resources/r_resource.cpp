/*
 * Holds a raw block from Resource_Load together with its byte size, and frees both together.
 */
#include "engine/resources/r_resource.h"

#include "app/globals.h"
#include "engine/resources/res_script_lexer.h"

bool RResource::Get(ResScriptManager*) {
  if (!data_) data_ = g_hge->Resource_Load(params().filename.c_str(), &size_);
  return data_ != nullptr;
}

void RResource::Free() {
  if (data_) g_hge->Resource_Free(data_);
  // Both members are reset, so after Free data() is null and size() is 0.
  data_ = nullptr;
  size_ = 0;
}

bool RResource::TakesParameter(int keyword) const {
  return keyword == ResScriptLexer::kParFilename ||
         keyword == ResScriptLexer::kParResgroup;
}
