// Window, textures, quads, render targets and snapshots.
#include "platform/graphics/graphics.h"
#include "platform/hge_impl.h"

bool HGEImpl::GfxInitiate() { return false; }
void HGEImpl::GfxShutdown() {}
void HGEImpl::System_Snapshot(const char*) {}

bool HGEImpl::Gfx_BeginScene(HTARGET) { return false; }
void HGEImpl::Gfx_EndScene() {}
void HGEImpl::Gfx_Clear(uint32_t) {}
void HGEImpl::Gfx_RenderLine(float, float, float, float, uint32_t, float) {}
void HGEImpl::Gfx_RenderTriple(const hgeTriple*) {}
void HGEImpl::Gfx_RenderQuad(const hgeQuad*) {}
void HGEImpl::Gfx_SetTransform(float, float, float, float, float, float,
                               float) {}
void HGEImpl::Gfx_SetClipping(int, int, int, int) {}
void HGEImpl::Gfx_GetVisibleArea(float* x0, float* y0, float* x1, float* y1) {
  *x0 = *y0 = 0.0f;
  *x1 = 1024.0f;
  *y1 = 768.0f;
}
int HGEImpl::Gfx_GetDrawCallCount() { return 0; }
HTARGET HGEImpl::Target_Create(int, int, bool) { return 0; }
void HGEImpl::Target_Free(HTARGET) {}
HTEXTURE HGEImpl::Target_GetTexture(HTARGET) { return 0; }
HTEXTURE HGEImpl::Texture_Create(int, int) { return 0; }
HTEXTURE HGEImpl::Texture_Load(const char*, uint32_t, bool) { return 0; }
void HGEImpl::Texture_Free(HTEXTURE) {}
int HGEImpl::Texture_GetWidth(HTEXTURE, bool) { return 0; }
int HGEImpl::Texture_GetHeight(HTEXTURE, bool) { return 0; }
uint32_t* HGEImpl::Texture_Lock(HTEXTURE, bool, int, int, int, int) {
  return nullptr;
}
void HGEImpl::Texture_Unlock(HTEXTURE) {}
