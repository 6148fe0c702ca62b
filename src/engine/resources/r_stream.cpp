/*
 * Opens a sound stream through the process-wide engine and closes it in Free; a handle of 0 means
 * not open.
 */
#include "engine/resources/r_stream.h"

#include "app/globals.h"
#include "engine/resources/res_script_lexer.h"

bool RStream::Get(ResScriptManager*) {
  // A failed load leaves 0, so the next Get retries.
  if (!handle_) handle_ = g_hge->Stream_Load(params().filename.c_str());
  return handle_ != 0;
}

void RStream::Free() {
  if (handle_) g_hge->Stream_Free(handle_);
  handle_ = 0;
}

bool RStream::TakesParameter(int keyword) const {
  using L = ResScriptLexer;
  return keyword == L::kParFilename || keyword == L::kParResgroup;
}
