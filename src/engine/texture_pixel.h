// Pixel-exact hit tests read one texture pixel at a time instead of keeping
// alpha masks.
#pragma once

#include "engine/hge_sprite.h"
#include "engine/hge_vector.h"
#include "platform/hge.h"

// True when the pixel (x, y) of the texture is not fully transparent.
// Pixels outside the picture as loaded count as transparent; a texture that
// cannot be locked is the fatal error "can't lock texture.".
bool texture_pixel_opaque(HTEXTURE tex, int x, int y);

// The same for the pixel holding (u, v) of a sprite's picture whose
// top-left lies at (frame_x, frame_y) of its texture; false outside the
// sprite's size and for coordinates that are not numbers.
bool sprite_pixel_opaque(const hgeSprite& sprite, float frame_x, float frame_y,
                         float u, float v);

// The same for a point (x, y) of the screen over the sprite drawn with its
// hot spot at `at`, turned by `rotation` (radians) and scaled by `scale`
// (both axes): the point is first taken back into the sprite's own pixels.
bool sprite_pixel_hit(const hgeSprite& sprite, float frame_x, float frame_y,
                      const hgeVector& at, float rotation, float scale, float x,
                      float y);
