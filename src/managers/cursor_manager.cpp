/*
 * Keeps named cursors and a current one, switches between the drawn cursor and the system pointer,
 * and carries an entity under the mouse. Select sets the current cursor and, in system mode, a
 * system cursor matched by name. Update advances the drawn cursor only while it is shown. Render
 * draws any carried item, then the carried entity fitted inside its holder or the screen, then the
 * drawn cursor. The hidden, system and suspended flags decide what HGE_HIDEMOUSE is set to.
 * LoadDefaultCursor builds the "default" cursor from a table returned by a Lua function.
 */
#include "managers/cursor_manager.h"

#include <lua.hpp>
#include <utility>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "controls/acontrol.h"
#include "engine/hge_animation.h"
#include "entities/entity.h"
#include "managers/entity_manager.h"
#include "platform/hge.h"
#include "script/lua_support.h"
#include "script_api/script_function.h"

namespace {

// Used as the carry bound when the entity's owner supplies no rectangle.
constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;
// Ping-pong without looping: the cursor animation plays forward, back, and
// rests on its first frame.
constexpr int kDefaultCursorMode = HGEANIM_FORWARD | HGEANIM_PINGPONG;
const char* kLoaderFunction = "LoadSystemCursor";

struct SystemCursorName {
  const char* text;
  int cursor;  // the desktop's classic cursor number
};

// Tried from the last row up, so that longer names win over their
// prefixes ("sizenesw" before "size").
const SystemCursorName kSystemCursorNames[] = {
    {"appstarting", 32650}, {"arrow", 32512},    {"cross", 32515},
    {"hand", 32649},        {"help", 32651},     {"ibeam", 32513},
    {"icon", 32641},        {"_no", 32648},      {"size", 32640},
    {"sizeall", 32646},     {"sizenesw", 32643}, {"sizens", 32645},
    {"sizenwse", 32642},    {"sizewe", 32644},   {"uparrow", 32516},
    {"wait", 32514},        {"default", 32512},
};

// An entity holder keeps the entities it owns inside its rectangle.
bool HolderRect(const Entity& entity, hgeRect* rect) {
  // Returns false and leaves rect untouched when the owner is not an AControl, does not keep
  // entities inside, or has an empty or inverted rectangle.
  auto* holder = dynamic_cast<const AControl*>(entity.GetOwner());
  if (!holder || !holder->KeepsEntitiesInside()) return false;
  const hgeRect& area = holder->rect;
  if (area.x2 <= area.x1 || area.y2 <= area.y1) return false;
  *rect = area;
  return true;
}

// The shift along one axis that brings [low, high] inside [min, max]; a
// box larger than the range keeps its low edge at min.
float ShiftInside(float low, float high, float min, float max) {
  // For 900..1100 in 0..1024: -76 >= -900, so the shift is -76 and the box ends at 1024. For
  // 0..1200: -176 < 0, so the shift is 0 and the low edge stays at min.
  if (high > max) return max - high >= min - low ? max - high : min - low;
  if (low < min) return min - low;
  return 0.0f;
}

}  // namespace

CursorManager::CursorManager(HGE* hge) : Object("cursor_manager"), hge_(hge) {}

CursorManager::~CursorManager() { DropEntity(); }

void CursorManager::Add(std::shared_ptr<Helpers::Cursor> cursor) {
  // Null cursors are ignored; a cursor with an existing name replaces the old one.
  if (!cursor) return;
  std::shared_ptr<Helpers::Cursor>& slot = cursors_[cursor->GetName()];
  // A replaced current cursor hands its place to the new one rather than
  // leaving the current pointer to a freed cursor.
  if (slot && slot.get() == current_) current_ = cursor.get();
  slot = std::move(cursor);
}

void CursorManager::Add(const std::string& name,
                        std::shared_ptr<hgeAnimation> animation,
                        float replay_time) {
  Add(std::make_shared<Helpers::Cursor>(hge_, name, std::move(animation),
                                        replay_time));
}

void CursorManager::Select(const std::string& name) {
  auto it = cursors_.find(name);
  // An unknown name keeps the current drawn cursor but can still set a system cursor.
  if (it != cursors_.end()) current_ = it->second.get();
  if (!system_ || !hge_) return;
  const int cursor = SystemCursorFor(name);
  if (cursor != 0) hge_->System_SetState(HGE_SYSTEMCURSOR, cursor);
}

int CursorManager::SystemCursorFor(const std::string& name) {
  for (auto row = std::rbegin(kSystemCursorNames);
       row != std::rend(kSystemCursorNames); ++row) {
    // The match is by substring, so "cursor_sizenesw" finds "sizenesw". Because "default" is tried
    // first, any name containing it gets the same number as "arrow". No match gives 0, which
    // leaves the system cursor unchanged.
    if (name.find(row->text) != std::string::npos) return row->cursor;
  }
  return 0;
}

void CursorManager::SetHidden(bool hidden, bool sync) {
  hidden_ = hidden;
  if (!hge_) return;
  if (system_) hge_->System_SetState(HGE_HIDEMOUSE, hidden_);
  if (sync) {
    float x = 0.0f, y = 0.0f;
    hge_->Input_GetMousePos(&x, &y);
    hge_->Input_SetMousePos(x, y);
  }
}

void CursorManager::SetSystem(bool system, bool /*sync*/) {
  system_ = system;
  if (!hge_) return;
  // System mode shows the OS pointer, and leaving it hides the pointer again.
  hge_->System_SetState(HGE_HIDEMOUSE, !system_);
  // The engine follows the system pointer itself, so its position already
  // is the operating system's one in window coordinates.
  float x = 0.0f, y = 0.0f;
  hge_->Input_GetMousePos(&x, &y);
  hge_->Input_SetMousePos(x, y);
}

void CursorManager::SetSuspended(bool suspended) {
  suspended_ = suspended;
  // Acts only when both hidden and system are set: the pointer is then shown while suspended and
  // hidden again afterwards.
  if (!hge_ || !hidden_ || !system_) return;
  hge_->System_SetState(HGE_HIDEMOUSE, !suspended_);
  if (suspended_) {
    float x = 0.0f, y = 0.0f;
    hge_->Input_GetMousePos(&x, &y);
    hge_->Input_SetMousePos(x, y);
  }
}

void CursorManager::ClearSuspended() {
  if (suspended_) SetSuspended(false);
}

void CursorManager::DisableButtons(bool disable) {
  if (hge_) hge_->System_SetState(HGE_MOUSEBUTTONSOFF, disable);
}

void CursorManager::DisableRightButton(bool disable) {
  if (hge_) hge_->System_SetState(HGE_RBUTTONOFF, disable);
}

void CursorManager::CarryEntity(std::shared_ptr<Entity> entity) {
  carried_entity_ = std::move(entity);
  // EntityManager receives only a raw pointer. carried_entity_ keeps the entity alive until
  // DropEntity, which the destructor also calls, clears both.
  EntityManager::SetCursorEntity(carried_entity_.get());
}

void CursorManager::DropEntity() {
  carried_entity_.reset();
  EntityManager::SetCursorEntity(nullptr);
}

std::string CursorManager::GetCarriedEntityId() const {
  return carried_entity_ ? carried_entity_->GetName() : std::string();
}

void CursorManager::Update(float dt) {
  // carried_item_ is cleared on every update, so an item is drawn only if it is set again before
  // Render.
  carried_item_ = nullptr;
  if (!system_ && !hidden_ && current_) current_->Update(dt);
}

void CursorManager::Render() {
  if (carried_item_ && !suspended_) carried_item_->Render();
  float x = 0.0f, y = 0.0f;
  if (hge_) hge_->Input_GetMousePos(&x, &y);
  if (carried_entity_) {
    // The carried entity follows the mouse and is then pushed back inside its bounds before it is
    // drawn.
    carried_entity_->SetPosition(x, y);
    KeepCarriedEntityInside();
    carried_entity_->Render();
  }
  // The drawn cursor appears only outside system, suspended and hidden modes, and only while the
  // mouse is over the window.
  if (system_ || suspended_ || hidden_ || !current_ || !hge_) return;
  if (hge_->Input_IsMouseOver()) current_->Render(x, y);
}

void CursorManager::KeepCarriedEntityInside() {
  hgeRect area(0.0f, 0.0f, kScreenWidth, kScreenHeight);
  // area stays the full screen unless the owner supplies its own rectangle.
  HolderRect(*carried_entity_, &area);
  const hgeRect box = carried_entity_->GetBoundingBox();
  // A clean bounding box has no extent to fit, so the entity stays where the mouse put it.
  if (box.IsClean()) return;
  const float dx = ShiftInside(box.x1, box.x2, area.x1, area.x2);
  const float dy = ShiftInside(box.y1, box.y2, area.y1, area.y2);
  if (dx == 0.0f && dy == 0.0f) return;
  const hgeVector position = carried_entity_->GetPosition();
  carried_entity_->SetPosition(position.x + dx, position.y + dy);
}

std::shared_ptr<Helpers::Cursor> LoadDefaultCursor(HGE* hge,
                                                   const std::string& script) {
  lua_State* L = g_lua_state;
  CRUSH_ASSERT(L != nullptr, "default cursor without a script state");
  script::run_file(L, script, "LoadDefaultCursor");
  script::StackGuard guard(L);
  lua_getglobal(L, kLoaderFunction);
  if (!lua_isfunction(L, -1))
    CRUSH(std::string("Can't find global function for loading system "
                      "cursor: '") +
          kLoaderFunction + "'.");
  // A script error here is as fatal as one outside any protected call, but
  // never unwinds through the Lua library's C frames.
  if (script::protected_call(L, 0, 1) != 0) PanicFunction(L);
  // The function must return a table; its fields are then read from the top of the stack.
  if (!lua_istable(L, -1))
    CRUSH(std::string("global function for loading system cursor: '") +
          kLoaderFunction + "' should return table.");
  const std::string path = lua_get_string(L, "texture_path", "");
  const int frames = lua_get_int(L, "frames", 0);
  const float fps = lua_get_float(L, "fps", 0.0f);
  const float width = lua_get_float(L, "width", 0.0f);
  const float height = lua_get_float(L, "height", 0.0f);
  const float offset_x = lua_get_float(L, "offset_x", 0.0f);
  const float offset_y = lua_get_float(L, "offset_y", 0.0f);
  const float time = lua_get_float(L, "time", 0.0f);

  const HTEXTURE texture = hge ? hge->Texture_Load(path.c_str(), 0, false) : 0;
  if (!texture)
    CRUSH("Can't load texture for system cursor. Check this path: '" + path +
          "'.");
  // The default cursor's animation owns its texture.
  std::shared_ptr<hgeAnimation> animation(
      new hgeAnimation(texture, frames, fps, 0.0f, 0.0f, width, height),
      [hge, texture](hgeAnimation* owned) {
        // The texture is freed after the animation, when the last holder lets go, so it outlives
        // every frame drawn from it.
        delete owned;
        hge->Texture_Free(texture);
      });
  animation->SetPlayMode(kDefaultCursorMode);
  animation->SetHotSpot(offset_x, offset_y);
  // time becomes the replay time, so -1 makes the default cursor replay on clicks.
  return std::make_shared<Helpers::Cursor>(hge, "default", animation, time);
}
