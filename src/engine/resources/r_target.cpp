/*
 * Creates and frees a render target through the process-wide engine; a handle of 0 means none.
 */
#include "engine/resources/r_target.h"

#include "app/globals.h"
#include "engine/resources/res_script_lexer.h"

bool RTarget::Get(ResScriptManager*) {
  // Without size or zbuffer in the script, the target is 256 by 256 with no depth buffer. A failed
  // create leaves 0, and the next Get retries.
  if (!handle_)
    handle_ =
        g_hge->Target_Create(params().width, params().height, params().zbuffer);
  return handle_ != 0;
}

void RTarget::Free() {
  if (handle_) g_hge->Target_Free(handle_);
  handle_ = 0;
}

bool RTarget::TakesParameter(int keyword) const {
  using L = ResScriptLexer;
  return keyword == L::kParSize || keyword == L::kParZbuffer ||
         keyword == L::kParResgroup;
}
