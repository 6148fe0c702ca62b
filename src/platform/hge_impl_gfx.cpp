// Window, textures, quads, render targets and snapshots.
//
// Texture_Load(name, size): with size 0, name is a file read through
// Resource_Load (packs first, then the disk); with a size, name points to
// that many bytes of picture data in memory.
#include <cstdio>
#include <filesystem>

#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/texture_store.h"
#include "hge_impl.h"

bool HGEImpl::GfxInitiate() {
  // On a real display, frames wait for its refresh: no frame is drawn that
  // nobody sees, and none tears. Headless and automated runs go as fast as
  // they can (the frame fences still bound how far ahead they get).
  gfx_->PreferVSyncOnDisplay(!automation_.enabled);
  if (gfx_->Open()) return true;
  System_Log("Can't open the window: %s", gfx_->Error().c_str());
  return false;
}

void HGEImpl::GfxShutdown() { gfx_->Close(); }

void HGEImpl::System_Snapshot(const char* filename) {
  std::string name = filename ? filename : "";
  if (name.empty()) {
    // The first free "shotNNN.png" in the current folder.
    for (int i = 0; i < 1000; ++i) {
      char candidate[32];
      std::snprintf(candidate, sizeof(candidate), "shot%03d.png", i);
      std::error_code ec;
      if (!std::filesystem::exists(candidate, ec)) {
        name = candidate;
        break;
      }
    }
    if (name.empty()) return;
  }
  if (!gfx_->Snapshot(name))
    System_Log("Can't write the snapshot %s", name.c_str());
}

bool HGEImpl::Gfx_BeginScene(HTARGET target) {
  platform::Renderer* r = gfx_->renderer();
  return r && r->BeginScene(target);
}

void HGEImpl::Gfx_EndScene() {
  platform::Renderer* r = gfx_->renderer();
  if (r && r->EndScene()) gfx_->Present();
}

void HGEImpl::Gfx_Clear(uint32_t color) {
  if (platform::Renderer* r = gfx_->renderer()) r->Clear(color);
}

void HGEImpl::Gfx_RenderLine(float x1, float y1, float x2, float y2,
                             uint32_t color, float z) {
  if (platform::Renderer* r = gfx_->renderer())
    r->RenderLine(x1, y1, x2, y2, color, z);
}

void HGEImpl::Gfx_RenderTriple(const hgeTriple* triple) {
  platform::Renderer* r = gfx_->renderer();
  if (r && triple) r->RenderTriple(*triple);
}

void HGEImpl::Gfx_RenderQuad(const hgeQuad* quad) {
  platform::Renderer* r = gfx_->renderer();
  if (r && quad) r->RenderQuad(*quad);
}

void HGEImpl::Gfx_SetTransform(float x, float y, float dx, float dy, float rot,
                               float hscale, float vscale) {
  if (platform::Renderer* r = gfx_->renderer())
    r->SetTransform(x, y, dx, dy, rot, hscale, vscale);
}

void HGEImpl::Gfx_SetClipping(int x, int y, int w, int h) {
  if (platform::Renderer* r = gfx_->renderer()) r->SetClipping(x, y, w, h);
}

void HGEImpl::Gfx_GetVisibleArea(float* x0, float* y0, float* x1, float* y1) {
  gfx_->Placement().VisibleArea(x0, y0, x1, y1);
}

int HGEImpl::Gfx_GetDrawCallCount() {
  platform::Renderer* r = gfx_->renderer();
  return r ? r->LastDrawCalls() : 0;
}

HTARGET HGEImpl::Target_Create(int width, int height, bool zbuffer) {
  platform::TextureStore* t = gfx_->textures();
  if (!t) return 0;
  const HTARGET target = t->CreateTarget(width, height, zbuffer);
  if (!target)
    System_Log("Can't create a render target of %dx%d", width, height);
  return target;
}

void HGEImpl::Target_Free(HTARGET target) {
  platform::TextureStore* t = gfx_->textures();
  if (!t) return;
  platform::Renderer* r = gfx_->renderer();
  // Never leave a scene drawing into a framebuffer that is gone.
  if (r->InScene() && r->SceneTarget() == target) r->EndScene();
  t->FreeTarget(target);
}

HTEXTURE HGEImpl::Target_GetTexture(HTARGET target) {
  platform::TextureStore* t = gfx_->textures();
  return t ? t->TargetTexture(target) : 0;
}

HTEXTURE HGEImpl::Texture_Create(int width, int height) {
  platform::TextureStore* t = gfx_->textures();
  return t ? t->Create(width, height) : 0;
}

HTEXTURE HGEImpl::Texture_Load(const char* filename, uint32_t size,
                               bool mipmap) {
  platform::TextureStore* t = gfx_->textures();
  if (!t || !filename) return 0;
  // Pending quads may use the atlas page the picture grows.
  gfx_->renderer()->Flush();
  std::string error;
  if (size) return t->Load(filename, size, mipmap, "(memory)", &error);
  uint32_t length = 0;
  void* data = Resource_Load(filename, &length);
  if (!data) {
    System_Log("Can't load texture %s: file not found", filename);
    return 0;
  }
  const HTEXTURE tex = t->Load(data, length, mipmap, filename, &error);
  Resource_Free(data);
  if (!tex) System_Log("Can't load texture %s: %s", filename, error.c_str());
  return tex;
}

void HGEImpl::Texture_Free(HTEXTURE tex) {
  platform::TextureStore* t = gfx_->textures();
  if (!t) return;
  // Pending quads may still use it.
  gfx_->renderer()->Flush();
  t->Free(tex);
}

int HGEImpl::Texture_GetWidth(HTEXTURE tex, bool) {
  platform::TextureStore* t = gfx_->textures();
  return t ? t->Width(tex) : 0;
}

int HGEImpl::Texture_GetHeight(HTEXTURE tex, bool) {
  platform::TextureStore* t = gfx_->textures();
  return t ? t->Height(tex) : 0;
}

uint32_t* HGEImpl::Texture_Lock(HTEXTURE tex, bool read_only, int left, int top,
                                int width, int height) {
  platform::TextureStore* t = gfx_->textures();
  if (!t) return nullptr;
  // Quads waiting to be drawn into a target belong to its texture.
  gfx_->renderer()->Flush();
  return t->Lock(tex, read_only, left, top, width, height);
}

void HGEImpl::Texture_Unlock(HTEXTURE tex) {
  platform::TextureStore* t = gfx_->textures();
  if (!t) return;
  gfx_->renderer()->Flush();
  t->Unlock(tex);
}
