// Fuzz harness of the audio manager's two text tables: the sound table
// (effects.ini: volumes and music ducking per effect) and an ambient set
// (one INI section per sound, numbers, ranges and alternatives). The first
// byte chooses the table. A broken sound table is fatal by design (a
// crush_exception); an ambient set with any values must play for a while
// without crashing, hanging or growing without bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/crush_exception.h"
#include "managers/audio_manager.h"
#include "support/fake_hge.h"

namespace {

const char kGoodTable[] = "click v80 t0.5 m40\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static FakeHge* hge = new FakeHge;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  hge->files.clear();
  hge->log.clear();
  hge->channels.clear();
  hge->played.clear();
  hge->AddFile("sound/click.wav", "RIFF");
  hge->AddFile("ambient/click.wav", "RIFF");
  hge->AddFile("ambient/rain.ogg", "OggS");
  try {
    if (data[0] % 2 == 0) {
      hge->AddFile("sound/effects.ini", text);
      AudioManager audio(hge, "ambient/", "env/", "sound/effects.ini");
      audio.PlayEffect("click", false);
      for (int frame = 0; frame < 8; ++frame) audio.UpdateMusic(0.25f);
    } else {
      hge->AddFile("sound/effects.ini", kGoodTable);
      hge->AddFile("env/room.ini", text);
      AudioManager audio(hge, "ambient/", "env/", "sound/effects.ini");
      audio.AmbientLoad("room", "");
      audio.AmbientPlay();
      for (int frame = 0; frame < 64; ++frame) audio.UpdateAmbient(0.5f);
      audio.AmbientUnload();
    }
  } catch (const crush_exception&) {
    // A sound table that cannot be read stops the game with its message.
  }
  return 0;
}
