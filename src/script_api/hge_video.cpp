// Video functions of the `hge` library: starting and stopping a video
// control of the current screen.
#include <memory>
#include <string>

#include "controls/video.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

using Controls::Video;

int hge_video_play(lua_State* L) {
  auto video = script::find_control_arg<Video>(L, "video_play");
  video->Play(script::arg_string(L, 2, "video_play"));
  return 0;
}

int hge_video_stop(lua_State* L) {
  script::find_control_arg<Video>(L, "video_stop")->Stop();
  return 0;
}

}  // namespace

const luaL_Reg kHgeVideoFunctions[] = {
    HGE_SCRIPT_FUNCTION("video_play", hge_video_play),
    HGE_SCRIPT_FUNCTION("video_stop", hge_video_stop),
    {nullptr, nullptr}};
