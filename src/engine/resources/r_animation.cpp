/*
 * Builds an animation on first Get from its script parameters. It takes the sprite parameter set
 * plus frames, fps and mode, and applies the same sprite settings that RSprite uses.
 */
#include "engine/resources/r_animation.h"

#include "engine/hge_animation.h"
#include "engine/resources/r_sprite.h"
#include "engine/resources/res_script_lexer.h"
#include "engine/resources/res_script_manager.h"

bool RAnimation::TakesParameter(int keyword) const {
  return RSprite::TakesSpriteParameter(keyword) ||
         keyword == ResScriptLexer::kParFrames ||
         keyword == ResScriptLexer::kParFps ||
         keyword == ResScriptLexer::kParMode;
}

bool RAnimation::Get(ResScriptManager* manager) {
  // Built only once; later calls return at once. Get returns true whatever texture handle
  // GetTexture gave back.
  if (!animation_) {
    const Params& p = params();
    HTEXTURE tex = manager->GetTexture(p.texture, resgroup());
    animation_ = std::make_shared<hgeAnimation>(tex, p.frames, p.fps, p.rect_x,
                                                p.rect_y, p.rect_w, p.rect_h);
    RSprite::ApplySpriteParams(p, *animation_);
    animation_->SetPlayMode(p.mode);
  }
  return true;
}
