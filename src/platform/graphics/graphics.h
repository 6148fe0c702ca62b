// The window, its OpenGL context and everything drawn into it: textures,
// render targets, batched quads and the letterboxed logical screen.
#pragma once

namespace platform {

class Graphics {};

}  // namespace platform
