// Plays a Theora video from an Ogg file into a streaming texture drawn
// stretched over the control's rectangle, in step with the game clock (the
// updates' dt), optionally looping, and calls its on_finish function when
// the file ends. It has no sound of its own.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol.h"
#include "platform/hge.h"
#include "video/theora_video.h"

class hgeSprite;

namespace Controls {

class Video : public AControl {
 public:
  Video();
  // Stops a playing video first.
  ~Video() override;

  // hgeGUIObject
  void Render() override;
  void Update(float dt) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  std::string ToStringSpecial() const override;

  // Starts the file from its first frame, stopping what played before. A
  // file that cannot be played is one log line; the video then ends at the
  // next update as if the file had ended (on_finish is called).
  void Play(const std::string& file_name);
  // Ends playback and frees the stream, its texture and sprite; nothing
  // when stopped. A finish still pending from a failed Play is dropped.
  void Stop();
  bool IsPlaying() const { return playing_; }

  void SetFlip(bool flip_x, bool flip_y);
  void SetOnFinish(const std::string& function) { on_finish_ = function; }
  const std::string& GetOnFinish() const { return on_finish_; }
  // Looping videos rewind at the end and never call on_finish.
  void SetLooping(bool looping);
  bool IsLooping() const { return looping_; }
  const std::string& GetFileName() const { return file_name_; }
  // Seconds of video time since the first frame of the current pass.
  double GetClock() const { return video_.Clock(); }
  int64_t GetFrameIndex() const { return video_.FrameIndex(); }
  HTEXTURE GetTexture() const { return texture_; }

 private:
  void ShowFrame();
  void Finish();

  std::string file_name_;
  bool playing_ = false;
  bool finish_pending_ = false;
  HTEXTURE texture_ = 0;
  bool texture_failed_ = false;
  bool flip_x_ = false;
  bool flip_y_ = false;
  bool looping_ = false;
  std::unique_ptr<hgeSprite> sprite_;
  std::string on_finish_;
  TheoraVideo video_;
};

}  // namespace Controls
