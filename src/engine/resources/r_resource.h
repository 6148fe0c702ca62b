// A raw file loaded whole through the engine's resource loader (packs first,
// then the disk).
#pragma once

#include <cstdint>

#include "engine/resources/res_desc.h"

class RResource : public ResDesc {
 public:
  RResource(std::string name, int resgroup = 0)
      : ResDesc(kResKindResource, std::move(name), resgroup) {}
  ~RResource() override { RResource::Free(); }

  bool Get(ResScriptManager* manager) override;
  void Free() override;
  bool IsLoaded() const override { return data_ != nullptr; }
  bool TakesParameter(int keyword) const override;

  void* data() const { return data_; }
  uint32_t size() const { return size_; }

 private:
  void* data_ = nullptr;
  uint32_t size_ = 0;
};
