/*
 * Tests whether a screen point falls on a non-transparent sprite pixel. sprite_pixel_hit maps the
 * point into the sprite's own frame, sprite_pixel_opaque maps that to a texture pixel, and
 * texture_pixel_opaque reads that pixel by locking one texel.
 */
#include "engine/texture_pixel.h"

#include <climits>
#include <cmath>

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
  // Any nonzero top (alpha) byte counts as opaque: 0x00FFFFFF is transparent, 0x01000000 is
  // opaque.
  return argb >= 0x01000000u;
}

bool sprite_pixel_opaque(const hgeSprite& sprite, float frame_x, float frame_y,
                         float u, float v) {
  // Whole pixels, worked out wide: a huge or broken rectangle finds no
  // pixel instead of overflowing.
  const double pu = std::trunc(u), pv = std::trunc(v);
  // A NaN fails every comparison, so it also finds no pixel.
  if (!(pu >= 0.0 && pv >= 0.0 && pu < sprite.GetWidth() &&
        pv < sprite.GetHeight()))
    return false;
  const double x = std::trunc(frame_x) + pu, y = std::trunc(frame_y) + pv;
  if (!(x >= 0.0 && y >= 0.0 && x < INT_MAX && y < INT_MAX)) return false;
  return texture_pixel_opaque(sprite.GetTexture(), static_cast<int>(x),
                              static_cast<int>(y));
}

bool sprite_pixel_hit(const hgeSprite& sprite, float frame_x, float frame_y,
                      const hgeVector& at, float rotation, float scale, float x,
                      float y) {
  // A zero scale would divide by zero, so it counts as no hit.
  if (scale == 0.0f) return false;
  const float px = x - at.x, py = y - at.y;
  const float c = std::cos(-rotation), s = std::sin(-rotation);
  // E.g. at (100,100), point (110,104), rotation 0, scale 2 and hotspot (16,16) give sprite pixel
  // (21,18).
  const float lx = (px * c - py * s) / scale, ly = (px * s + py * c) / scale;
  float hot_x, hot_y;
  sprite.GetHotSpot(&hot_x, &hot_y);
  return sprite_pixel_opaque(sprite, frame_x, frame_y, lx + hot_x, ly + hot_y);
}
