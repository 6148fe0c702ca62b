/*
 * Builds a particle system once from its description file, drawing with a sprite fetched by name
 * from the same manager.
 */
#include "engine/resources/r_particle.h"

#include "engine/hge_particle_system.h"
#include "engine/resources/res_script_lexer.h"
#include "engine/resources/res_script_manager.h"

bool RParticle::TakesParameter(int keyword) const {
  return keyword == ResScriptLexer::kParFilename ||
         keyword == ResScriptLexer::kParSprite ||
         keyword == ResScriptLexer::kParResgroup;
}

bool RParticle::Get(ResScriptManager* manager) {
  if (!system_) {
    // The sprite's shared pointer is kept in sprite_ because the system receives only the raw
    // pointer. Get returns true after the first build.
    sprite_ = manager->GetSprite(params().sprite);
    system_ = std::make_shared<hgeParticleSystem>(params().filename.c_str(),
                                                  sprite_.get());
  }
  return true;
}
