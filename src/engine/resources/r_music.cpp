/*
 * Loads a music module through the process-wide engine, sets its amplification, and frees it; a
 * handle of 0 means not loaded.
 */
#include "engine/resources/r_music.h"

#include "app/globals.h"
#include "engine/resources/res_script_lexer.h"

bool RMusic::Get(ResScriptManager*) {
  if (!handle_) {
    handle_ = g_hge->Music_Load(params().filename.c_str());
    // Amplification is set only after a successful load. It is 50 when the script gives no
    // amplify.
    if (handle_) g_hge->Music_SetAmplification(handle_, params().amplify);
  }
  return handle_ != 0;
}

void RMusic::Free() {
  if (handle_) g_hge->Music_Free(handle_);
  handle_ = 0;
}

bool RMusic::TakesParameter(int keyword) const {
  using L = ResScriptLexer;
  return keyword == L::kParFilename || keyword == L::kParResgroup ||
         keyword == L::kParAmplify;
}
