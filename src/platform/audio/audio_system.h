// The mixer and the audio device behind the engine's sound operations.
#pragma once

namespace platform {

class AudioSystem {
 public:
  AudioSystem() = default;
  ~AudioSystem() = default;
};

}  // namespace platform
