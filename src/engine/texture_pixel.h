// Pixel-exact hit tests read one texture pixel at a time instead of keeping
// alpha masks.
#pragma once

#include "engine/hge_sprite.h"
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
