#include "app/game.h"

#include "app/console.h"
#include "app/debug.h"
#include "app/game_config.h"
#include "app/game_services.h"
#include "app/globals.h"
#include "app/key_names.h"
#include "app/scene_works.h"
#include "app/user_folder.h"
#include "app/version_check.h"
#include "engine/hge_font.h"
#include "engine/hge_gui.h"
#include "engine/hge_particle_manager.h"
#include "events/player.h"
#include "items/interactive_item.h"
#include "items/usable_item.h"
#include "managers/audio_manager.h"
#include "managers/cursor_manager.h"
#include "managers/resourse_manager.h"
#include "net/trophies.h"
#include "particles/magic_particles_manager.h"
#include "platform/hge.h"
#include "screens/iscreen.h"
#include "screens/splash_screen.h"
#include "script/lua_support.h"

namespace {

const char* kBanner = "Clockwork hidden-object engine 1.0";
#ifdef NDEBUG
const char* kBuildKind = "release";
#else
const char* kBuildKind = "debug";
#endif
// The passphrase of "assets.dat" unless config.ini names another one.
const char* kDefaultPackPassphrase = "tulvimex";
// Linux has no system mouse speed; the middle of the 1..20 scale.
const int kDefaultMouseSpeed = 10;

// The one player lives until the process ends: screens and controls that
// are destroyed after the game still unregister their listeners from it.
std::unique_ptr<Player> g_player_profile;

}  // namespace

Game::Game(HGE* hge, std::unique_ptr<IGameServices> services)
    : AGameWindow(hge),
      services_(services ? std::move(services)
                         : std::make_unique<GameServices>()),
      decorator_(hge) {
  SetServices(services_.get());
  clock_paused_by_focus_ = false;
  clock_paused_by_script_ = false;
  clock_total_ = 0.0f;
}

Game::~Game() {
  // The console's controls may call scripts: they go before the script
  // state does.
  SetConsoleContainer(nullptr);
  console_container_.reset();
  ShutdownManagers();
  SetServices(nullptr);
}

bool Game::PreInit() { return true; }

bool Game::Init() {
  hge_->System_Log("exe version: %s", kBanner);
  hge_->System_Log(
      "exe build: %s\n",
      (std::string(__TIME__) + " " + __DATE__ + " " + kBuildKind).c_str());
  AttachPacks();

  // Common initialisation: the user's copy may move the user folder.
  GameConfig::path_prefix = hge_->Ini_GetString(
      "game", "path_prefix", GameConfig::path_prefix.c_str());
  GameConfig::path_postfix = hge_->Ini_GetString(
      "game", "path_postfix", GameConfig::path_postfix.c_str());
  KeyNames::Build();

  InitDebugFont();
  InitParticles();
  InitScripts();
  GameConfig::dialog_outside_color = GameConfig::ParseColor(
      hge_->Ini_GetString("settings", "dialog_outside_color", "0x88000000"));
  InitConsole();
  InitSystemCursor();
  InitAudio();

  std::string version = VersionCheck::Run(
      hge_, GetUserFolder(GameConfig::title), GameConfig::kInitialConfig);
  hge_->System_Log("Config version: %s", version.c_str());

  GameConfig::exit_handler_name =
      hge_->Ini_GetString("settings", "exit_game_window_handler",
                          "CommonInterface_OnGameWindowClose");
  GameConfig::splash_lua_file =
      hge_->Ini_GetString("splash_screens", "lua_file", "");
  GameConfig::splash_table_name =
      hge_->Ini_GetString("splash_screens", "lua_table_name", "");
  GameConfig::first_screen_after_splash = hge_->Ini_GetString(
      "splash_screens", "first_screen_id_after_splash_screen", "");

  CreatePlayer();
  CreateSplashScreen();
  CreateCursorManager(GameConfig::IsTrue(
      hge_->Ini_GetString("settings", "use_system_cursor", "false")));
  PushSceneWork(std::make_shared<SceneWorkUpdate>());
  return true;
}

void Game::AttachPacks() {
  if (!hge_->Resource_AttachPack("assets.pak"))
    hge_->System_Log("can't load file %s", "assets.pak");
  std::string passphrase =
      hge_->Ini_GetString("game", "pack_passphrase", kDefaultPackPassphrase);
  if (!hge_->Resource_AttachPack("assets.dat", passphrase.c_str()))
    hge_->System_Log("can't load file %s", "assets.dat");
}

bool Game::Update(float dt) {
  // The game stands still while the console shows, so no key or click meant
  // for the console reaches it.
  if (console_ && console_->IsShown()) return GetQuit();
  UpdateClock(dt);
  // A control keeps the cursor suspended by asking again every frame.
  g_cursor_manager->ClearSuspended();
  UpdateSceneWorks(dt);

  bool over = hge_->Input_IsMouseOver();
  if (over && !mouse_inside_) {
    services_->DispatchEvent("HGE_MOUSE_ENTER");
    mouse_inside_ = true;
  } else if (!over && mouse_inside_) {
    services_->DispatchEvent("HGE_MOUSE_LEAVE");
    mouse_inside_ = false;
  }
  if (!HasSceneWork() && mouse_inside_) {
    services_->DispatchEvent("HGE_MOUSE_LEAVE");
    mouse_inside_ = false;
  }
  return GetQuit();
}

void Game::UpdateClock(float dt) {
  if (!clock_paused_by_focus_ && !clock_paused_by_script_) clock_total_ += dt;
}

bool Game::Render() {
  std::shared_ptr<IScreen> screen = GetCurrentScreen();
  if (!screen) return false;
  if (!hge_->Gfx_BeginScene()) return false;
  hge_->Gfx_Clear(0);
  screen->RenderBackground();
  screen->Render();
  decorator_.Render(MayLoadDecoration(*screen));
  if (screen->IsFocusLost()) screen->RenderFocusLostOverlay();
  RenderOverlays();
  hge_->Gfx_EndScene();
  return false;
}

bool Game::MayLoadDecoration(const IScreen& screen) const {
  if (&screen != splash_screen_) return true;
  const auto* splash = dynamic_cast<const SplashScreen*>(&screen);
  return !splash || splash->GetItemCount() < 2;
}

void Game::RenderOverlays() {
  if (console_ && console_->IsShown()) console_container_->Render();
  g_cursor_manager->Render();
  // With the item-over-cursor flag the dragged inventory item draws here,
  // above the cursor, instead of in its screen's render control.
  if (GetItemOverCursor())
    if (auto item = InteractiveItem::FirstHeld(InteractiveItem::kInteractive))
      item->Render();
}

bool Game::FocusLost() {
  if (!hge_) return false;
  hge_->Channel_PauseAll();
  clock_paused_by_focus_ = true;
  services_->DispatchEvent("HGE_FOCUS_LOST");
  std::shared_ptr<IScreen> screen = GetCurrentScreen();
  if (screen && screen->NeedDarkOnFocusLost()) {
    screen->SetFocusLost(true);
    // The darkened frame stays visible while the engine is suspended.
    Render();
  }
  return false;
}

bool Game::FocusGain() {
  if (!hge_) return false;
  hge_->Channel_ResumeAll();
  clock_paused_by_focus_ = false;
  services_->DispatchEvent("HGE_FOCUS_GAIN");
  if (!hge_->Input_IsMouseOver()) {
    services_->DispatchEvent("HGE_MOUSE_ENTER");
    mouse_inside_ = true;
  } else {
    mouse_inside_ = false;
  }
  std::shared_ptr<IScreen> screen = GetCurrentScreen();
  if (screen && screen->NeedDarkOnFocusLost()) screen->SetFocusLost(false);
  return false;
}

bool Game::GfxRestore() {
  bool windowed = hge_->System_GetState(HGE_WINDOWED);
  decorator_.Layout();
  services_->ChangeVideoMode(windowed);
  return true;
}

bool Game::Exit() {
  std::shared_ptr<IScreen> screen = GetCurrentScreen();
  if (screen && screen->GetId() == "g_splash_screens") return true;
  if (services_->AskExitHandler()) return false;
  services_->SaveUserData();
  return true;
}

void Game::UpdateCursor(float dt) { g_cursor_manager->Update(dt); }

void Game::UpdateConsole(float dt) {
  if (!console_) return;
  if (!IsDeveloperMode()) {
    console_->SetShown(false);
    return;
  }
  if (hge_->Input_KeyDown(HGEK_F12)) console_->SetShown(!console_->IsShown());
  if (!console_->IsShown()) return;
  console_container_->Update(dt);
  // Keys come as key-down events and typed characters as character events.
  for (const hgeInputEventList* item = hge_->Input_GetFrameEvents(); item;
       item = item->next) {
    const hgeInputEvent& event = item->event;
    if (event.type == INPUT_KEYDOWN && event.key != HGEK_F12)
      console_->KeyClick(event.key, 0);
    else if (event.type == INPUT_CHAR && event.chr >= 32)
      console_->KeyClick(0, event.chr);
    else if (event.type == INPUT_MBUTTONUP && event.key == HGEK_LBUTTON)
      console_->MouseLButton(false);
  }
}

void Game::InitDebugFont() { DebugInit(); }

void Game::InitParticles() {
  if (!g_particle_manager) {
    particle_manager_ = std::make_unique<hgeParticleManager>();
    g_particle_manager = particle_manager_.get();
  }
  if (!g_magic_particles_manager) {
    magic_particles_manager_ =
        std::make_unique<MagicParticlesManager>(hge_, "assets/particles/");
    g_magic_particles_manager = magic_particles_manager_.get();
  }
}

void Game::InitScripts() {
  // The trophy sender exists before the first script runs, so a script may
  // send from there. The cipher table is shared with the score server: 192
  // hexadecimal digits in trophies/cipher_table, else the built-in one.
  std::string table_hex = hge_->Ini_GetString("trophies", "cipher_table", "");
  if (!table_hex.empty()) {
    if (auto table = TrophyCipher::TableFromHex(table_hex))
      g_trophies.cipher_table = *table;
    else
      hge_->System_Log(
          "WARNING: trophies/cipher_table is not a valid table; "
          "the built-in one is used.");
  }
  g_trophies.Create();
  // The first script file is lua/path_to_first_lua_file.
  lua_init();
}

void Game::InitConsole() {
  hgeFont* font = GetSystemFont();
  console_ = std::make_shared<Console>();
  console_->Init(static_cast<float>(hge_->System_GetState(HGE_SCREENWIDTH)),
                 static_cast<float>(hge_->System_GetState(HGE_SCREENHEIGHT)),
                 font ? font->GetHeight() : 0.0f);
  console_container_ = std::make_unique<hgeGUI>(hge_);
  console_container_->SetInputSuspended(true);
  console_container_->AddCtrl(console_);
  SetConsoleContainer(console_container_.get());
}

void Game::InitSystemCursor() {
  // A broken cursor description stops the start before any screen loads;
  // the cursor manager loads its own copy once it exists.
  LoadDefaultCursor(hge_);
}

void Game::InitAudio() {
  // Sounds come from the resource manager, which the loading screen
  // creates later; until then there is none to play.
  AudioManager::Resources resources;
  resources.effect = [](const std::string& name) -> HEFFECT {
    return g_resource_manager ? g_resource_manager->GetEffect(name) : 0;
  };
  resources.stream = [](const std::string& name) -> HSTREAM {
    return g_resource_manager ? g_resource_manager->GetStream(name) : 0;
  };
  audio_manager_ = std::make_unique<AudioManager>(
      hge_, "assets/audio/ambient/", "assets/audio/environmental/",
      "assets/audio/sound/effects.ini", std::move(resources));
  g_audio_manager = audio_manager_.get();
}

void Game::CreatePlayer() {
  g_player_profile =
      std::make_unique<Player>(hge_, 1, "Leon", "1", 0, kDefaultMouseSpeed);
}

void Game::CreateSplashScreen() {
  splash_screen_ = SplashScreen::Start(hge_, GameConfig::splash_lua_file,
                                       GameConfig::splash_table_name,
                                       GameConfig::first_screen_after_splash)
                       .get();
}

void Game::CreateCursorManager(bool use_system_cursor) {
  cursor_manager_ = std::make_unique<CursorManager>(hge_);
  g_cursor_manager = cursor_manager_.get();
  cursor_manager_->Add(LoadDefaultCursor(hge_));
  cursor_manager_->Select("default");
  cursor_manager_->SetSystem(use_system_cursor, false);
}

void Game::ShutdownManagers() {
  // The cursor manager came last and goes first; its default cursor frees
  // its texture while the engine still runs.
  g_cursor_manager = nullptr;
  cursor_manager_.reset();
  // The particle managers go before the scripts: a finish callback of an
  // effect must never find the script state gone. Only those built here.
  if (magic_particles_manager_) {
    g_magic_particles_manager = nullptr;
    magic_particles_manager_.reset();
  }
  if (particle_manager_) {
    g_particle_manager = nullptr;
    particle_manager_.reset();
  }
  // The inventory holds sprites of the resource manager.
  InteractiveItem::ClearAll();
  UsableItem::ResetCommon();
  script::shutdown();
  // A send still running is abandoned, never waited for.
  g_trophies.Destroy();
  g_audio_manager = nullptr;
  audio_manager_.reset();
  // The loading screen created it; it may hold textures until now.
  delete g_resource_manager;
  DebugShutdown();
  // The wide-screen decorator, a member, goes last with the window.
}
