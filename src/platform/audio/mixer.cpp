/*
 * Implements the mixer. Each channel either reads a whole PcmSound or pulls chunks from a
 * SoundDecoder into a small window of frames. Mix, called from the device thread, renders every
 * playing channel block by block into a zeroed stereo buffer. Game-thread calls find a channel by
 * id and change it under mutex_, the same lock Mix holds while rendering, so each change lands
 * between two Mix calls. Gain, pan and resampling step come from the channel's current volume, pan
 * and pitch, and slides update those after each block. Ended effect channels are removed inside
 * Mix; decoder channels stay, stopped, until Remove.
 */
#include "audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Channel parameters stay constant over blocks of this many output frames;
// slides move between blocks (1.5 ms at 44.1 kHz).
constexpr int kBlock = 64;
// Frames decoded at a time for a decoder channel.
constexpr int kDecodeChunk = 2048;

// Volume is kept in 0..100 and pitch in 0.01..16, so for a positive source rate the resampling
// step stays above zero and a channel always moves forward.
float ClampVolume(float v) { return std::clamp(v, 0.0f, 100.0f); }
float ClampPan(float p) { return std::clamp(p, -100.0f, 100.0f); }
float ClampPitch(float p) { return std::clamp(p, 0.01f, 16.0f); }

// Adds the frame between source frames a and b (frac of the way) to one
// stereo output frame; a mono source feeds both sides.
inline void AddFrame(float* out, const float* a, const float* b, float frac,
                     int stride, float left, float right) {
  // Linear interpolation: with a at 0.2, b at 0.6 and frac 0.25 the sample is 0.3, which is then
  // scaled by each side's gain.
  if (stride == 1) {
    float s = a[0] + (b[0] - a[0]) * frac;
    out[0] += s * left;
    out[1] += s * right;
  } else {
    out[0] += (a[0] + (b[0] - a[0]) * frac) * left;
    out[1] += (a[1] + (b[1] - a[1]) * frac) * right;
  }
}

}  // namespace

struct Mixer::Channel {
  enum class State { kPlaying, kPaused, kStopped };

  uint32_t id = 0;
  SoundKind kind = SoundKind::kEffect;
  State state = State::kPlaying;
  float volume = 100;
  float pan = 0;
  float pitch = 1;
  bool loop = false;
  int channels = 1;
  int rate = kDefaultRate;
  // For a decoder channel pos counts from buffer[0], and buffer_base + pos is the position in the
  // pass. It is fractional because pitch and rate conversion step by amounts that are not whole.
  double pos = 0;  // in source frames, from the first frame of data

  // An effect: the whole sound.
  std::shared_ptr<const PcmSound> sound;

  // A decoder channel: a window of decoded frames. buffer[0] is the source
  // frame buffer_base of the current pass.
  std::unique_ptr<SoundDecoder> decoder;
  // Sized in PlayDecoder for one frame carried over by Refill plus kDecodeChunk newly decoded
  // frames.
  std::vector<float> buffer;
  int buffer_frames = 0;
  // Can be -1 right after a looping pass wraps, while the carried frame still belongs to the
  // previous pass.
  int64_t buffer_base = 0;

  // total and done count output frames at the mixer's rate, not source frames; MixChannel advances
  // done by whole blocks.
  struct Slide {
    bool active = false;
    int64_t total = 0;
    int64_t done = 0;
    float from_volume = 0, to_volume = 0;
    float from_pan = 0, to_pan = 0;
    float from_pitch = 1, to_pitch = 1;
    bool stop_at_end = false;
  } slide;

  // A decoder that does not know its length returns -1, which passes through here; GetLength turns
  // it into -1 seconds.
  int64_t LengthFrames() const {
    return sound ? sound->Frames() : decoder->LengthFrames();
  }
  // The max hides the -1 position of the frame kept from the previous pass just after a loop
  // wraps.
  double PositionFrames() const {
    return sound ? pos : std::max(0.0, static_cast<double>(buffer_base) + pos);
  }
};

Mixer::Mixer(int rate) : rate_(rate > 0 ? rate : kDefaultRate) {}
Mixer::~Mixer() = default;

Mixer::Channel* Mixer::Find(uint32_t id) {
  for (auto& channel : channels_)
    if (channel->id == id) return channel.get();
  return nullptr;
}

// Ids count up and skip 0 on wraparound, so a returned id is never 0. Callers build the channel
// without the lock; only the append happens under it.
uint32_t Mixer::Add(std::unique_ptr<Channel> channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  channel->id = next_id_++;
  if (next_id_ == 0) next_id_ = 1;
  uint32_t id = channel->id;
  channels_.push_back(std::move(channel));
  return id;
}

uint32_t Mixer::Play(std::shared_ptr<const PcmSound> sound, int volume, int pan,
                     float pitch, bool loop) {
  // A null sound returns 0 without creating a channel; PlayDecoder treats a null decoder the same
  // way.
  if (!sound) return 0;
  auto channel = std::make_unique<Channel>();
  channel->kind = SoundKind::kEffect;
  channel->volume = ClampVolume(static_cast<float>(volume));
  channel->pan = ClampPan(static_cast<float>(pan));
  channel->pitch = ClampPitch(pitch);
  channel->loop = loop;
  channel->channels = sound->Channels();
  channel->rate = sound->Rate();
  channel->sound = std::move(sound);
  return Add(std::move(channel));
}

uint32_t Mixer::PlayDecoder(std::unique_ptr<SoundDecoder> decoder,
                            SoundKind kind, int volume, bool loop) {
  if (!decoder) return 0;
  auto channel = std::make_unique<Channel>();
  channel->kind = kind;
  channel->volume = ClampVolume(static_cast<float>(volume));
  channel->loop = loop;
  channel->channels = decoder->Channels();
  channel->rate = decoder->Rate();
  channel->buffer.resize(static_cast<size_t>(kDecodeChunk + 1) *
                         channel->channels);
  channel->decoder = std::move(decoder);
  return Add(std::move(channel));
}

bool Mixer::Restart(uint32_t id, int volume, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* channel = Find(id);
  if (!channel) return false;
  Seek(*channel, 0);
  channel->volume = ClampVolume(static_cast<float>(volume));
  channel->loop = loop;
  // Clearing the slide keeps an earlier fade-and-stop from fading or stopping the restarted
  // channel.
  channel->slide = {};
  channel->state = Channel::State::kPlaying;
  return true;
}

void Mixer::Remove(uint32_t id) {
  std::unique_ptr<Channel> removed;  // destroyed after the lock is released
  // Declaring removed before the guard keeps the destruction of the channel and its decoder out of
  // the time Mix may spend waiting on the mutex.
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [id](const auto& c) { return c->id == id; });
  if (it == channels_.end()) return;
  removed = std::move(*it);
  channels_.erase(it);
}

void Mixer::SetVolume(uint32_t id, int volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Channel* c = Find(id))
    c->volume = ClampVolume(static_cast<float>(volume));
}

void Mixer::SetPan(uint32_t id, int pan) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Channel* c = Find(id)) c->pan = ClampPan(static_cast<float>(pan));
}

void Mixer::SetPitch(uint32_t id, float pitch) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Channel* c = Find(id)) c->pitch = ClampPitch(pitch);
}

void Mixer::Pause(uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = Find(id);
  if (c && c->state == Channel::State::kPlaying)
    c->state = Channel::State::kPaused;
}

void Mixer::Resume(uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = Find(id);
  // A stopped effect is gone for good; a stopped stream continues.
  if (c && (c->state == Channel::State::kPaused || c->decoder))
    c->state = Channel::State::kPlaying;
}

// The caller must hold mutex_. Cancelling the slide means a stopped stream that is later resumed
// does not carry on an old fade.
void Mixer::StopLocked(Channel& channel) {
  channel.state = Channel::State::kStopped;
  channel.slide.active = false;
}

void Mixer::Stop(uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Channel* c = Find(id)) StopLocked(*c);
}

// Mix checks this flag first and returns silence without advancing any channel, so positions and
// slides hold still.
void Mixer::PauseAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_all_ = true;
}

void Mixer::ResumeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_all_ = false;
}

void Mixer::StopAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& c : channels_) StopLocked(*c);
}

bool Mixer::IsPlaying(uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = Find(id);
  return c && c->state == Channel::State::kPlaying;
}

// Seconds are source frames over the source rate; for example, 88200 frames at 44100 Hz give 2.0.
float Mixer::GetLength(uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = Find(id);
  if (!c || c->LengthFrames() < 0) return -1.0f;
  return static_cast<float>(static_cast<double>(c->LengthFrames()) / c->rate);
}

float Mixer::GetPos(uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = Find(id);
  if (!c) return -1.0f;
  return static_cast<float>(c->PositionFrames() / c->rate);
}

// The caller holds mutex_. Negative frames become 0. An effect past its end is clamped to its
// length, which ends it on the next render unless it loops. A decoder that refuses the frame is
// sent back to 0, and the emptied window makes the next render call Refill.
void Mixer::Seek(Channel& channel, int64_t frame) {
  frame = std::max<int64_t>(0, frame);
  if (channel.sound) {
    channel.pos =
        static_cast<double>(std::min<int64_t>(frame, channel.sound->Frames()));
    return;
  }
  if (!channel.decoder->Seek(frame)) frame = 0, channel.decoder->Seek(0);
  channel.buffer_frames = 0;
  channel.buffer_base = frame;
  channel.pos = 0;
}

void Mixer::SetPos(uint32_t id, float seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Seconds convert with the source rate: 1.5 s on a 22050 Hz source seeks to frame 33075.
  if (Channel* c = Find(id))
    Seek(*c, static_cast<int64_t>(static_cast<double>(seconds) * c->rate));
}

void Mixer::SlideTo(uint32_t id, float seconds, int volume, int pan,
                    float pitch) {
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = Find(id);
  if (!c) return;
  Channel::Slide& s = c->slide;
  s.from_volume = c->volume;
  s.from_pan = c->pan;
  s.from_pitch = c->pitch;
  // Only -2 stops the channel at the end, while every negative volume targets 0. Pan values below
  // -100 other than -101 are clamped, not kept.
  s.stop_at_end = volume == kFadeAndStop;
  s.to_volume = volume < 0 ? 0.0f : ClampVolume(static_cast<float>(volume));
  s.to_pan = pan == kKeepPan ? c->pan : ClampPan(static_cast<float>(pan));
  s.to_pitch = pitch == kKeepPitch ? c->pitch : ClampPitch(pitch);
  // The duration counts output frames: 0.5 s at 44100 Hz gives 22050. A time that rounds to 0 or
  // below applies the targets at once in the branch below.
  s.total = std::max<int64_t>(0, std::llround(seconds * rate_));
  s.done = 0;
  s.active = true;
  if (s.total == 0) {
    c->volume = s.to_volume;
    c->pan = s.to_pan;
    c->pitch = s.to_pitch;
    s.active = false;
    if (s.stop_at_end) StopLocked(*c);
  }
}

bool Mixer::IsSliding(uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = Find(id);
  return c && c->slide.active;
}

float Mixer::GetVolume(uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = Find(id);
  return c ? c->volume : -1.0f;
}

void Mixer::SetGlobalVolume(SoundKind kind, int volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  global_volume_[static_cast<int>(kind)] = std::clamp(volume, 0, 100);
}

int Mixer::GetGlobalVolume(SoundKind kind) {
  std::lock_guard<std::mutex> lock(mutex_);
  return global_volume_[static_cast<int>(kind)];
}

int Mixer::ChannelCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(channels_.size());
}

// Zeroing comes first, so a paused mixer still hands the device silence.
void Mixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  if (frames <= 0) return;
  // finished is declared outside the locked block, so ended effects are destroyed after the lock
  // is released.
  std::vector<std::unique_ptr<Channel>> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (paused_all_) return;
    for (auto& channel : channels_) MixChannel(*channel, out, frames);
    // Effects that ended go away; decoder channels stay for Resume/Restart.
    for (auto& channel : channels_)
      if (channel->state == Channel::State::kStopped && channel->sound)
        finished.push_back(std::move(channel));
    // The slots emptied by the moves are null and are erased here, keeping the order of the
    // remaining channels.
    channels_.erase(std::remove(channels_.begin(), channels_.end(), nullptr),
                    channels_.end());
  }
  // Clamping happens once all channels are summed, outside the lock.
  for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Each pass renders one block of up to 64 frames with gain, pan and step fixed, then advances the
// slide. Paused and stopped channels skip the loop, so their slides do not move.
void Mixer::MixChannel(Channel& channel, float* out, int frames) {
  int done = 0;
  while (done < frames && channel.state == Channel::State::kPlaying) {
    int n = std::min(kBlock, frames - done);
    // Channel and global volume multiply; for example, 50 and 80 give a gain of 0.4.
    float gain = channel.volume / 100.0f *
                 global_volume_[static_cast<int>(channel.kind)] / 100.0f;
    // Pan 50 gives the left side 0.5 times the gain and the right side the full gain.
    float left = gain * (channel.pan > 0 ? 1.0f - channel.pan / 100.0f : 1.0f);
    float right = gain * (channel.pan < 0 ? 1.0f + channel.pan / 100.0f : 1.0f);
    // Source frames per output frame: pitch 1 on a 22050 Hz source into 44100 Hz output gives 0.5,
    // so each source frame spans two output frames.
    double step = static_cast<double>(channel.pitch) * channel.rate / rate_;
    int rendered =
        channel.sound
            ? RenderSound(channel, out + done * 2, n, left, right, step)
            : RenderDecoder(channel, out + done * 2, n, left, right, step);
    // Fewer frames than asked means the source ran out. The rest of the block stays silent and the
    // slide is not advanced.
    if (rendered < n) {
      StopLocked(channel);
      break;
    }
    done += n;
    Channel::Slide& s = channel.slide;
    if (s.active) {
      s.done = std::min(s.total, s.done + n);
      // total is above zero here because SlideTo finishes zero-length slides at once. With total
      // 22050, one 64-frame block gives t of about 0.0029.
      float t = static_cast<float>(s.done) / static_cast<float>(s.total);
      channel.volume = s.from_volume + (s.to_volume - s.from_volume) * t;
      channel.pan = s.from_pan + (s.to_pan - s.from_pan) * t;
      channel.pitch = s.from_pitch + (s.to_pitch - s.from_pitch) * t;
      if (s.done >= s.total) {
        s.active = false;
        if (s.stop_at_end) StopLocked(channel);
      }
    }
  }
}

// Returns the number of frames written. That is fewer than frames only when a non-looping sound
// reaches its end, and 0 for an empty sound.
int Mixer::RenderSound(Channel& channel, float* out, int frames, float left,
                       float right, double step) {
  const float* data = channel.sound->Samples();
  const int64_t length = channel.sound->Frames();
  const int stride = channel.channels;
  if (length <= 0) return 0;
  double pos = channel.pos;
  int i = 0;
  for (; i < frames; ++i) {
    if (pos >= static_cast<double>(length)) {
      if (!channel.loop) break;
      // fmod wraps even a step longer than the sound: pos 1000.5 in a 400-frame sound becomes
      // 200.5.
      pos = std::fmod(pos, static_cast<double>(length));
    }
    int64_t index = static_cast<int64_t>(pos);
    float frac = static_cast<float>(pos - static_cast<double>(index));
    // The loop seam interpolates towards the first frame.
    int64_t next = index + 1 < length ? index + 1 : (channel.loop ? 0 : index);
    const float* a = data + index * stride;
    const float* b = data + next * stride;
    AddFrame(out + i * 2, a, b, frac, stride, left, right);
    pos += step;
  }
  channel.pos = pos;
  return i;
}

// Moves the window forward: the last decoded frame goes to buffer[0], and pos and buffer_base
// shift by the same amount, so buffer_base + pos is unchanged. With 2049 frames and pos 2048.3,
// pos becomes 0.3 and buffer_base grows by 2048. Up to kDecodeChunk new frames then land after the
// kept frame. Returns false when nothing more could be read, which ends the channel.
bool Mixer::Refill(Channel& channel) {
  const int stride = channel.channels;
  float* buffer = channel.buffer.data();
  if (channel.buffer_frames > 0) {
    // Keep the last frame so that interpolation crosses the chunk seam.
    int last = channel.buffer_frames - 1;
    std::copy(buffer + last * stride, buffer + (last + 1) * stride, buffer);
    channel.pos -= last;
    channel.buffer_base += last;
    channel.buffer_frames = 1;
  }
  int got = channel.decoder->Read(buffer + channel.buffer_frames * stride,
                                  kDecodeChunk);
  // At the end of a looping decoder the read starts again from frame 0. With one kept frame,
  // buffer_base becomes -1, so buffer[1] reports position 0. A failed seek leaves got at 0.
  if (got == 0 && channel.loop && channel.decoder->Seek(0)) {
    // The next frame is frame 0 of a new pass.
    channel.buffer_base = -channel.buffer_frames;
    got = channel.decoder->Read(buffer + channel.buffer_frames * stride,
                                kDecodeChunk);
  }
  channel.buffer_frames += got;
  return got > 0;
}

// Interpolation needs frames index and index+1 in the window. The inner loop refills until both
// are there, which can take several refills when a large step jumps past a chunk. A failed refill
// returns early with the count written so far.
int Mixer::RenderDecoder(Channel& channel, float* out, int frames, float left,
                         float right, double step) {
  const int stride = channel.channels;
  int i = 0;
  for (; i < frames; ++i) {
    int64_t index = static_cast<int64_t>(channel.pos);
    while (index + 1 >= channel.buffer_frames) {
      if (!Refill(channel)) return i;
      index = static_cast<int64_t>(channel.pos);
    }
    float frac = static_cast<float>(channel.pos - static_cast<double>(index));
    const float* a = channel.buffer.data() + index * stride;
    const float* b = a + stride;
    AddFrame(out + i * 2, a, b, frac, stride, left, right);
    channel.pos += step;
  }
  return i;
}

}  // namespace platform
