/*
 * Pushes texts by their length and finds the current screen for the family files, failing fatally
 * where a function needs one.
 */
#include "script_api/binding.h"

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "screens/ascreen.h"

namespace script {

void push_text(lua_State* L, const std::string& text) {
  // The length lets texts with embedded zero bytes pass whole.
  lua_pushlstring(L, text.data(), text.size());
}

std::shared_ptr<AScreen> current_screen() {
  return std::dynamic_pointer_cast<AScreen>(AGameWindow::GetCurrentScreen());
}

std::shared_ptr<AScreen> require_current_screen(const char* function) {
  std::shared_ptr<AScreen> screen = current_screen();
  if (!screen) CRUSH(std::string(function) + ": there is no current screen");
  return screen;
}

}  // namespace script
