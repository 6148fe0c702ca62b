#include "engine/resources/r_sprite.h"

#include "engine/hge_sprite.h"
#include "engine/resources/res_script_lexer.h"
#include "engine/resources/res_script_manager.h"

bool RSprite::TakesSpriteParameter(int keyword) {
  using L = ResScriptLexer;
  switch (keyword) {
    case L::kParTexture:
    case L::kParRect:
    case L::kParHotspot:
    case L::kParBlendmode:
    case L::kParColor:
    case L::kParZorder:
    case L::kParFlip:
    case L::kParResgroup:
      return true;
    default:
      return false;
  }
}

void RSprite::ApplySpriteParams(const Params& p, hgeSprite& sprite) {
  sprite.SetVertexColor(p.color);
  sprite.SetVertexDepth(p.zorder);
  sprite.SetBlend(p.blend);
  sprite.SetHotSpot(p.hotspot_x, p.hotspot_y);
  sprite.SetFlip(p.flip_x, p.flip_y);
}

// A sprite is made even when its texture is missing: it then draws as a
// plain quad, and the script checker reports the missing file.
bool RSprite::Get(ResScriptManager* manager) {
  if (!sprite_) {
    const Params& p = params();
    HTEXTURE tex = manager->GetTexture(p.texture, resgroup());
    sprite_ = std::make_shared<hgeSprite>(tex, p.rect_x, p.rect_y, p.rect_w,
                                          p.rect_h);
    ApplySpriteParams(p, *sprite_);
  }
  return true;
}
