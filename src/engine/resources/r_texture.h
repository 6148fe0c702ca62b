// A texture loaded from an image file.
#pragma once

#include "engine/resources/res_desc.h"

// Owns the texture handle, and the destructor frees it. Handle values copied out through texture()
// stop being valid after Free or destruction.
class RTexture : public ResDesc {
 public:
  RTexture(std::string name, int resgroup = 0)
      : ResDesc(kResKindTexture, std::move(name), resgroup) {}
  ~RTexture() override { RTexture::Free(); }

  bool Get(ResScriptManager* manager) override;
  void Free() override;
  bool IsLoaded() const override { return handle_ != 0; }
  bool TakesParameter(int keyword) const override;

  HTEXTURE texture() const { return handle_; }

 private:
  // 0 means no texture is loaded; Free always returns the handle to 0.
  HTEXTURE handle_ = 0;
};
