// Process-wide state: everything that outlives a single screen, in one
// place, each with who creates it, when, and who destroys it. Start-up
// (main, then Game::Init) builds it in the order below; teardown
// (Game::~Game, then main) takes it down in reverse.
//
// Access rules:
// - The engine: an object that is given the engine when it is built (the
//   game window, screens, GUI lists, the audio and cursor managers, cursors,
//   splash items, the player) keeps it in its `hge_` member and reaches it
//   only that way; every other function uses g_hge. No class or file
//   reaches the engine both ways.
// - A service published here is reached through its global, never through
//   a second pointer kept elsewhere. The services reached through their
//   class instead (listed at the end) have no global here.
// - The audio and cursor managers are never null: a do-nothing manager
//   stands in while the real one does not exist, so no caller tests them.
//   The script state and the resource manager may be null (before they are
//   built and after teardown); their callers test them.
#pragma once

#include <string>

#include "app/fallback_ptr.h"
#include "managers/null_audio_manager.h"
#include "managers/null_cursor_manager.h"
#include "platform/hge.h"

struct lua_State;
class hgeParticleManager;
class MagicParticlesManager;
class ResourseManager;
struct Trophies;

// The engine interface. main() creates it before anything else and
// publishes it here; the game window publishes its own again when it runs
// (the same engine). main() clears it after the game window is gone and
// releases the engine. Tests set their fake engine.
extern HGE* g_hge;
// One line to the game's log through g_hge; nothing while there is none.
void log_line(const std::string& text);

// The engine particle manager (fire-and-forget engine particle systems)
// and the particle-library manager (every emitter of "assets/particles/",
// the free-running effects). Game::Init builds both, in that order, before
// the script state, unless they already exist (a test's own); Game teardown
// destroys the ones it built right after the cursor manager, the
// particle-library manager before the engine one, and clears the pointers. Null
// outside the game's life; screens, entities, controls and script functions
// test them.
extern hgeParticleManager* g_particle_manager;
extern MagicParticlesManager* g_magic_particles_manager;

// The script state. lua_init() (Game::Init) creates it and runs the first
// script; script::shutdown() (Game teardown) closes it and sets it back to
// null.
extern lua_State* g_lua_state;

// The resource manager. The loading splash item creates it (its
// constructor publishes itself here, a second one is fatal); Game teardown
// deletes it (its destructor clears the pointer). Null until the loading
// splash ran.
extern ResourseManager* g_resource_manager;

// The audio manager. Game::Init builds and owns the real one (after the
// script state) and publishes it; Game teardown puts the do-nothing one
// back and destroys it. Assigning nullptr puts the do-nothing one back.
extern FallbackPtr<IAudioManager, NullAudioManager> g_audio_manager;

// The cursor manager. Game::Init builds and owns the real one last (after
// the splash screen) and publishes it; Game teardown takes it down first.
// Assigning nullptr puts the do-nothing one back.
extern FallbackPtr<ICursorManager, NullCursorManager> g_cursor_manager;

// What the trophy script functions work on (net/trophies.h): a plain
// object for the whole run. Its sender is created on first use (Create)
// and deleted by Destroy.
extern Trophies g_trophies;

// Process-wide state reached through its owner, in start-up order:
// - GameConfig (app/game_config.h): values read from config.ini by main()
//   and the game window; plain values, never destroyed.
// - The developer state (app/debug.h): the system font, loaded by
//   DebugInit() in Game::Init and freed by DebugShutdown() in teardown; the
//   developer-mode flag, off until the scripts turn it on.
// - KeyNames (app/key_names.h): the key-name table, built in Game::Init.
// - The script runtime's own state: the scheduled call named in panic texts
//   (script/lua_support.h), the control lookup (script/control_lookup.h,
//   installed by AScreen::InstallControlLookup when the splash screen
//   starts) and the exception a native function keeps across a protected
//   call (script_api/script_function.h); plain values for the whole run.
// - The script event listeners (hge_events.cpp): added and removed by the
//   scripts, owned until the process ends.
// - The player (Player::Get(), events/player.h) with the process-wide event
//   dispatcher: Game::Init creates it after the audio manager; it lives
//   until the process ends, because screens and controls destroyed after
//   the game still leave its dispatcher.
// - The scheduler (ScheduleEventManager::Instance(),
//   managers/schedule_event_manager.h): created on first use, lives until
//   the process ends; tests replace it with ResetInstance().
// - The game window's screen machinery (AGameWindow's class-wide
//   operations, app/agame_window.h): the registered screens, the current
//   screen, the previous-screen stack, the scene-work stack and the screen
//   fade (AGameWindow::Fade()). Filled from the splash screen on; emptied
//   by the game window's destructor.
// - The game clock (Game::GetGameClock()): reset when the game is built.
// - The automatic control ids (AControl::NextAutomaticId()): a counter
//   from 1024 for the whole run.
