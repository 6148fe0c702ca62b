-- First script of the console test: the demo's own first script with
-- developer mode on, so that F12 opens the developer console.
dofile("assets/data/scripts/system/g_user_data.lua")
hge.set_developer_mode(true)
