-- The splash sequence the game starts with (config.ini: [splash_screens]).
-- Items play front first: the studio card, the title card, the intro video
-- (a click skips it), then the loading screen, which loads the static
-- resources one group a frame.

g_splash_screens = {
  { kind = "image", back = "assets/data/pictures/splash_studio.png",
    fadein = 0.5, wait = 1.0, fadeout = 0.5 },
  { kind = "image", back = "assets/data/pictures/splash_title.png",
    fadein = 0.5, wait = 1.0, fadeout = 0.5 },
  { kind = "video", video_path = "assets/video/intro.ogv" },
  { kind = "loading",
    image_path = "assets/data/pictures/loading.png",
    image_rect = { 0, 0, 1024, 768 },
    image_position = { 0, 0 },
    -- The bar fills the brass frame of the picture from the left.
    progress_image = "assets/data/pictures/progress.png",
    progress_image_rect = { 320, 630, 384, 46 },
    font_path = "assets/system/font/font_normal.fnt",
    text_label = "Please wait. Loading...",
    text_position = { 512, 570 },
    text_mode = 2,
    font_color = "0xFFF3D27A",
  },
}
