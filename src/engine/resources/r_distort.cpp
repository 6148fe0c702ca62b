/*
 * Lists the script keywords a distortion-mesh resource accepts, and builds its mesh once in Get
 * from the stored parameters.
 */
#include "engine/resources/r_distort.h"

#include "engine/hge_distortion_mesh.h"
#include "engine/resources/res_script_lexer.h"
#include "engine/resources/res_script_manager.h"

bool RDistort::TakesParameter(int keyword) const {
  using L = ResScriptLexer;
  switch (keyword) {
    case L::kParTexture:
    case L::kParRect:
    case L::kParMesh:
    case L::kParBlendmode:
    case L::kParColor:
    case L::kParZorder:
    case L::kParResgroup:
      return true;
    default:
      return false;
  }
}

bool RDistort::Get(ResScriptManager* manager) {
  // The texture, rectangle and blend are set first. Clear then resets every vertex to the script
  // colour and zorder. Get returns true whatever texture handle was found.
  if (!mesh_) {
    const Params& p = params();
    mesh_ = std::make_shared<hgeDistortionMesh>(p.columns, p.rows);
    mesh_->SetTexture(manager->GetTexture(p.texture, resgroup()));
    mesh_->SetTextureRect(p.rect_x, p.rect_y, p.rect_w, p.rect_h);
    mesh_->SetBlendMode(p.blend);
    mesh_->Clear(p.color, p.zorder);
  }
  return true;
}
