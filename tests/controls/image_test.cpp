// Images: pictures by name (sprites and animations), the finish callback,
// frames, blinking, event answers and drawing.
#include "controls/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/hge_sprite.h"
#include "events/event.h"
#include "support/script_fixture.h"
#include "widget_fixture.h"

namespace {

using Controls::Image;

// Each test loads an image whose finish callback is 'record' and whose 'show' event handler is
// 'pick'.
class ImageTest : public WidgetTest {
 protected:
  std::shared_ptr<Image> Pictured(const std::string& sprite) {
    return Load<Image>(
        "{id = 'img', kind = 'image', rect = {10, 20, 50, 40}, sprite = '" +
        sprite +
        "', on_finish_anim = 'record',"
        " on_event = {event_names = {'show'}, handler = 'pick'}}");
  }
  std::string Fatal(const std::function<void()>& action) {
    return MessageOf(FatalText(action));
  }
  // The alpha byte is scaled to 0..1, which is why the tests compare with a tolerance of one or
  // two steps of 1/255.
  static float Alpha(const Image& image) {
    return static_cast<float>(image.color >> 24) / 255.0f;
  }
};

TEST_F(ImageTest, IsNeverHoveredNorClicked) {
  auto image = Pictured("track");
  // Images are disabled and static, so the list never hovers, focuses or clicks them.
  EXPECT_FALSE(image->bEnabled);
  EXPECT_TRUE(image->bStatic);
}

TEST_F(ImageTest, PicturesByNameSpritesAnimationsAndNone) {
  auto image = Pictured("track");
  EXPECT_EQ("track", image->GetPictureName());
  EXPECT_TRUE(image->HasPicture());
  EXPECT_FALSE(image->IsAnimated());
  EXPECT_FALSE(image->IsPlaying());
  // Play has no effect on a still sprite.
  image->Play();  // nothing on a sprite
  EXPECT_FALSE(image->IsPlaying());

  image->SetPicture("spin");
  EXPECT_TRUE(image->IsAnimated());
  EXPECT_TRUE(image->IsPlaying());
  image->Stop();
  // Setting the name it already has leaves the stopped animation stopped.
  image->SetPicture("spin");  // the same name does not restart it
  EXPECT_FALSE(image->IsPlaying());

  // An unknown name is kept as the name, but the image has no picture and draws nothing.
  image->SetPicture("nowhere");
  EXPECT_FALSE(image->HasPicture());
  EXPECT_EQ("nowhere", image->GetPictureName());
  image->Render();
  EXPECT_TRUE(Drawn().empty());

  image->SetPicture("track");
  image->SetPicture("");
  EXPECT_FALSE(image->HasPicture());
  EXPECT_EQ("", image->GetPictureName());
}

TEST_F(ImageTest, DrawsItsPictureStretchedInItsColour) {
  auto image = Pictured("thumb");
  image->color = 0x80FFFFFF;
  // The rectangle {10, 20, 50, 40} is drawn from (10,20) to (60,60), in the image's own colour
  // 0x80FFFFFF.
  image->Render();
  ASSERT_EQ(1u, hge.quads.size());
  EXPECT_FLOAT_EQ(10.0f, hge.quads[0].v[0].x);
  EXPECT_FLOAT_EQ(20.0f, hge.quads[0].v[0].y);
  EXPECT_FLOAT_EQ(60.0f, hge.quads[0].v[2].x);
  EXPECT_FLOAT_EQ(60.0f, hge.quads[0].v[2].y);
  EXPECT_EQ(0x80FFFFFFu, hge.quads[0].v[0].col);
  // Its own copy: the shared picture keeps its colour.
  EXPECT_EQ(0xFFFFFFFFu,
            harness_.resources->GetSprite("thumb")->GetVertexColor());
}

TEST_F(ImageTest, EndOfAnAnimationCallsTheFinishFunctionOnce) {
  auto image = Pictured("once");
  // Eight updates of 0.3 s give 2.4 s. The one-shot animation stops and calls 'record' once with
  // the id and the picture name; a looping one never calls it.
  for (int i = 0; i < 8; ++i) image->Update(0.3f);
  EXPECT_FALSE(image->IsPlaying());
  EXPECT_EQ(std::vector<std::string>{"img,once"}, Calls());
  auto looping = Pictured("spin");
  for (int i = 0; i < 8; ++i) looping->Update(0.3f);
  EXPECT_TRUE(looping->IsPlaying());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ImageTest, FramesOnlyOfAnimationsAndWithinTheirCount) {
  auto image = Pictured("spin");
  // Frame 2 is within the animation's frames; 5 is out of range and fatal.
  image->SetFrame(2);
  EXPECT_EQ("incorrect frame index: 5 control id: img",
            Fatal([&] { image->SetFrame(5); }));
  image->SetPicture("track");
  EXPECT_EQ("error. Image should be an animation. Control id: img",
            Fatal([&] { image->SetFrame(0); }));
  // Having no picture at all gives the same fatal error as a still sprite.
  image->SetPicture("");
  EXPECT_EQ("error. Image should be an animation. Control id: img",
            Fatal([&] { image->SetFrame(0); }));
}

TEST_F(ImageTest, BlinkToHideFadesOutThreeTimesThenHides) {
  auto image = Pictured("track");
  // The final action "hide" is applied when the blink ends.
  image->SetBlink(2.0f, 3.0f, "hide");
  EXPECT_TRUE(image->IsBlinking());
  // Alpha at 0, 0.4, 0.8, 1.2 and 1.6 s.
  const float expected[] = {1.0f, 0.0f, 1.0f, 0.0f, 1.0f};
  for (float alpha : expected) {
    image->Update(0.4f);
    EXPECT_NEAR(alpha, Alpha(*image), 1.0f / 255.0f);
  }
  // The sixth update ends the blink: the image is hidden and its colour is reset to opaque white.
  image->Update(0.4f);
  EXPECT_FALSE(image->IsBlinking());
  EXPECT_FALSE(image->bVisible);
  EXPECT_EQ(0xFFFFFFFFu, image->color);
}

TEST_F(ImageTest, BlinkWithoutDurationOrFrequencyStopsAtOnce) {
  auto image = Pictured("track");
  // A zero in either of the first two arguments ends the blink at once but still applies the final
  // action; a NaN also ends it at once.
  image->SetBlink(0.0f, 1.0f, "hide");
  EXPECT_FALSE(image->IsBlinking());
  EXPECT_FALSE(image->bVisible);
  image->SetBlink(1.0f, 0.0f, "show");
  EXPECT_FALSE(image->IsBlinking());
  EXPECT_TRUE(image->bVisible);
  image->SetBlink(std::nanf(""), 1.0f, "");
  EXPECT_FALSE(image->IsBlinking());
}

TEST_F(ImageTest, InvisibleImageLightsUpAndStaysShown) {
  auto image = Pictured("track");
  // The image starts fully transparent, so the blink begins from alpha 0.
  image->color = 0x00FFFFFF;
  image->SetBlink(1.0f, 1.0f, "show");
  // Phase speed 3 pi: alpha 0 at 0 s, 1 at 1/3 s.
  const float expected[] = {0.0f, 1.0f};
  for (float alpha : expected) {
    image->Update(1.0f / 3);
    EXPECT_NEAR(alpha, Alpha(*image), 2.0f / 255.0f);
  }
  // After the blink ends, the "show" action leaves the image visible and opaque.
  image->Update(0.5f);
  EXPECT_FALSE(image->IsBlinking());
  EXPECT_TRUE(image->bVisible);
  EXPECT_EQ(0xFFFFFFFFu, image->color);
}

TEST_F(ImageTest, EventAnswerNamesTheNewPicture) {
  // The handler returns the event's text, and the image uses it as the name of its new picture.
  Run("function pick(event, text) return text end");
  auto image = Pictured("track");
  image->OnEvent(Event("show", "spin"));
  EXPECT_EQ("spin", image->GetPictureName());
  EXPECT_TRUE(image->IsAnimated());
  // An event not listed in event_names is fatal.
  EXPECT_EQ("can't find event name 'hide'.",
            Fatal([&] { image->OnEvent(Event("hide")); }));
  // The special description carries the current picture name.
  EXPECT_EQ("sprite = \"spin\"", image->ToStringSpecial());
}

}  // namespace
