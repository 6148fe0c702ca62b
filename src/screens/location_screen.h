// The hidden-object location: a standard screen that also reads the
// location table named like the screen, owns the search items and their
// pieces, routes field clicks to the topmost piece, judges each click right
// or wrong, records finds through the scripts, restores them on entry and
// tells the scripts when everything is found.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "screens/ascreen.h"
#include "script/lua_handler.h"

class Bandit;
class BonusItem;
class CasualItem;
class CollectibleItem;
class DoorItem;
class Entity;
class ErrorClick;
class Event;
class ILocationPostEffect;
class InteractiveItem;
class InteractiveItemOnLocation;
class SearchItem;
class UsableItem;

class hgeParticleSystem;

class LocationScreen : public AScreen {
 public:
  // Control ids (id_in_cpp) that the location handles itself.
  static constexpr int kFieldControlId = 10;
  static constexpr int kInventoryControlId = 11;

  LocationScreen(HGE* hge, const std::string& script_file,
                 const std::string& table_name);
  ~LocationScreen() override;

  bool OnControlClick(int id) override;
  bool IsEpisodeScreen() const override { return true; }
  bool SavesProgressOnLeave() const override { return true; }
  void OnUpdate(float dt) override;
  void RenderLayer(const std::string& name) override;
  bool LoadResources(float dt) override;
  bool FreeResources(float dt) override;
  void OnItemEvent(void* item, const std::string& kind,
                   const std::string& action) override;

  // Reads the location table again; every item list starts empty.
  void LoadLocation();
  // Drops what the scripts report as found.
  void ApplySavedProgress();
  // What items tell their location: `sender` may be null.
  void OnObjectNotify(SearchItem* sender, const std::string& kind,
                      const std::string& request);
  // 0 image mode, 1 caption mode; other values are ignored.
  void SetListMode(int mode);
  int GetListMode() const { return list_mode_; }
  // Judges a click on the play field at (x, y).
  void OnFieldClick(float x, float y);
  // Finds the first piece of the first search item with this id that still
  // has pieces, as if the player had clicked it.
  void MakeSearchItemFound(const std::string& id);
  int CountSearchItemsLeft() const;
  int CountUsableItemsLeft() const;
  // An inventory item resting in its slot under the point.
  bool IsOverInventoryItem(float x, float y) const;
  bool IsOverUsableItem(float x, float y) const;
  // Judges a click on the inventory panel at (x, y).
  void OnInventoryClick(float x, float y);
  // The dragged inventory item goes back to its slot: at once when
  // `accepted`, else flying.
  void ReleaseDraggedItem(bool accepted);
  // Inventory items learn whether they lie on this location (1) or not (2).
  void SyncInventoryStates();
  std::shared_ptr<UsableItem> FindUsableItem(const std::string& id) const;
  std::shared_ptr<DoorItem> FindDoorItem(const std::string& id) const;
  // Whether the search item with this id has reached the shown part of the
  // list; fatal for an id that is not in the list (image mode).
  bool IsSearchItemOnPanel(const std::string& id) const;
  bool UsesInventory() const { return using_interactive_items_; }
  const std::vector<std::shared_ptr<UsableItem>>& GetUsableItems() const {
    return usable_items_;
  }
  const std::vector<std::shared_ptr<DoorItem>>& GetDoorItems() const {
    return door_items_;
  }
  const std::vector<std::shared_ptr<InteractiveItemOnLocation>>&
  GetItemsOnLocation(int kind) const {
    return items_on_location_[kind];
  }
  bool IsOverSearchItem(float x, float y) const;
  bool IsAllFound() const;
  const std::string& GetPlace() const { return place_; }
  // Runs the flights and strike-outs that are under way to their end, so
  // that everything is recorded before the location is left.
  void FinishPendingAnimations(float dt);

  const std::vector<std::shared_ptr<SearchItem>>& GetSearchItems() const {
    return search_items_;
  }
  const std::vector<Entity*>& GetClickList() const { return click_list_; }
  const std::vector<std::shared_ptr<CollectibleItem>>& GetCoins() const {
    return coins_;
  }
  const std::vector<std::shared_ptr<CollectibleItem>>& GetMarks() const {
    return marks_;
  }
  const std::vector<std::shared_ptr<BonusItem>>& GetBonusItems() const {
    return bonus_items_;
  }
  const std::vector<std::shared_ptr<CasualItem>>& GetCasualItems() const {
    return casual_items_;
  }
  // True when no coin ("coin") or mark ("mark") still lies on the field.
  bool AllCollectiblesTaken(const std::string& kind) const;
  // Points the player at a piece that can be taken now; with nothing to
  // point at, fires the rest event that says why. Does nothing without
  // hint particles or a "particles_magic" name.
  void ShowHint();
  // How near the mouse is to the nearest piece on the field, or collected
  // item bound to this location: 1 within "min_radius", -1 beyond
  // "max_radius", 0 when there is none.
  float GetTemperature() const;
  // The rest check: fires a rest event when the player has nothing left to
  // click here.
  void CanClickAnyItem();
  void AddErrorClick(std::shared_ptr<ErrorClick> click);
  const std::vector<std::shared_ptr<ErrorClick>>& GetErrorClicks() const {
    return error_clicks_;
  }
  hgeParticleSystem* GetHintParticles() const { return hint_particles_.get(); }
  float GetRemainingEmission() const { return remaining_emission_; }
  // Queues an effect played over the field; while one is queued the front
  // one takes every field click.
  void AddPostEffect(std::shared_ptr<ILocationPostEffect> effect);
  const std::deque<std::shared_ptr<ILocationPostEffect>>& GetPostEffects()
      const {
    return post_effects_;
  }
  // True when a shown bonus item's id contains `id`.
  bool IsBonusEnabled(const std::string& id) const;
  const std::vector<std::shared_ptr<Bandit>>& GetBandits() const {
    return bandits_;
  }
  // Disabling hides every bandit at once.
  void EnableBandits(bool enable);
  bool AreBanditsEnabled() const { return bandits_enabled_; }
  // Shows the first bandit with this id at once until it is shot; false
  // when there is none.
  bool ShowBandit(const std::string& id);
  // Stable: equal layers keep their order.
  void SortClickList();
  void RemoveFromClickList(const Entity* entity);
  void AddShownWidth(float width) { shown_width_ += width; }
  float GetShownWidth() const { return shown_width_; }
  // True when the point lies in the play area, where a click that nothing
  // takes is a wrong one.
  static bool IsInPlayArea(float x, float y);

 private:
  // Counts this location out; the last one drops the items' settings.
  void ForgetLocation();
  template <typename LoadCommon, typename Read>
  void ReadItemList(lua_State* L, const char* common_key,
                    LoadCommon load_common, const char* list_key, Read read);
  void LoadSearchItems(lua_State* L);
  // Reads coins or marks (`list_key` under `common_key`); a fault names
  // the item's index and the location.
  template <typename Item>
  void LoadCollectibles(lua_State* L, const char* common_key,
                        const char* list_key, const char* item_text,
                        const char* items_text,
                        std::vector<std::shared_ptr<CollectibleItem>>* list);
  void LoadBonusItems(lua_State* L);
  void LoadCasualItems(lua_State* L);
  void OnBonusEvent(const Event& event);
  void LoadHints(lua_State* L);
  // The hint's second choice: a hot spot or door the player can use now
  // blinks. Counts those that wait for an item the player has not got.
  bool BlinkUsableOrDoor(int* waiting_for_items);
  // The rules of the rest check: something can still be clicked.
  bool AnyItemClickable() const;
  // The usable item with this id is being asked about, needs nothing, or
  // needs an item within the player's reach: what is bound to it can be
  // taken now or soon.
  bool HotSpotOpens(const std::string& usable_id) const;
  void UpdateHintsAndErrorClicks(float dt);
  void LoadBandits(lua_State* L);
  // One bandit shows at a time: the shown one runs its course, then the
  // next is picked at random (never the same twice running).
  void UpdateBandits(float dt);
  // Gives the click to the shown bandit; true when it took it.
  bool ClickBandit(float x, float y);
  void LoadItemsOnLocation(lua_State* L, int kind);
  void LoadUsableItems(lua_State* L, bool doors);
  // Inventory items drawn and clicked here: not deleted, not dragged, not
  // bound to another location.
  bool ShowsInventoryItem(const InteractiveItem& item) const;
  void RenderInventory();
  // Lays the list out for the mode, even when it is the current one.
  void ApplyListMode(int mode);
  void ShuffleSearchItems();
  // Enabled entries side by side from the list's origin.
  void PlaceImageRow();
  void ShowInList(SearchItem& item);
  // Exchanges two entries together with their places in the list.
  void SwapListPlaces(size_t a, size_t b);
  std::vector<std::shared_ptr<SearchItem>>::iterator FirstCompleteItem();
  void PromoteFlyingItems();
  // Image mode: the first completed entry shrinks and the others slide
  // left; a finished one makes room for the next waiting entry.
  void ShiftList(float dt, bool leaving);
  void RemoveDoneFoundEntries();
  bool IsRecorded(const std::string& key, const std::string& id) const;
  void RenderClickList(bool top_layer);

  std::vector<std::shared_ptr<UsableItem>> usable_items_;
  std::vector<std::shared_ptr<DoorItem>> door_items_;
  // Interactive, then evidence items lying on the location.
  std::vector<std::shared_ptr<InteractiveItemOnLocation>> items_on_location_[2];
  std::vector<std::shared_ptr<SearchItem>> search_items_;
  std::vector<Entity*> click_list_;
  std::vector<std::shared_ptr<CollectibleItem>> marks_;
  std::vector<std::shared_ptr<CollectibleItem>> coins_;
  std::vector<std::shared_ptr<BonusItem>> bonus_items_;
  std::vector<std::shared_ptr<CasualItem>> casual_items_;
  std::vector<std::shared_ptr<Bandit>> bandits_;
  std::unique_ptr<hgeParticleSystem> hint_particles_;
  int hint_rate_ = 0;
  float emission_time_ = 2.0f;
  float remaining_emission_ = 0.0f;
  std::string particles_magic_;
  std::string search_item_rest_ = "SEARCH_ITEM_REST";
  std::string usable_item_rest_ = "USABLE_ITEM_REST";
  std::string sublocation_rest_ = "SUBLOCATION_REST";
  std::string no_item_rest_ = "NO_ITEM_REST";
  std::vector<std::shared_ptr<ErrorClick>> error_clicks_;
  // Kept when the location is loaded again.
  std::deque<std::shared_ptr<ILocationPostEffect>> post_effects_;
  class BonusEventListener;
  std::unique_ptr<BonusEventListener> bonus_listener_;
  bool bandits_enabled_ = false;
  float shown_width_ = 0.0f;
  std::string on_all_found_ = "FoundAllItemsOnCurrentLocation";
  std::string on_field_click_;
  std::string on_interactive_item_click_;
  bool using_interactive_items_ = false;
  std::string place_;
  bool all_found_ = false;
  int list_mode_ = 0;
  LuaHandler on_search_added_on_panel_;
};
