// A distortion mesh over a texture rectangle of the same script.
#pragma once

#include <memory>

#include "engine/resources/res_desc.h"

class hgeDistortionMesh;

// Owns the mesh only through a shared pointer. Free drops this reference, and IsLoaded reports
// whether one is held.
class RDistort : public ResDesc {
 public:
  RDistort(std::string name, int resgroup = 0)
      : ResDesc(kResKindDistortion, std::move(name), resgroup) {}

  bool Get(ResScriptManager* manager) override;
  void Free() override { mesh_.reset(); }
  bool IsLoaded() const override { return mesh_ != nullptr; }
  bool TakesParameter(int keyword) const override;

  // Null before the first Get and after Free. Holders of a copy keep the mesh alive past Free.
  const std::shared_ptr<hgeDistortionMesh>& mesh() const { return mesh_; }

 private:
  std::shared_ptr<hgeDistortionMesh> mesh_;
};
