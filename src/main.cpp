// Program entry: one copy per title, the engine, the game window, and the
// fatal-error report. Always returns 0.
#include <unistd.h>

#include <exception>
#include <memory>
#include <string>

#include "app/crush_exception.h"
#include "app/game.h"
#include "app/game_config.h"
#include "app/globals.h"
#include "app/instance_lock.h"
#include "app/user_folder.h"
#include "platform/hge.h"

namespace {

// Copies the text with every backslash doubled, so a\b becomes a\\b; ReportFatal applies this to
// the message before logging it.
std::string DoubleBackslashes(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '\\') out += '\\';
  }
  return out;
}

// Logs the error, shuts the engine down, shows the message box and gives
// the engine back.
void ReportFatal(HGE* hge, const char* message) {
  if (message)
    hge->System_Log("%s", DoubleBackslashes(message).c_str());
  else
    hge->System_Log("unknown error.");
  hge->System_Shutdown();
  hge->System_MessageBox("Exception", message ? message : "Unknown error");
  hge->Release();
}

}  // namespace

int main() {
  HGE* hge = hgeCreate(HGE_VERSION);
  // Without an engine there is nothing to report through, so the program ends at once with 0.
  if (!hge) return 0;
  g_hge = hge;

  std::string game_folder =
      UserFolder::FindGameFolder(UserFolder::GetExeFolder());
  // A folder that cannot be entered is cleared, so GameConfig records an empty folder rather than
  // one the process is not in.
  if (!game_folder.empty() && chdir(game_folder.c_str()) != 0)
    game_folder.clear();
  GameConfig::game_folder = game_folder;

  try {
    hge->System_SetState(HGE_INIFILE, GameConfig::kInitialConfig);
    GameConfig::title = hge->Ini_GetString("game", "title", "no title");

    InstanceLock lock(GameConfig::title, UserFolder::DataHome());
    // Only the holder of the lock runs the game; otherwise the engine is simply shut down and
    // released.
    if (lock.Acquire()) {
      Game game(hge);
      // The lambda captures the lock by reference; this is sound because the game is destroyed at
      // the end of this block, before the lock.
      game.SetRaiseRequestCheck([&lock] { return lock.TakeRaiseRequest(); });
      game.Run(GameConfig::title);
    }
    hge->System_Shutdown();
    hge->Release();
  } catch (const crush_exception& error) {
    // Crush errors also go to the debug output before the common report.
    SendToDebugOutput(error);
    ReportFatal(hge, error.what());
  } catch (const std::exception& error) {
    ReportFatal(hge, error.what());
  } catch (...) {
    ReportFatal(hge, nullptr);
  }
  // The global is cleared on every path, since the engine has been released by now.
  g_hge = nullptr;
  return 0;
}
