// The search round: the player drags evidence items from the panel onto
// the round's usable items (hot spots) on the field, against the clock.
// The evidence items of the round are the global ones whose "sub_game"
// names this round's index; the round waits (is not active) until the
// scripts make them appear.
#pragma once

#include <memory>
#include <vector>

#include "screens/mini_game/sub_game.h"

class InteractiveItem;
class UsableItem;

class MiniGameScreen::SubGameItemsSearch : public MiniGameScreen::SubGame {
 public:
  // Control ids (id_in_cpp) the round handles itself.
  static constexpr int kFieldControlId = 10;
  static constexpr int kEvidencePanelControlId = 13;
  // Evidence item states of the round.
  static constexpr int kFounded = 3;
  static constexpr int kAppearing = 4;
  static constexpr int kWaiting = 5;
  static constexpr int kHeld = 6;
  static constexpr int kFlyingBack = 7;
  static constexpr int kDeleted = 8;

  // Each usable item lies `layer_step` layers above the one before it.
  SubGameItemsSearch(MiniGameScreen* owner, int index, int layer_step);
  ~SubGameItemsSearch() override;

  // Also reads "usable_items".
  void LoadFromLua(lua_State* L, const std::string& screen_id) override;
  bool FreeResources(float dt) override;
  bool LoadResources(float dt) override;
  bool OnClick(int control_id, float x, float y) override;
  void RenderLayer(const std::string& value) override;
  void Update(float dt, bool paused) override;
  void SyncWithUserData() override;
  bool IsActive() const override;
  // 0 waiting to appear, 1 running, 2 done.
  int GetState() const override;
  void ClearDone() override;
  void Reset() override;
  void Complete() override;
  // "appeared" makes the waiting evidence items usable.
  void SetParam(const std::string& name, float value) override;

  // A usable item was used: the done test runs again.
  void OnUsableItemUsed() { UpdateDone(); }
  const std::vector<std::shared_ptr<UsableItem>>& GetUsableItems() const {
    return usable_items_;
  }
  // The evidence items bound to this round, in the evidence list's order.
  std::vector<std::shared_ptr<InteractiveItem>> GetEvidenceItems() const;
  bool HasAppeared() const { return appeared_; }

 private:
  // True when a usable item's "interact_on_id" names one of `items`.
  static bool Serves(
      const UsableItem& usable,
      const std::vector<std::shared_ptr<InteractiveItem>>& items);
  void UpdateDone();
  // The item named by "mouse_selection_id" flies back; the selection is
  // cleared.
  static void ReturnSelection();

  int layer_step_;
  bool appeared_ = false;
  std::vector<std::shared_ptr<UsableItem>> usable_items_;
};
