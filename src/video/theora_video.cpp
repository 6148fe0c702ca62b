/*
 * Plays a Theora stream from an Ogg file held whole in bytes_. Start builds a fresh Stream, and
 * ReadHeaders feeds it 8 KiB blocks until three Theora headers are read and the decoder exists.
 * Advance turns the caller's clock into a count of due frames and pulls packets through
 * DecodeNextFrame, which queues pages and reads blocks on demand; looping rebuilds the Stream from
 * byte 0. CopyFrame converts the newest decoded planes to ARGB. Every failure goes through Fail,
 * which records the reason, marks the video finished and logs it when an engine is present.
 */
#include "video/theora_video.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/resource_file.h"
#include "platform/hge.h"
#include "video/ycbcr_to_argb.h"

namespace {

// The file is handed to the demultiplexer in blocks of this size, as the
// decoder asks for data.
constexpr size_t kReadBlock = 8192;
// A clock that has summed many short frame deltas lands a hair before the
// exact frame time; this much early still counts as on time.
constexpr double kClockTolerance = 1e-6;

}  // namespace

// Demultiplexing and decoding state of one pass through the file.
struct TheoraVideo::Stream {
  // Raw bytes handed over by ReadMore, cut into pages here.
  ogg_sync_state sync;
  // A copy of the probe state taken in ReadHeaders; valid only while has_theora is set, which is
  // why the destructor checks that flag.
  ogg_stream_state theora;
  bool has_theora = false;
  th_info info;
  th_comment comment;
  // Filled while the headers are read; ReadHeaders frees it once the decoder is built.
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;
  // Plane pointers of the last decoded frame, filled by th_decode_ycbcr_out; CopyFrame reads them.
  th_ycbcr_buffer picture;

  // Every member is put in a state the destructor can release, so a Stream abandoned at any point
  // of ReadHeaders is still torn down.
  Stream() {
    ogg_sync_init(&sync);
    std::memset(&theora, 0, sizeof theora);
    th_info_init(&info);
    th_comment_init(&comment);
    std::memset(picture, 0, sizeof picture);
  }
  ~Stream() {
    if (decoder) th_decode_free(decoder);
    th_setup_free(setup);
    if (has_theora) ogg_stream_clear(&theora);
    th_comment_clear(&comment);
    th_info_clear(&info);
    ogg_sync_clear(&sync);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // The next whole page of the data read so far. After damaged data libogg
  // reports the lost sync once, and then goes on with the pages behind it.
  bool NextPage(ogg_page* page) {
    // Loops again on a negative result, so callers only see true (a page) or false (read more
    // bytes first).
    for (;;) {
      const int result = ogg_sync_pageout(&sync, page);
      if (result > 0) return true;
      if (result == 0) return false;
    }
  }

  // A page of another stream is refused by libogg and so dropped.
  void Queue(ogg_page* page) {
    if (has_theora) ogg_stream_pagein(&theora, page);
  }
};

TheoraVideo::TheoraVideo(HGE* hge) : hge_(hge) {}

TheoraVideo::~TheoraVideo() = default;

// Close comes first so a failed open keeps nothing of the previous video; name_ is set before
// reading so the failure log names the file.
bool TheoraVideo::Open(const std::string& path) {
  Close();
  name_ = path;
  if (!ReadResourceFile(hge_, path.c_str(), &bytes_))
    return Fail("cannot open ogg-file");
  return Start();
}

bool TheoraVideo::OpenMemory(std::string bytes, const std::string& name) {
  Close();
  name_ = name;
  bytes_ = std::move(bytes);
  return Start();
}

// Resets everything except looping_, which the caller chose and which stays set across files.
void TheoraVideo::Close() {
  stream_.reset();
  bytes_.clear();
  bytes_.shrink_to_fit();
  read_offset_ = 0;
  open_ = finished_ = has_picture_ = false;
  error_.clear();
  width_ = height_ = 0;
  frame_rate_ = frame_period_ = 0.0;
  rate_numerator_ = rate_denominator_ = 0;
  clock_ = 0.0;
  frames_decoded_ = 0;
  loop_count_ = 0;
}

// error_ and finished_ are cleared here because Start leaves them alone; a finished video would
// otherwise stay not playing. bytes_ and loop_count_ are kept.
bool TheoraVideo::Rewind() {
  if (!open_) return false;
  error_.clear();
  finished_ = false;
  return Start();
}

// A failure here leaves open_ as it was, but Fail sets finished_, so IsPlaying is false either
// way.
bool TheoraVideo::Start() {
  stream_ = std::make_unique<Stream>();
  read_offset_ = 0;
  has_picture_ = false;
  clock_ = 0.0;
  frames_decoded_ = 0;
  if (!ReadHeaders()) return false;
  open_ = true;
  return true;
}

size_t TheoraVideo::ReadMore() {
  // Example: 20000 bytes go in as 8192, 8192 and 3616, then 0, which callers treat as end of data.
  const size_t count = std::min(kReadBlock, bytes_.size() - read_offset_);
  if (count == 0) return 0;
  char* buffer = ogg_sync_buffer(&stream_->sync, static_cast<long>(count));
  if (!buffer) return 0;
  std::memcpy(buffer, bytes_.data() + read_offset_, count);
  ogg_sync_wrote(&stream_->sync, static_cast<long>(count));
  read_offset_ += count;
  return count;
}

bool TheoraVideo::QueueNextPage() {
  ogg_page page;
  if (!stream_->NextPage(&page)) return false;
  stream_->Queue(&page);
  return true;
}

bool TheoraVideo::ReadHeaders() {
  Stream& s = *stream_;
  ogg_page page;
  ogg_packet packet;
  int headers = 0;

  // Beginning-of-stream pages come first; the first one that opens a
  // Theora stream selects it and the others are skipped.
  bool stream_starts_done = false;
  // Example: with a Theora and a sound start page, the Theora probe becomes s.theora and the other
  // is cleared; the first non-start page is queued and ends this loop.
  while (!stream_starts_done) {
    if (ReadMore() == 0) return Fail("eof searched, terminate...");
    while (s.NextPage(&page)) {
      if (!ogg_page_bos(&page)) {
        s.Queue(&page);
        stream_starts_done = true;
        break;
      }
      // A throwaway stream state for each start page, used to look at its first packet.
      ogg_stream_state test;
      if (ogg_stream_init(&test, ogg_page_serialno(&page)) != 0)
        return Fail("error during ogg_stream_init");
      if (ogg_stream_pagein(&test, &page) != 0) {
        ogg_stream_clear(&test);
        return Fail("error during ogg_stream_pagein");
      }
      const int got = ogg_stream_packetout(&test, &packet);
      if (got < 0) {
        ogg_stream_clear(&test);
        return Fail("error during ogg_stream_packetout");
      }
      // Only the first Theora stream is taken; a later one falls to the else branch and is
      // dropped.
      if (!s.has_theora && got > 0 &&
          th_decode_headerin(&s.info, &s.comment, &s.setup, &packet) > 0) {
        // Struct copy: the probe's buffers now belong to s.theora, so test is not cleared on this
        // path.
        s.theora = test;
        s.has_theora = true;
        // The identification header counts as the first of three.
        headers = 1;
        // Refuse absurd sizes now, before any frame buffer exists.
        if (s.info.frame_width > static_cast<unsigned>(kMaxFrameSide) ||
            s.info.frame_height > static_cast<unsigned>(kMaxFrameSide))
          return Fail("video frame size " + std::to_string(s.info.frame_width) +
                      "x" + std::to_string(s.info.frame_height) +
                      " is larger than " + std::to_string(kMaxFrameSide) + "x" +
                      std::to_string(kMaxFrameSide));
        if (s.info.pic_width == 0 || s.info.pic_height == 0)
          return Fail("video picture size is zero");
      } else {
        ogg_stream_clear(&test);
        if (!s.has_theora) {
          // A refused packet may have half-filled the information.
          th_comment_clear(&s.comment);
          th_info_clear(&s.info);
          th_info_init(&s.info);
          th_comment_init(&s.comment);
        }
      }
    }
  }

  // The other two headers, from the pages that follow.
  while (headers < 3) {
    while (s.has_theora && headers < 3) {
      const int got = ogg_stream_packetout(&s.theora, &packet);
      if (got == 0) break;
      if (got < 0) return Fail("error during ogg_stream_packetout");
      if (th_decode_headerin(&s.info, &s.comment, &s.setup, &packet) <= 0)
        return Fail("error during theora_decode_header (corrupt stream)");
      ++headers;
    }
    if (headers >= 3) break;
    // A page queued here may hold the remaining headers, so the loop returns to packetout before
    // reading more bytes.
    if (!QueueNextPage() && ReadMore() == 0)
      return Fail("eof searched. terminate...");
  }

  const th_info& info = s.info;
  // Any other format is refused, because only these three subsamplings have shifts in
  // DecodeNextFrame and CopyFrame.
  switch (info.pixel_fmt) {
    case TH_PF_420:
      chroma_format_ = ChromaFormat::k420;
      break;
    case TH_PF_422:
      chroma_format_ = ChromaFormat::k422;
      break;
    case TH_PF_444:
      chroma_format_ = ChromaFormat::k444;
      break;
    default:
      return Fail("unsupported video pixel format");
  }
  // A zero in either part would divide by zero in the rates below and in Advance.
  if (info.fps_numerator == 0 || info.fps_denominator == 0)
    return Fail("video frame rate is undefined");
  s.decoder = th_decode_alloc(&info, s.setup);
  if (!s.decoder) return Fail("error during theora_decode_init");
  // The setup is needed only to build the decoder.
  th_setup_free(s.setup);
  s.setup = nullptr;

  width_ = static_cast<int>(info.pic_width);
  height_ = static_cast<int>(info.pic_height);
  rate_numerator_ = info.fps_numerator;
  rate_denominator_ = info.fps_denominator;
  // Example: 30000/1001 gives about 29.97 frames a second and a period of about 0.0334 s.
  frame_rate_ = static_cast<double>(rate_numerator_) / rate_denominator_;
  frame_period_ = static_cast<double>(rate_denominator_) / rate_numerator_;
  return true;
}

// Returns kEnd only when no packet, no whole page and no unread byte is left.
TheoraVideo::Step TheoraVideo::DecodeNextFrame() {
  Stream& s = *stream_;
  ogg_packet packet;
  for (;;) {
    const int got = ogg_stream_packetout(&s.theora, &packet);
    if (got > 0) break;
    // A negative result marks a gap (a lost or damaged page); the packets
    // after it still decode.
    if (got < 0) continue;
    if (!QueueNextPage() && ReadMore() == 0) return Step::kEnd;
  }
  const int result = th_decode_packetin(s.decoder, &packet, nullptr);
  // The packet repeats the previous frame, so the planes are untouched and Advance does not mark
  // the picture changed.
  if (result == TH_DUPFRAME) return Step::kRepeatedFrame;
  if (result < 0) {
    Fail("error during theora_decode_packetin...");
    return Step::kError;
  }
  if (th_decode_ycbcr_out(s.decoder, s.picture) != 0) {
    Fail("error during theora_decode_YUVout...");
    return Step::kError;
  }
  // The planes must hold the picture rectangle before anything reads them.
  const th_info& info = s.info;
  const int shift_x = chroma_format_ == ChromaFormat::k444 ? 0 : 1;
  const int shift_y = chroma_format_ == ChromaFormat::k420 ? 1 : 0;
  const long right = static_cast<long>(info.pic_x) + width_;
  const long bottom = static_cast<long>(info.pic_y) + height_;
  // Example: 4:2:0 with a 640x360 picture at (0,0) needs luma of at least 640x360 and chroma of
  // 320x180, since ((640-1)>>1)+1 = 320 and ((360-1)>>1)+1 = 180.
  const bool fits = s.picture[0].width >= right &&
                    s.picture[0].height >= bottom &&
                    s.picture[1].width >= ((right - 1) >> shift_x) + 1 &&
                    s.picture[1].height >= ((bottom - 1) >> shift_y) + 1 &&
                    s.picture[2].width >= s.picture[1].width &&
                    s.picture[2].height >= s.picture[1].height;
  if (!fits) {
    Fail("error during theora_decode_YUVout...");
    return Step::kError;
  }
  return Step::kFrame;
}

bool TheoraVideo::Advance(double dt) {
  if (!IsPlaying()) return false;
  if (dt > 0.0) clock_ += dt;  // also ignores NaN
  bool changed = false;
  int decodes = 0;
  while (decodes < kMaxDecodesPerAdvance) {
    // Frames due = floor(clock * rate) + 1. Example: at 25 fps a clock of 0.1 gives floor(2.5)+1 =
    // 3, so frames 0..2 are due; the tolerance lifts 0.0799999 to 2.0000225 before the floor,
    // giving 3 rather than 2.
    const double due = std::floor((clock_ + kClockTolerance) * rate_numerator_ /
                                  rate_denominator_) +
                       1.0;
    if (static_cast<double>(frames_decoded_) >= due) break;
    const Step step = DecodeNextFrame();
    // Fail has already set finished_; the result still reports a picture changed earlier in this
    // call.
    if (step == Step::kError) return changed;
    if (step == Step::kEnd) {
      // A pass with no frame would rewind and end again forever, so it finishes instead.
      if (!looping_ || frames_decoded_ == 0) {
        finished_ = true;
        return changed;
      }
      // Start zeroes clock_, so the remainder is kept first. Example: at 25 fps a 50-frame pass
      // lasts 2 s, and a clock of 2.03 becomes 0.03, making frame 0 due at once.
      const double pass = frames_decoded_ * frame_period_;
      const double clock = clock_ - pass;
      if (!Start()) return false;
      clock_ = clock;
      ++loop_count_;
      // The end step and the rewind do not count against kMaxDecodesPerAdvance.
      continue;
    }
    // A repeated frame still takes one frame slot in time, so it is counted, but it leaves changed
    // alone.
    ++frames_decoded_;
    ++decodes;
    if (step == Step::kFrame) {
      has_picture_ = true;
      changed = true;
    }
  }
  return changed;
}

bool TheoraVideo::CopyFrame(uint32_t* dest, int stride) const {
  if (!has_picture_ || !dest || stride < width_) return false;
  const Stream& s = *stream_;
  YCbCrPicture picture;
  picture.luma = {s.picture[0].data, s.picture[0].stride};
  picture.cb = {s.picture[1].data, s.picture[1].stride};
  picture.cr = {s.picture[2].data, s.picture[2].stride};
  // The same shifts as DecodeNextFrame's fit test, which checked that the planes cover this
  // rectangle.
  picture.chroma_shift_x = chroma_format_ == ChromaFormat::k444 ? 0 : 1;
  picture.chroma_shift_y = chroma_format_ == ChromaFormat::k420 ? 1 : 0;
  picture.x = static_cast<int>(s.info.pic_x);
  picture.y = static_cast<int>(s.info.pic_y);
  picture.width = width_;
  picture.height = height_;
  ConvertToArgb(picture, dest, stride);
  return true;
}

// Always returns false so callers can write return Fail(...); setting finished_ makes IsPlaying
// false.
bool TheoraVideo::Fail(const std::string& reason) {
  error_ = reason;
  finished_ = true;
  if (hge_)
    hge_->System_Log("WARNING: video %s: %s", name_.c_str(), reason.c_str());
  return false;
}
