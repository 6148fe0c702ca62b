// Base of every resource description of a resource script: the name, the
// group, the parameters read from the script, and the object made from them
// on first use.
#pragma once

#include <cstdint>
#include <string>

#include "platform/hge.h"

class ResScriptManager;

// Resource kinds; the number is the list index shown in error texts.
enum ResKind : int {
  kResKindScript = 0,
  kResKindResource,
  kResKindTexture,
  kResKindEffect,
  kResKindMusic,
  kResKindStream,
  kResKindTarget,
  kResKindSprite,
  kResKindAnimation,
  kResKindFont,
  kResKindParticle,
  kResKindDistortion,
  kResKindStringTable,
  kResKindCount
};

class ResDesc {
 public:
  // Every parameter a script can give, with its default. A kind reads only
  // the ones it takes; a description based on another copies them all.
  struct Params {
    std::string filename;
    bool mipmap = false;
    int amplify = 50;
    int width = 256, height = 256;  // render target size
    bool zbuffer = false;
    std::string texture;
    float rect_x = 0, rect_y = 0, rect_w = 0, rect_h = 0;
    float hotspot_x = 0, hotspot_y = 0;
    int blend = BLEND_DEFAULT;
    uint32_t color = 0xFFFFFFFF;
    float zorder = 0.5f;
    bool flip_x = false, flip_y = false;
    int frames = 1;
    float fps = 12.0f;
    int mode = 4;  // forward, no ping-pong, loop
    float scale = 1.0f, proportion = 1.0f, rotation = 0.0f;
    float tracking = 0.0f, spacing = 1.0f;
    std::string sprite;
    int columns = 2, rows = 2;
  };

  ResDesc(ResKind kind, std::string name, int resgroup = 0)
      : kind_(kind), name_(std::move(name)), resgroup_(resgroup) {}
  ResDesc(const ResDesc&) = delete;
  ResDesc& operator=(const ResDesc&) = delete;
  virtual ~ResDesc() = default;

  // Loads the object on first use; false when it cannot be made.
  virtual bool Get(ResScriptManager* manager) = 0;
  // Releases the loaded object; a later Get loads it again.
  virtual void Free() = 0;
  virtual bool IsLoaded() const = 0;
  // Whether the kind takes the parameter keyword (a lexer token kind).
  virtual bool TakesParameter(int keyword) const = 0;

  ResKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  int resgroup() const { return resgroup_; }
  void set_resgroup(int group) { resgroup_ = group; }
  const Params& params() const { return params_; }
  Params& params() { return params_; }

 private:
  ResKind kind_;
  std::string name_;
  int resgroup_;
  Params params_;
};
