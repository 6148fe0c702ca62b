// Graphic-entity and transform functions of the `hge` library: the
// properties of one entity of a control (control_ge_*), the transforms that
// move, fade, turn and scale an entity or a control along points and time
// lines, carrying an entity with the cursor, and keeping an animation in
// step with a sound.
//
// Angles given in script tables (the time lines of control_ge_rotate_to and
// control_ge_rotate_ex_to, the "rotation" of control_ge_set_rotation_ex) are
// degrees, as everywhere in script tables; the plain number arguments of
// control_ge_get/set/add_rotation are the entity's own radians.
#include <cmath>
#include <lua.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "controls/acontrol.h"
#include "engine/hge_animation.h"
#include "engine/hge_particle_system.h"
#include "engine/hge_sprite.h"
#include "entities/animation_ex.h"
#include "entities/entity.h"
#include "entities/sync_entity.h"
#include "entities/transforms/alpha_transform.h"
#include "entities/transforms/key_frames.h"
#include "entities/transforms/motion_transform.h"
#include "entities/transforms/rotation_transform.h"
#include "entities/transforms/rotation_transform_ex.h"
#include "entities/transforms/scale_transform.h"
#include "entities/transforms/sync_transform.h"
#include "managers/audio_manager.h"
#include "managers/cursor_manager.h"
#include "managers/resourse_manager.h"
#include "particles/magic_particles.h"
#include "script/stack_guard.h"
#include "script/table_readers.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

// π/180 as a float; 90 degrees becomes about 1.5708 radians.
constexpr float kDegreesToRadians = 0.017453292f;

// The functions that name the entity in an upper-case "Can't find ..." when
// it is missing; the others of the family write "can't".
enum class Case { kUpper, kLower };

std::shared_ptr<Entity> entity_of(const std::string& control_id,
                                  const std::string& entity_id, Case text) {
  auto control = find_control<AControl>(control_id);
  auto entity = control->FindEntity(entity_id);
  // For control "menu", entity "btn" and Case::kLower, the fatal text reads: can't find graphic
  // entity with id:'btn' for control with id: menu.
  if (!entity)
    CRUSH(std::string(text == Case::kUpper ? "Can't" : "can't") +
          " find graphic entity with id:'" + entity_id +
          "' for control with id: " + control_id);
  return entity;
}

// The entity named by arguments 1 (control id) and 2 (entity id).
std::shared_ptr<Entity> entity_arg(lua_State* L, const char* function,
                                   Case text = Case::kLower) {
  // The control id is always argument 1 and the entity id argument 2, so every table-free function
  // reads its own values from position 3 on.
  const std::string control_id = script::arg_string(L, 1, function);
  const std::string entity_id = script::arg_string(L, 2, function);
  return entity_of(control_id, entity_id, text);
}

float number_arg(lua_State* L, int position) {
  return static_cast<float>(script::arg_number(L, position));
}

// The picture of an entity, for its size; null for kinds without one.
const hgeSprite* picture_of(const Entity& entity) {
  // The kinds are tried in order (sprite, plain animation, extended animation) and the first
  // non-null wins. The pointer is borrowed and is only good while the entity keeps that picture.
  if (const hgeSprite* sprite = entity.GetSprite()) return sprite;
  if (auto animation = entity.GetAnimation()) return animation.get();
  if (const AnimationEx* animation = entity.GetAnimationEx())
    return animation->GetCurrentSprite();
  return nullptr;
}

// The one-table functions: the table is argument 1 and is left alone on
// the stack, so that the table readers find it on top.
void table_arg(lua_State* L, const char* function) {
  // The check comes before lua_settop, so a call without a table fails with the function's name
  // instead of reading fields from some other value.
  if (!lua_istable(L, 1))
    throw ScriptError(std::string(function) + ": a table expected");
  // Any arguments after the table are dropped here.
  lua_settop(L, 1);
}

// The entity named by the table's "control_id" and "entity_id".
std::shared_ptr<Entity> table_entity(lua_State* L) {
  // Missing keys read as "" and are looked up as such; a missing entity is fatal with a message
  // different from the one entity_of gives.
  const std::string control_id = lua_get_string(L, "control_id", "");
  const std::string entity_id = lua_get_string(L, "entity_id", "");
  auto control = find_control<AControl>(control_id);
  auto entity = control->FindEntity(entity_id);
  if (!entity)
    CRUSH("entity should be not NULL entity id: " + entity_id +
          " in control: " + control_id);
  return entity;
}

std::vector<hgeVector> table_points(lua_State* L) {
  std::vector<hgeVector> points;
  lua_get_points(L, "points", points);
  return points;
}

// The table's time line; angles (degrees) are turned into radians.
std::vector<KeyFrame> table_time_line(lua_State* L, bool angles = false) {
  std::vector<std::pair<float, float>> time_line;
  lua_get_time_line(L, "time_line", time_line);
  // Only the second number of each pair is scaled and the first is left as is, so (0.5, 180)
  // becomes (0.5, about 3.14159).
  if (angles)
    for (auto& key : time_line) key.second *= kDegreesToRadians;
  return to_key_frames(time_line);
}

int motion_mode(lua_State* L) {
  // Only the exact text "line", which is also the default when the key is absent, selects kLine;
  // "curve", "Line" or any other text selects kCurve.
  return lua_get_string(L, "type_of_motion", "line") == "line"
             ? MotionTransform::kLine
             : MotionTransform::kCurve;
}

// Puts the target at the first point and starts the motion along them.
template <typename Target>
void start_motion(lua_State* L, Target& target) {
  const int mode = motion_mode(L);
  const std::vector<hgeVector> points = table_points(L);
  const float speed = lua_get_float(L, "speed", 1.0f);
  const std::string on_finish = lua_get_string(L, "on_finish", "");
  auto motion = std::make_shared<MotionTransform>(&target, mode, points, speed,
                                                  on_finish);
  // A motion that cannot run has been logged and leaves the target alone.
  if (!motion->GetKeyPoints().empty())
    target.SetPosition(points[0].x, points[0].y);
  // The transform is added even when it kept no key points.
  target.AddTransform(std::move(motion));
}

// Sets the target's alpha to the first value and fades it along the rest.
template <typename Target>
void start_fade(lua_State* L, Target& target) {
  // The value is read and then discarded, so any type_of_motion, "curve" included, gives the same
  // fade.
  lua_get_string(L, "type_of_motion", "line");  // only straight lines fade
  const std::vector<KeyFrame> keys = table_time_line(L);
  const std::string on_finish = lua_get_string(L, "on_finish", "");
  // Made first: a key value outside 0..1 is fatal before anything changes.
  auto fade = std::make_shared<AlphaTransform>(&target, 0, keys, on_finish);
  // A NaN or infinite first value is not applied as the starting alpha, and an empty time line
  // keeps the current alpha.
  if (!keys.empty() && std::isfinite(keys[0].value))
    target.SetAlpha(keys[0].value);
  target.AddTransform(std::move(fade));
}

int hge_control_ge_get_position(lua_State* L) {
  auto entity = entity_arg(L, "control_ge_get_position", Case::kUpper);
  const hgeVector position = entity->GetPosition();
  lua_pushnumber(L, position.x);
  lua_pushnumber(L, position.y);
  return 2;
}

int hge_control_ge_set_position(lua_State* L) {
  // Arguments 3 and 4 are x and y, in the entity's own coordinates as SetPosition takes them.
  entity_arg(L, "control_ge_set_position", Case::kUpper)
      ->SetPosition(number_arg(L, 3), number_arg(L, 4));
  return 0;
}

int hge_control_ge_get_hotspot(lua_State* L) {
  auto entity = entity_arg(L, "control_ge_get_hotspot", Case::kUpper);
  const hgeVector hot_spot = entity->GetHotSpot();
  lua_pushnumber(L, hot_spot.x);
  lua_pushnumber(L, hot_spot.y);
  return 2;
}

int hge_control_ge_set_hotspot(lua_State* L) {
  entity_arg(L, "control_ge_set_hotspot", Case::kUpper)
      ->SetHotSpot(number_arg(L, 3), number_arg(L, 4));
  return 0;
}

int hge_control_ge_get_alpha(lua_State* L) {
  lua_pushnumber(L, entity_arg(L, "control_ge_get_alpha")->GetAlpha());
  return 1;
}

int hge_control_ge_set_alpha(lua_State* L) {
  entity_arg(L, "control_ge_set_alpha")->SetAlpha(number_arg(L, 3));
  return 0;
}

int hge_control_ge_set_scale(lua_State* L) {
  entity_arg(L, "control_ge_set_scale")->SetScale(number_arg(L, 3));
  return 0;
}

int hge_control_ge_get_rotation(lua_State* L) {
  lua_pushnumber(L, entity_arg(L, "control_ge_get_rotation")->GetRotation());
  return 1;
}

int hge_control_ge_set_rotation(lua_State* L) {
  entity_arg(L, "control_ge_set_rotation")->SetRotation(number_arg(L, 3));
  return 0;
}

int hge_control_ge_add_rotation(lua_State* L) {
  auto entity = entity_arg(L, "control_ge_add_rotation");
  // This is a read-modify-write: add_rotation(c, e, 0.1) on an entity at 1.0 leaves it at 1.1.
  entity->SetRotation(entity->GetRotation() + number_arg(L, 3));
  return 0;
}

int hge_control_ge_get_hide(lua_State* L) {
  lua_pushboolean(L, entity_arg(L, "control_ge_get_hide")->IsHidden());
  return 1;
}

int hge_control_ge_set_hide(lua_State* L) {
  entity_arg(L, "control_ge_set_hide")->SetHide(script::arg_bool(L, 3));
  return 0;
}

int hge_control_ge_set_sprite(lua_State* L) {
  auto entity = entity_arg(L, "control_ge_set_sprite");
  const std::string name = script::arg_string(L, 3, "control_ge_set_sprite");
  std::shared_ptr<hgeSprite> sprite;
  // With no resource manager, or with an unknown sprite name, the entity keeps its current picture
  // and only a warning is logged.
  if (g_resource_manager) sprite = g_resource_manager->GetSprite(name);
  if (!sprite) {
    if (g_hge)
      g_hge->System_Log(
          "WARNING: control_ge_set_sprite: no sprite '%s' for entity '%s'.",
          name.c_str(), entity->GetName().c_str());
    return 0;
  }
  entity->SetSprite(*sprite);
  return 0;
}

[[noreturn]] void cannot_restart(lua_State* L, const char* function) {
  // The ids are read again from arguments 1 and 2 for the message. Both restart and finish use
  // this function, so a failed finish also reports "can't restart".
  CRUSH("can't restart graphics entity with id:'" +
        script::arg_string(L, 2, function) +
        "' for control with id: " + script::arg_string(L, 1, function));
}

// Engine particle systems have no finishing callback, so the optional text
// only names the callback of particle-library effects. Entity effects loop
// while they are shown, as when they were made.
int hge_control_ge_restart(lua_State* L) {
  auto entity = entity_arg(L, "control_ge_restart");
  // Only the four effect kinds listed below are handled; every other kind is fatal through
  // cannot_restart.
  switch (entity->GetKind()) {
    case Entity::kAnimation:
      entity->GetAnimation()->Play();
      break;
    case Entity::kAnimationEx:
      entity->GetAnimationEx()->Play();
      break;
    case Entity::kParticles:
      // The system is stopped with Halt(true) and only then started, in that order.
      entity->GetParticles()->Halt(true);
      entity->GetParticles()->Start();
      break;
    case Entity::kMagicParticles: {
      auto effect = entity->GetMagicParticles();
      // Stop comes before Restart(true). The finishing callback is replaced only when a third
      // argument is given; otherwise this code leaves the earlier one alone.
      effect->Stop();
      effect->Restart(true);
      if (script::arg_count(L) >= 3)
        effect->SetFinishCallback(
            script::arg_string(L, 3, "control_ge_restart"));
      break;
    }
    default:
      cannot_restart(L, "control_ge_restart");
  }
  return 0;
}

int hge_control_ge_finish(lua_State* L) {
  auto entity = entity_arg(L, "control_ge_finish");
  switch (entity->GetKind()) {
    case Entity::kAnimation:
      entity->GetAnimation()->Stop();
      break;
    case Entity::kAnimationEx:
      entity->GetAnimationEx()->Stop();
      break;
    case Entity::kParticles:
      // Here Halt is called with no argument, unlike the Halt(true) in control_ge_restart.
      entity->GetParticles()->Halt();
      break;
    case Entity::kMagicParticles:
      entity->GetMagicParticles()->Stop();
      break;
    default:
      cannot_restart(L, "control_ge_finish");
  }
  return 0;
}

int hge_control_ge_remove_transform(lua_State* L) {
  // Argument 3 is passed straight to ClearTransforms; control_ge_sync_with_sound makes the same
  // call with false.
  entity_arg(L, "control_ge_remove_transform")
      ->ClearTransforms(script::arg_bool(L, 3));
  return 0;
}

bool centred(lua_State* L, int position, const char* function) {
  // An absent or nil argument means centred; any given text other than exactly "center" means not
  // centred.
  if (lua_isnoneornil(L, position)) return true;
  return script::arg_string(L, position, function) == "center";
}

int hge_control_ge_attach_to_mouse(lua_State* L) {
  auto entity = entity_arg(L, "control_ge_attach_to_mouse");
  if (centred(L, 3, "control_ge_attach_to_mouse")) {
    // Centring puts the hot spot at half the picture, so a 64×32 sprite gets (32, 16). Kinds
    // without a picture keep their hot spot and are still carried.
    if (const hgeSprite* picture = picture_of(*entity))
      entity->SetHotSpot(picture->GetWidth() * 0.5f,
                         picture->GetHeight() * 0.5f);
  }
  g_cursor_manager->CarryEntity(entity);
  return 0;
}

// The first entity follows the second.
int hge_control_ge_attach_ge(lua_State* L) {
  // The follower's ids are arguments 1 and 2 and the leader's are 3 and 4; argument 5 becomes 1
  // for centred or 0 otherwise.
  auto follower = entity_arg(L, "control_ge_attach_ge");
  const std::string leader_control =
      script::arg_string(L, 3, "control_ge_attach_ge");
  const std::string leader_id =
      script::arg_string(L, 4, "control_ge_attach_ge");
  auto leader = entity_of(leader_control, leader_id, Case::kLower);
  // Both entities are looked up before anything is attached, so if either is missing the call is
  // fatal and no attachment is made.
  leader->AttachEntity(follower, centred(L, 5, "control_ge_attach_ge") ? 1 : 0);
  // The follower takes its place at once.
  const hgeVector position = leader->GetPosition();
  leader->SetPosition(position.x, position.y);
  return 0;
}

int hge_control_ge_sync_with_sound(lua_State* L) {
  auto entity = entity_arg(L, "control_ge_sync_with_sound");
  const std::string sound =
      script::arg_string(L, 3, "control_ge_sync_with_sound");
  const std::string on_finish =
      script::arg_string(L, 4, "control_ge_sync_with_sound");
  // Earlier transforms are cleared before the sound starts.
  entity->ClearTransforms(false);
  // The sound starts here, before the transform exists, so it plays from the moment of the call.
  const HCHANNEL channel = g_audio_manager->PlayLongEffect(sound);
  // A sound that cannot play is fatal in the transform's own words.
  entity->AddTransform(std::make_shared<SyncTransform>(
      dynamic_cast<SyncEntity*>(entity.get()), channel, on_finish));
  return 0;
}

int hge_control_ge_move_to(lua_State* L) {
  // table_arg has to run first, because table_entity and the readers after it take their fields
  // from the table it leaves on the stack.
  table_arg(L, "control_ge_move_to");
  auto entity = table_entity(L);
  start_motion(L, *entity);
  return 0;
}

int hge_control_ge_alpha_to(lua_State* L) {
  table_arg(L, "control_ge_alpha_to");
  auto entity = table_entity(L);
  start_fade(L, *entity);
  return 0;
}

int hge_control_ge_rotate_to(lua_State* L) {
  table_arg(L, "control_ge_rotate_to");
  auto entity = table_entity(L);
  // The table gives the values in degrees and they are converted here; the start angle is applied
  // only when it is finite.
  const std::vector<KeyFrame> keys = table_time_line(L, true);
  const std::string on_finish = lua_get_string(L, "on_finish", "");
  auto rotation =
      std::make_shared<RotationTransform>(entity.get(), keys, on_finish);
  if (!keys.empty() && std::isfinite(keys[0].value))
    entity->SetRotation(keys[0].value);
  entity->AddTransform(std::move(rotation));
  return 0;
}

int hge_control_ge_rotate_ex_to(lua_State* L) {
  table_arg(L, "control_ge_rotate_ex_to");
  auto entity = table_entity(L);
  // A missing anchor defaults to (0, 0) and a missing radius to 0.
  const hgeVector anchor = lua_get_vector(L, "anchor", hgeVector(0, 0));
  const float radius = lua_get_float(L, "radius", 0.0f);
  const std::vector<KeyFrame> keys = table_time_line(L, true);
  const std::string on_finish = lua_get_string(L, "on_finish", "");
  auto rotation = std::make_shared<RotationTransformEx>(
      entity.get(), keys, anchor.x, anchor.y, radius, on_finish);
  if (!keys.empty() && std::isfinite(keys[0].value)) {
    // The entity is placed on the circle at the first angle before the transform is added, so it
    // is already at the start point.
    const hgeVector start = RotationTransformEx::PointOnCircle(
        anchor.x, anchor.y, radius, keys[0].value);
    entity->SetPosition(start.x, start.y);
  }
  entity->AddTransform(std::move(rotation));
  return 0;
}

int hge_control_ge_scale_to(lua_State* L) {
  table_arg(L, "control_ge_scale_to");
  auto entity = table_entity(L);
  const std::vector<KeyFrame> keys = table_time_line(L);
  const std::string on_finish = lua_get_string(L, "on_finish", "");
  auto scale = std::make_shared<ScaleTransform>(entity.get(), keys, on_finish);
  if (!keys.empty() && std::isfinite(keys[0].value))
    entity->SetScale(keys[0].value);
  entity->AddTransform(std::move(scale));
  return 0;
}

int hge_control_ge_set_rotation_ex(lua_State* L) {
  table_arg(L, "control_ge_set_rotation_ex");
  auto entity = table_entity(L);
  // A "rotation" of 90 in the table becomes about 1.5708 radians before PointOnCircle is called.
  const float angle = lua_get_float(L, "rotation", 0.0f) * kDegreesToRadians;
  const hgeVector anchor = lua_get_vector(L, "anchor", hgeVector(0, 0));
  const float radius = lua_get_float(L, "radius", 0.0f);
  const hgeVector point =
      RotationTransformEx::PointOnCircle(anchor.x, anchor.y, radius, angle);
  // Only the position changes; no transform is added and the entity's own rotation is left as it
  // was.
  entity->SetPosition(point.x, point.y);
  return 0;
}

int hge_control_move_to(lua_State* L) {
  table_arg(L, "control_move_to");
  auto control = find_control<AControl>(lua_get_string(L, "control_id", ""));
  // The control itself is the Target, so controls use the same motion and fade helpers as
  // entities.
  start_motion(L, *control);
  return 0;
}

int hge_control_alpha_to(lua_State* L) {
  table_arg(L, "control_alpha_to");
  auto control = find_control<AControl>(lua_get_string(L, "control_id", ""));
  start_fade(L, *control);
  return 0;
}

}  // namespace

// The {nullptr, nullptr} sentinel must stay last.
const luaL_Reg kHgeEntitiesFunctions[] = {
    HGE_SCRIPT_FUNCTION("control_ge_get_position", hge_control_ge_get_position),
    HGE_SCRIPT_FUNCTION("control_ge_set_position", hge_control_ge_set_position),
    HGE_SCRIPT_FUNCTION("control_ge_get_hotspot", hge_control_ge_get_hotspot),
    HGE_SCRIPT_FUNCTION("control_ge_set_hotspot", hge_control_ge_set_hotspot),
    HGE_SCRIPT_FUNCTION("control_ge_get_alpha", hge_control_ge_get_alpha),
    HGE_SCRIPT_FUNCTION("control_ge_set_alpha", hge_control_ge_set_alpha),
    HGE_SCRIPT_FUNCTION("control_ge_set_scale", hge_control_ge_set_scale),
    HGE_SCRIPT_FUNCTION("control_ge_get_rotation", hge_control_ge_get_rotation),
    HGE_SCRIPT_FUNCTION("control_ge_set_rotation", hge_control_ge_set_rotation),
    HGE_SCRIPT_FUNCTION("control_ge_add_rotation", hge_control_ge_add_rotation),
    HGE_SCRIPT_FUNCTION("control_ge_get_hide", hge_control_ge_get_hide),
    HGE_SCRIPT_FUNCTION("control_ge_set_hide", hge_control_ge_set_hide),
    HGE_SCRIPT_FUNCTION("control_ge_set_sprite", hge_control_ge_set_sprite),
    HGE_SCRIPT_FUNCTION("control_ge_restart", hge_control_ge_restart),
    HGE_SCRIPT_FUNCTION("control_ge_finish", hge_control_ge_finish),
    HGE_SCRIPT_FUNCTION("control_ge_remove_transform",
                        hge_control_ge_remove_transform),
    HGE_SCRIPT_FUNCTION("control_ge_attach_to_mouse",
                        hge_control_ge_attach_to_mouse),
    HGE_SCRIPT_FUNCTION("control_ge_attach_ge", hge_control_ge_attach_ge),
    HGE_SCRIPT_FUNCTION("control_ge_sync_with_sound",
                        hge_control_ge_sync_with_sound),
    HGE_SCRIPT_FUNCTION("control_ge_move_to", hge_control_ge_move_to),
    HGE_SCRIPT_FUNCTION("control_ge_alpha_to", hge_control_ge_alpha_to),
    HGE_SCRIPT_FUNCTION("control_ge_rotate_to", hge_control_ge_rotate_to),
    HGE_SCRIPT_FUNCTION("control_ge_rotate_ex_to", hge_control_ge_rotate_ex_to),
    HGE_SCRIPT_FUNCTION("control_ge_scale_to", hge_control_ge_scale_to),
    HGE_SCRIPT_FUNCTION("control_ge_set_rotation_ex",
                        hge_control_ge_set_rotation_ex),
    HGE_SCRIPT_FUNCTION("control_move_to", hge_control_move_to),
    HGE_SCRIPT_FUNCTION("control_alpha_to", hge_control_alpha_to),
    {nullptr, nullptr}};
