/*
 * Loads a texture from its file through the process-wide engine and frees it in Free; a handle of
 * 0 means not loaded.
 */
#include "engine/resources/r_texture.h"

#include "app/globals.h"
#include "engine/resources/res_script_lexer.h"

bool RTexture::Get(ResScriptManager*) {
  if (!handle_)
    handle_ =
        g_hge->Texture_Load(params().filename.c_str(), 0, params().mipmap);
  return handle_ != 0;
}

void RTexture::Free() {
  if (handle_) g_hge->Texture_Free(handle_);
  handle_ = 0;
}

bool RTexture::TakesParameter(int keyword) const {
  using L = ResScriptLexer;
  return keyword == L::kParFilename || keyword == L::kParResgroup ||
         keyword == L::kParMipmap;
}
