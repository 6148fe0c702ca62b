// Resource groups and sprite queries of the `hge` library.
#include <string>

#include "app/crush_exception.h"
#include "engine/hge_sprite.h"
#include "managers/resourse_manager.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

// Before the loading screen has made the manager there is nothing to load,
// free or switch.
int hge_load_res_group(lua_State* L) {
  if (g_resource_manager)
    g_resource_manager->LoadResGroup(script::arg_int(L, 1));
  return 0;
}

int hge_free_res_group(lua_State* L) {
  if (g_resource_manager)
    g_resource_manager->FreeResGroup(script::arg_int(L, 1));
  return 0;
}

int hge_switch_resources(lua_State* L) {
  const std::string script = script::arg_string(L, 1, "switch_resources");
  if (g_resource_manager) g_resource_manager->SwitchResources(script);
  return 0;
}

int hge_sprite_get_rect(lua_State* L) {
  const std::string name = script::arg_string(L, 1, "sprite_get_rect");
  auto sprite =
      g_resource_manager ? g_resource_manager->GetSprite(name) : nullptr;
  if (!sprite) CRUSH("Can't get sprite rect by name: " + name);
  float x, y, w, h;
  sprite->GetTextureArea(&x, &y, &w, &h);
  lua_pushnumber(L, x);
  lua_pushnumber(L, y);
  lua_pushnumber(L, w);
  lua_pushnumber(L, h);
  return 4;
}

// Which of the hidden-object atlases "finditem1_tex" .. "finditem5_tex" the
// sprite is cut from; the empty text for none.
int hge_get_texture_name_for_sprite(lua_State* L) {
  const std::string name =
      script::arg_string(L, 1, "get_texture_name_for_sprite");
  std::string found;
  auto sprite =
      g_resource_manager ? g_resource_manager->GetSprite(name) : nullptr;
  if (sprite && sprite->GetTexture()) {
    for (int i = 1; i <= 5 && found.empty(); ++i) {
      const std::string texture = "finditem" + std::to_string(i) + "_tex";
      if (g_resource_manager->GetTexture(texture) == sprite->GetTexture())
        found = texture;
    }
  }
  script::push_text(L, found);
  return 1;
}

}  // namespace

const luaL_Reg kHgeResourcesFunctions[] = {
    HGE_SCRIPT_FUNCTION("load_res_group", hge_load_res_group),
    HGE_SCRIPT_FUNCTION("free_res_group", hge_free_res_group),
    HGE_SCRIPT_FUNCTION("switch_resources", hge_switch_resources),
    HGE_SCRIPT_FUNCTION("sprite_get_rect", hge_sprite_get_rect),
    HGE_SCRIPT_FUNCTION("get_texture_name_for_sprite",
                        hge_get_texture_name_for_sprite),
    {nullptr, nullptr}};
