/*
 * Lists the keywords a font resource accepts, and builds the font once from the stored parameters
 * on the first Get.
 */
#include "engine/resources/r_font.h"

#include "engine/hge_font.h"
#include "engine/resources/res_script_lexer.h"

bool RFont::TakesParameter(int keyword) const {
  using L = ResScriptLexer;
  switch (keyword) {
    case L::kParFilename:
    case L::kParMipmap:
    case L::kParBlendmode:
    case L::kParColor:
    case L::kParZorder:
    case L::kParScale:
    case L::kParProportion:
    case L::kParRotation:
    case L::kParTracking:
    case L::kParSpacing:
    case L::kParResgroup:
      return true;
    default:
      return false;
  }
}

// Get always returns true; after the first call it does nothing.
bool RFont::Get(ResScriptManager*) {
  if (!font_) {
    const Params& p = params();
    // Every setter receives a value. Keywords the script omitted keep their Params defaults, for
    // example scale 1.0, spacing 1.0 and colour 0xFFFFFFFF.
    font_ = std::make_shared<hgeFont>(p.filename.c_str(), p.mipmap);
    font_->SetColor(p.color);
    font_->SetDepth(p.zorder);
    font_->SetBlend(p.blend);
    font_->SetScale(p.scale);
    font_->SetProportion(p.proportion);
    font_->SetTracking(p.tracking);
    font_->SetSpacing(p.spacing);
    font_->SetRotation(p.rotation);
  }
  return true;
}
