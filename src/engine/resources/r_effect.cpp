/*
 * Loads and releases a sound effect handle through the process-wide engine; a handle of 0 means
 * not loaded.
 */
#include "engine/resources/r_effect.h"

#include "app/globals.h"
#include "engine/resources/res_script_lexer.h"

bool REffect::Get(ResScriptManager*) {
  // A failed load leaves the handle at 0, so the next Get tries again.
  if (!handle_) handle_ = g_hge->Effect_Load(params().filename.c_str());
  return handle_ != 0;
}

void REffect::Free() {
  if (handle_) g_hge->Effect_Free(handle_);
  handle_ = 0;
}

bool REffect::TakesParameter(int keyword) const {
  using L = ResScriptLexer;
  return keyword == L::kParFilename || keyword == L::kParResgroup;
}
