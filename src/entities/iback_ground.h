// What the screen and the script library may change on a background.
#pragma once

#include <memory>

#include "engine/hge_color.h"

class hgeSprite;

class IBackGround {
 public:
  virtual ~IBackGround() = default;
  // The main sprite, shared with the resource manager; none hides it.
  virtual void SetSprite(std::shared_ptr<hgeSprite> sprite) = 0;
  // Channels in 0..1, kept as one ARGB value.
  virtual void SetColor(float a, float r, float g, float b) = 0;
  virtual hgeColorRGB GetColor() const = 0;
  // Cross-fades the ring of sprites; x runs from 0 to the ring size.
  virtual void SetCurrentSpritesIndex(float x) = 0;
  virtual float GetCurrentSpritesIndex() const = 0;
};
