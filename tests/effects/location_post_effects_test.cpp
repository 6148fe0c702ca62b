// Post-effects over a location's field: the delayed switch to the picture
// list, the camera's photos (choice, clicks, fading) and the fun-box, the
// queue taking every field click, and broken settings.
#include <string>

#include "effects/fun_box_effect.h"
#include "effects/photo_location_post_effect.h"
#include "items/location_fixture.h"

namespace {

// Settings of a photo effect; `extra` replaces or adds keys.
std::string PhotoSettings(const std::string& extra = "") {
  return "{ magic_particles = 'none', time_to_fade = 1, color = 'FFFFFFFF', "
         "part_x = 0, part_y = 0, show_search_item_count = 3, sound = '', "
         "photo_sprite = 'square', photo_hotspot_x = 16, photo_hotspot_y = "
         "16, scale_min = 1, scale_max = 1, rotation_min = 0, rotation_max = "
         "0, time_to_fade_photos_delay = 2, full_screen_flash_spr = 'card', "
         "full_screen_flash_spr_x = 0, full_screen_flash_spr_y = 0, " +
         extra + " }";
}

class PostEffectsTest : public LocationTest {
 protected:
  // Three entries with one piece each, in caption mode.
  LocationScreen& OpenThree() {
    return Open(Location("{ " + Entry("a", {"{100, 100}"}, "square") +
                         Entry("b", {"{300, 100}"}, "square") +
                         Entry("c_no_photo", {"{500, 100}"}, "square") + " }"));
  }
  PhotoLocationPostEffect& Photo() {
    return dynamic_cast<PhotoLocationPostEffect&>(
        *location_->GetPostEffects().front());
  }
};

TEST_F(PostEffectsTest, ToImageModeWaitsItsTime) {
  LocationScreen& location = OpenThree();
  ASSERT_EQ(1, location.GetListMode());
  Run("hge.location_to_image_mode(0)");
  location.OnUpdate(0.01f);
  EXPECT_EQ(1, location.GetListMode());
  EXPECT_TRUE(location.GetPostEffects().empty());
  Run("hge.location_to_image_mode(1500)");
  RunUntil([&] { return location.GetListMode() == 0; }, 0.01f, 3.0f);
  EXPECT_EQ(0, location.GetListMode());
  EXPECT_TRUE(location.GetPostEffects().empty());
}

TEST_F(PostEffectsTest, PhotosShowUnfoundItemsAndFindThemWhenClicked) {
  LocationScreen& location = OpenThree();
  location.OnFieldClick(300, 100);  // b is found before the camera
  Run("hge.location_photo_effect(" + PhotoSettings() + ")");
  location.OnUpdate(0.01f);  // flash and photos set up
  location.OnUpdate(0.01f);  // no particles to wait for: photos chosen
  ASSERT_EQ(PhotoLocationPostEffect::kPhotos, Photo().GetStage());
  // Asked for three: only a is left ("no_photo" is never photographed).
  ASSERT_EQ(1u, Photo().GetPhotos().size());
  EXPECT_EQ("a", Photo().GetPhotos()[0].item_id);
  // c's piece lies under no photo: the queue takes the click, c stays.
  listener_.seen.clear();
  location.OnFieldClick(500, 100);
  EXPECT_EQ(Piece::kOnField, PieceOf(2, 0).GetState());
  EXPECT_EQ("USER_CLICK_ON_FIELD_WRONG;", listener_.seen);
  // The photo over a finds it as a click on its piece would.
  location.OnFieldClick(100, 100);
  EXPECT_EQ(Piece::kFlying, PieceOf(0, 0).GetState());
  EXPECT_TRUE(Photo().GetPhotos().empty());
}

TEST_F(PostEffectsTest, TheFlashFadesFirstThenThePhotosAfterTheirDelay) {
  OpenThree();
  Run("hge.location_photo_effect(" + PhotoSettings() + ")");
  location_->OnUpdate(0.01f);
  location_->OnUpdate(0.01f);
  struct Step {
    float seconds;
    float flash, photo;
  };
  const Step steps[] = {
      {0.5f, 0.5f, 1.0f}, {1.5f, 0.0f, 1.0f}, {2.5f, 0.0f, 0.5f}};
  float done = 0.0f;
  for (const Step& step : steps) {
    for (; done < step.seconds - 0.0001f; done += 0.01f)
      location_->OnUpdate(0.01f);
    EXPECT_NEAR(step.flash, Photo().GetFlashAlpha(), 0.02f) << step.seconds;
    EXPECT_NEAR(step.photo, Photo().GetPhotoAlpha(), 0.02f) << step.seconds;
  }
  // Over once the photos have faded: 2 s of delay and 1 s of fading.
  const float rest = RunUntil(
      [&] { return location_->GetPostEffects().empty(); }, 0.01f, 1.0f);
  EXPECT_TRUE(location_->GetPostEffects().empty());
  EXPECT_NEAR(3.0f, done + rest, 0.05f);
}

TEST_F(PostEffectsTest, AFunBoxPlaysUntilItsAnimationStops) {
  OpenThree();
  Run("hge.location_funbox_effect({ id = 'box', animation = 'ring_turning', "
      "position = { 200, 200 } })");
  const float t = RunUntil([&] { return location_->GetPostEffects().empty(); },
                           0.01f, 2.0f);
  EXPECT_NEAR(0.2f, t, 0.05f);  // two frames at 10 a second
}

TEST_F(PostEffectsTest, BrokenSettingsAreFatalWithTheirTexts) {
  OpenThree();
  struct Case {
    std::string code;
    std::string text;
  };
  const Case cases[] = {
      {"hge.location_photo_effect(5)",
       "param not table. location_photo_effect."},
      {"hge.location_funbox_effect('x')",
       "param not table. location_funbox_effect."},
      {"hge.location_photo_effect({ time_to_fade = 1 })",
       "Error param 'magic_particles' is nil"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, MessageOf(FatalText([&] { ExecChunk(L, c.code); })))
        << c.code;
  Run("hge.location_photo_effect(" +
      PhotoSettings("full_screen_flash_spr = 'nothing'") + ")");
  EXPECT_EQ("full_screen_flash_spr not set for photo effect.",
            MessageOf(FatalText([&] { location_->OnUpdate(0.01f); })));
}

}  // namespace
