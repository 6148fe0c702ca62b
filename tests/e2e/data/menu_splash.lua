-- Splash table of the menu test: the demo's, without the studio and title
-- pictures, so that the loading screen (which loads the resources) comes
-- first.
dofile("assets/data/scripts/splash.lua")
for i = #g_splash_screens, 1, -1 do
  if g_splash_screens[i].kind ~= "loading" then
    table.remove(g_splash_screens, i)
  end
end
