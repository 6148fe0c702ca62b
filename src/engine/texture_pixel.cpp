#include "engine/texture_pixel.h"

#include "app/crush_exception.h"
#include "app/globals.h"

bool texture_pixel_opaque(HTEXTURE tex, int x, int y) {
  if (x < 0 || y < 0 || x >= g_hge->Texture_GetWidth(tex, true) ||
      y >= g_hge->Texture_GetHeight(tex, true))
    return false;
  const uint32_t* pixel = g_hge->Texture_Lock(tex, true, x, y, 1, 1);
  if (!pixel) CRUSH("can't lock texture.");
  const uint32_t argb = *pixel;
  g_hge->Texture_Unlock(tex);
  return argb >= 0x01000000u;
}

bool sprite_pixel_opaque(const hgeSprite& sprite, float frame_x, float frame_y,
                         int u, int v) {
  if (u < 0 || v < 0 || u >= sprite.GetWidth() || v >= sprite.GetHeight())
    return false;
  return texture_pixel_opaque(sprite.GetTexture(),
                              static_cast<int>(frame_x) + u,
                              static_cast<int>(frame_y) + v);
}
