// A Theora video read from an Ogg file and decoded frame by frame into
// 0xAARRGGBB pixels for a streaming texture. Playback follows a clock the
// caller advances (game time, so headless runs stay deterministic); other
// streams of the file (sound tracks) are skipped. Single-threaded: every
// call comes from the thread that owns the object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class HGE;

class TheoraVideo {
 public:
  enum class ChromaFormat { k420, k422, k444 };

  // Streams whose coded frame is wider or taller are refused before any
  // frame buffer is allocated.
  static constexpr int kMaxFrameSide = 4096;
  // Frames decoded by one Advance at most, so a late video never stalls a
  // game frame; it catches up over the following calls.
  static constexpr int kMaxDecodesPerAdvance = 2;

  // hge loads files (packs, then disk) and receives the log lines; without
  // it only OpenMemory works and nothing is logged.
  explicit TheoraVideo(HGE* hge);
  ~TheoraVideo();
  TheoraVideo(const TheoraVideo&) = delete;
  TheoraVideo& operator=(const TheoraVideo&) = delete;

  // Loads the file and reads the stream headers; the clock starts at 0 and
  // no frame is decoded yet. On failure logs one line, keeps the reason in
  // Error() and returns false (IsFinished() is then true).
  bool Open(const std::string& path);
  // The same for a file already in memory; name is used in log lines.
  bool OpenMemory(std::string bytes, const std::string& name);
  // Frees the stream and its data; Open may be called again.
  void Close();
  // Back to the first frame with the clock at 0. False on failure.
  bool Rewind();

  // With looping on, the end of the stream rewinds to the first frame
  // (the clock runs on seamlessly) instead of finishing.
  void SetLooping(bool looping) { looping_ = looping; }
  bool IsLooping() const { return looping_; }

  // Moves the clock on by dt seconds and decodes the frame due then. Frame
  // k is due once the clock reaches k / FrameRate(), so the first call
  // decodes frame 0. The stream ends when the frame after its last one is
  // due: the last frame stays shown for one frame period. At most
  // kMaxDecodesPerAdvance frames are decoded per call; only the newest is
  // kept for CopyFrame. Returns true when the picture changed.
  bool Advance(double dt);

  // Writes the current picture, Width() x Height() pixels 0xAARRGGBB, row r
  // at dest + r * stride (stride in pixels, at least Width()). False when
  // no frame has been decoded since Open or the last rewind.
  bool CopyFrame(uint32_t* dest, int stride) const;

  // Open and neither finished nor failed.
  bool IsPlaying() const { return open_ && !finished_; }
  // The stream ended (without looping) or failed.
  bool IsFinished() const { return finished_; }
  bool HasFailed() const { return !error_.empty(); }
  // The reason of the failure ("cannot open ogg-file", "eof searched,
  // terminate...", ...), empty when there was none.
  const std::string& Error() const { return error_; }
  const std::string& Name() const { return name_; }

  // The displayed picture, without the coded frame's padding.
  int Width() const { return width_; }
  int Height() const { return height_; }
  ChromaFormat GetChromaFormat() const { return chroma_format_; }
  double FrameRate() const { return frame_rate_; }
  double FramePeriod() const { return frame_period_; }
  // Seconds of the clock since the start of the current pass.
  double Clock() const { return clock_; }
  // Index of the current picture within the current pass, -1 before the
  // first frame.
  int64_t FrameIndex() const { return frames_decoded_ - 1; }
  bool HasFrame() const { return has_picture_; }
  // Rewinds done by looping since Open.
  int LoopCount() const { return loop_count_; }

 private:
  struct Stream;
  enum class Step { kFrame, kRepeatedFrame, kEnd, kError };

  bool Start();
  bool ReadHeaders();
  size_t ReadMore();
  bool QueueNextPage();
  Step DecodeNextFrame();
  bool Fail(const std::string& reason);

  HGE* hge_;
  std::string name_;
  std::string bytes_;
  size_t read_offset_ = 0;
  std::unique_ptr<Stream> stream_;

  bool open_ = false;
  bool finished_ = false;
  bool looping_ = false;
  bool has_picture_ = false;
  std::string error_;

  int width_ = 0;
  int height_ = 0;
  ChromaFormat chroma_format_ = ChromaFormat::k420;
  uint32_t rate_numerator_ = 0;
  uint32_t rate_denominator_ = 0;
  double frame_rate_ = 0.0;
  double frame_period_ = 0.0;

  double clock_ = 0.0;
  int64_t frames_decoded_ = 0;
  int loop_count_ = 0;
};
