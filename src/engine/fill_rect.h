// An untextured rectangle of one colour (ARGB, alpha-blended): panes,
// dimming, black bars.
#pragma once

#include <cstdint>

#include "engine/hge_rect.h"
#include "platform/hge.h"

inline void RenderFilledRect(HGE* hge, const hgeRect& rect, uint32_t color) {
  if (!hge) return;
  hgeQuad quad{};
  const float xs[4] = {rect.x1, rect.x2, rect.x2, rect.x1};
  const float ys[4] = {rect.y1, rect.y1, rect.y2, rect.y2};
  for (int i = 0; i < 4; ++i) {
    quad.v[i].x = xs[i];
    quad.v[i].y = ys[i];
    quad.v[i].z = 0.5f;
    quad.v[i].col = color;
  }
  quad.tex = 0;
  quad.blend = BLEND_DEFAULT;
  hge->Gfx_RenderQuad(&quad);
}
