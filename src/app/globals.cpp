#include "app/globals.h"

#include "net/trophies.h"

HGE* g_hge = nullptr;

void log_line(const std::string& text) {
  // "%s" keeps any '%' in the text from being read as a format.
  if (g_hge) g_hge->System_Log("%s", text.c_str());
}

hgeParticleManager* g_particle_manager = nullptr;
MagicParticlesManager* g_magic_particles_manager = nullptr;
lua_State* g_lua_state = nullptr;
ResourseManager* g_resource_manager = nullptr;
FallbackPtr<IAudioManager, NullAudioManager> g_audio_manager;
FallbackPtr<ICursorManager, NullCursorManager> g_cursor_manager;
Trophies g_trophies;
