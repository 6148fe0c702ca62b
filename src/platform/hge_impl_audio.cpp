// Sound operations of the engine object, forwarded to the AudioSystem.
#include "platform/audio/audio_system.h"
#include "platform/hge_impl.h"

// Until the mixer exists, every sound operation answers "nothing loaded".
HEFFECT HGEImpl::Effect_Load(const char*, uint32_t) { return 0; }
void HGEImpl::Effect_Free(HEFFECT) {}
HCHANNEL HGEImpl::Effect_Play(HEFFECT) { return 0; }
HCHANNEL HGEImpl::Effect_PlayEx(HEFFECT, int, int, float, bool) { return 0; }
HMUSIC HGEImpl::Music_Load(const char*, uint32_t) { return 0; }
void HGEImpl::Music_Free(HMUSIC) {}
HCHANNEL HGEImpl::Music_Play(HMUSIC, bool, int, int, int) { return 0; }
HSTREAM HGEImpl::Stream_Load(const char*, uint32_t) { return 0; }
void HGEImpl::Stream_Free(HSTREAM) {}
HCHANNEL HGEImpl::Stream_Play(HSTREAM, bool, int) { return 0; }
void HGEImpl::Channel_SetPanning(HCHANNEL, int) {}
void HGEImpl::Channel_SetVolume(HCHANNEL, int) {}
void HGEImpl::Channel_SetPitch(HCHANNEL, float) {}
void HGEImpl::Channel_Pause(HCHANNEL) {}
void HGEImpl::Channel_Resume(HCHANNEL) {}
void HGEImpl::Channel_Stop(HCHANNEL) {}
void HGEImpl::Channel_PauseAll() {}
void HGEImpl::Channel_ResumeAll() {}
void HGEImpl::Channel_StopAll() {}
bool HGEImpl::Channel_IsPlaying(HCHANNEL) { return false; }
float HGEImpl::Channel_GetLength(HCHANNEL) { return -1.0f; }
float HGEImpl::Channel_GetPos(HCHANNEL) { return -1.0f; }
void HGEImpl::Channel_SetPos(HCHANNEL, float) {}
void HGEImpl::Channel_SlideTo(HCHANNEL, float, int, int, float) {}
bool HGEImpl::Channel_IsSliding(HCHANNEL) { return false; }
