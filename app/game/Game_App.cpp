#include "app/game/Game_App.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "app/game/Desktop_Services.h"
#include "app/game/Platform_Commands.h"
#include "app/game/Screen_Commands.h"
#include "core/Manager_DB.h"
#include "core/Manager_Settings.h"
#include "core/save/Saved_Game_Store.h"
#include "core/save/Web_Addresses.h"
#include "engine/Engine.h"
#include "engine/Http_Client.h"
#include "engine/Log.h"
#include "engine/Log_File.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/Sqlite_Key_Value_Store.h"
#include "engine/driver/Script.h"
#include "app/game/Layout_Watch.h"
#include "localisation/Language_Choice.h"
#include "engine/driver/Script_Runner.h"
#include "engine/kv/Data_Dir_Lock.h"
#include "engine/navigation/Navigation.h"
#include "game/Game.h"
#include "game/State_Trace.h"
#include "platform/App_Control.h"
#include "platform/Desktop_Url_Opener.h"
#include "platform/Headless_Alerts.h"
#include "platform/Headless_Url_Opener.h"
#include "platform/Posix_System_Info.h"
#include "platform/Alerts.h"
#include "platform/Window_Alerts.h"
#include "platform/rooms/Room_Client.h"
#include "server/Embedded_Web_Service.h"
#include "server/rooms/Room_Service_Host.h"

namespace wh {
namespace {

constexpr float Headless_Frame = 1.0f / 30;       // [Units: s] one headless frame
constexpr int Max_Frames_To_Main_Menu = 30 * 60;  // [Units: frames] give up after a minute
const char* Main_Menu_Scene = "01_Main_Menu";

Log_Level Parse_Level(const std::string& s) {
  if (s == "debug") return Log_Level::Debug;
  if (s == "info") return Log_Level::Info;
  if (s == "error") return Log_Level::Error;
  return Log_Level::Warning;
}

// Steps the HTTP client once a frame, after the updates that start requests.
class Http_Step_System final : public Engine_System {
 public:
  explicit Http_Step_System(Http_Client& http) : Http_(http) {}
  void Update_Step(float) override { Http_.Step(); }

 private:
  Http_Client& Http_;
};

// What the player is told when the store file was found damaged: what was
// read back out of it and where the damaged copy lies. Never silent: a new
// game that starts in place of the player's own says why.
Alert Salvage_Alert(const Store_Salvage& salvage) {
  const auto kept = [&salvage](std::string_view key) {
    return std::find(salvage.Keys.begin(), salvage.Keys.end(), key) != salvage.Keys.end();
  };
  const bool cat = kept(save::Saved_Game_Key);
  const bool settings = kept(Manager_Settings::Settings_Key);
  const std::string copy = std::filesystem::path(salvage.Aside_Path).filename().string();
  // Short enough for the dialog, which shows about two lines.
  if (cat)
    return Alert{"Your saved game was rescued",
                 std::string("Your cat") + (settings ? " and settings were" : " was") +
                     " read back from the damaged file, kept as " + copy + ".",
                 {}};
  return Alert{"Your saved game could not be read",
               std::string(settings ? "Only your settings could be read back" : "Nothing could be read back") +
                   ", so a new game starts; the damaged file is kept as " + copy + ".",
               {}};
}

}  // namespace

Game_App::Game_App(Game_Options options)
    : Options_(std::move(options)), Lock_(std::make_unique<kv::Data_Dir_Lock>()), Engine_(std::make_unique<Engine>()) {
  Log::Set_Min_Level(Parse_Level(Options_.Log_Level));
  if (Options_.Data_Dir.empty()) Options_.Data_Dir = Default_Data_Dir();
  if (!Lock_Data_Dir()) {
    // Nothing of the data directory is opened: only the dialog that says why.
    Set_Up_Alerts();
    return;
  }
  if (!Options_.Headless) Set_Up_Log_File();
  std::uint64_t seed = Options_.Seed;
  if (seed == 0) seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Engine_->Rng().Seed(seed);
  Set_Up_Services(seed);
  Register_Game(*Engine_);
}

Game_App::~Game_App() {
  if (auto* store = Engine_->Service<Key_Value_Store>()) store->Save();
  Engine_.reset();  // the game's objects go before the services they use
  if (Log_File_) Log::Set_Sink(&Log::Print_To_Stderr);
}

void Game_App::Set_Up_Log_File() {
  // Not over the picture: in a file the player can find.
  Log_File_ = Log_File::Open(Options_.Data_Dir + "/whiskerholt.log");
  bool to_stderr = false;
  if (!Log_File_) {
    std::error_code ec;
    const std::filesystem::path fallback = std::filesystem::temp_directory_path(ec) /
                                           ("whiskerholt-" + std::to_string(static_cast<long>(getuid())));
    Log_File_ = Log_File::Open((fallback / "whiskerholt.log").string());
    to_stderr = true;
  }
  if (!Log_File_) return;  // stderr alone, as headless
  std::shared_ptr<Log_File> file = Log_File_;
  Log::Set_Sink([file, to_stderr](const Log_Line& line) {
    file->Write(line);
    if (to_stderr) Log::Print_To_Stderr(line);
  });
  if (to_stderr)
    Log::Error("The log cannot be written in the data directory \"" + Options_.Data_Dir + "\"; it goes to " +
               Log_File_->Path() + " and here");
}

std::shared_ptr<Key_Value_Store> Game_App::Open_Store(std::optional<Alert>& tell_player) {
  Sqlite_Store_Options store_options;
  // Looked for one by one in a damaged file: what the player would miss most.
  store_options.Salvage_Keys = {std::string(save::Saved_Game_Key), std::string(Manager_Settings::Settings_Key),
                                std::string(save::Restriction_Key), std::string(save::Damaged_Save_Key)};
  const std::string path = Options_.Data_Dir + "/store.db";
  std::unique_ptr<Sqlite_Key_Value_Store> disk = Sqlite_Key_Value_Store::Open_Sqlite_Store(path, store_options);
  if (disk) {
    if (disk->Salvage()) tell_player = Salvage_Alert(*disk->Salvage());
    return disk;
  }
  // The folder cannot be written (or the file is another's): play on what it
  // holds, in memory, and say so, since nothing of this run will be kept.
  auto memory = std::make_shared<Memory_Key_Value_Store::Disk>();
  memory->Saved = Sqlite_Key_Value_Store::Read_Rows_Read_Only(path, store_options.Salvage_Keys);
  const bool has_game = memory->Saved.count(save::Saved_Game_Key) > 0;
  Unwritable_ = "the store in \"" + Options_.Data_Dir + "\" cannot be written";
  Log::Error("The data directory \"" + Options_.Data_Dir + "\" cannot be written: " +
             (has_game ? "the saved game is read from it, but" : "no saved game can be read from it, and") +
             " nothing of this run will be kept");
  tell_player = Alert{"Your progress will not be kept",
                      std::string("The game cannot write to its folder, so nothing from now on is saved; ") +
                          (has_game ? "your saved game was loaded." : "a new game starts."),
                      {}};
  return std::make_shared<Memory_Key_Value_Store>(memory);
}

void Game_App::Finish_Saves() {
  // A save asked for just before the window closed is still being written
  // (a table a frame): run on until the hub has stored it, within a bound.
  constexpr int Max_Finish_Frames = 600;
  const Component_Ref<Manager_DB> hub(Manager_DB::Find_Hub(*Engine_));
  int frames = 0;
  while (hub.Get() && hub.Get()->Save_Under_Way() && frames < Max_Finish_Frames) {
    Engine_->Step_Frame(Headless_Frame);
    ++frames;
  }
  if (frames > 0) Log::Info("Closing: ran " + std::to_string(frames) + " more frames to finish writing the saved game");
  if (auto* store = Engine_->Service<Key_Value_Store>(); store && !store->Save())
    Log::Error("Closing: the store could not be written; the last save point on disk is kept");
}

bool Game_App::Quit_Requested() const { return App_ && App_->Quit_Requested(); }

std::string Game_App::Default_Data_Dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/whiskerholt";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/whiskerholt";
  return "whiskerholt-data";
}

bool Game_App::Lock_Data_Dir() {
  long holder = 0;
  std::string why;
  switch (Lock_->Take(Options_.Data_Dir, &holder, &why)) {
    case kv::Data_Dir_Lock::Result::Held:
      return true;
    case kv::Data_Dir_Lock::Result::Unavailable:
      // Nothing can be written there either; the store's opening says so.
      Log::Warning("The data directory cannot be locked: " + why);
      return true;
    case kv::Data_Dir_Lock::Result::Taken:
      break;
  }
  Refusal_ = "Another Whiskerholt game" + (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
             " is already playing with the data directory \"" + Options_.Data_Dir +
             "\", so this one closes without touching it; close the other game first, or start this one with another "
             "--data-dir.";
  return false;
}

int Game_App::Refuse() {
  // On stderr in the window too: a player who started the game from a
  // terminal looks there, and the dialog may be closed unread.
  std::fprintf(stderr, "%s\n", Refusal_.c_str());
  return Exit_Data_Dir_In_Use;
}

void Game_App::Set_Up_Alerts() {
  if (Options_.Headless) {
    auto headless = std::make_shared<Headless_Alerts>();
    Alert_Queue_ = &headless->Queue();
    Alerts_ = headless;
  } else {
    // Drawn as dialogs once the window is open (it adds them to its frame).
    Window_Alerts_ = std::make_shared<Window_Alerts>(*Engine_);
    Alert_Queue_ = &Window_Alerts_->Queue();
    Alerts_ = Window_Alerts_;
  }
  Engine_->Provide<Alerts>(Alerts_);
}

void Game_App::Set_Up_Services(std::uint64_t seed) {
  std::optional<Alert> store_alert;
  std::shared_ptr<Key_Value_Store> store = Open_Store(store_alert);
  Engine_->Provide<Key_Value_Store>(store);

  Engine_->Provide<System_Info>(std::make_shared<Posix_System_Info>());
  Set_Up_Alerts();
  if (store_alert) Alerts_->Show(std::move(*store_alert));
  if (Options_.Headless)
    Engine_->Provide<Url_Opener>(std::make_shared<Headless_Url_Opener>());
  else
    Engine_->Provide<Url_Opener>(std::make_shared<Desktop_Url_Opener>());
  App_ = std::make_shared<Loop_App_Control>();
  Engine_->Provide<App_Control>(App_);
  // Navigation meshes that take longer than a frame to build are kept here.
  Navigation::Of(*Engine_).Set_Cache_Directory(Options_.Data_Dir + "/navmesh");

  Http_ = std::make_shared<Http_Client>();
  Engine_->Provide<Http_Client>(Http_);
  Http_System_ = std::make_unique<Http_Step_System>(*Http_);
  Engine_->Add_System(Http_System_.get());
  // No web host configured: the game's endpoints are served in-process.
  Web_ = std::make_shared<Embedded_Web_Service>(*Http_, Engine_->Clock());
  Engine_->Provide<Embedded_Web_Service>(Web_);
  auto addresses = std::make_shared<Web_Addresses>();
  if (!Options_.Web_Server.empty()) {
    std::string base = Options_.Web_Server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.rfind("http://", 0) == 0 || base.rfind("https://", 0) == 0) {
      addresses->Date_Base_Url = addresses->Version_Base_Url = base;
    } else {
      Log::Error("The web server \"" + Options_.Web_Server + "\" is not an http:// or https:// address; the game serves its own");
    }
  }
  Engine_->Provide<Web_Addresses>(addresses);
  Provide_Desktop_Services(*Engine_, Options_.Data_Dir, seed);

  Room_Service_Host_Config rooms;
  if (!Options_.Rooms_Server.empty()) {
    rooms.Server_Address = Options_.Rooms_Server;
    if (const auto colon = Options_.Rooms_Server.rfind(':'); colon != std::string::npos) {
      rooms.Server_Address = Options_.Rooms_Server.substr(0, colon);
      const int port = std::atoi(Options_.Rooms_Server.c_str() + colon + 1);
      if (port > 0 && port <= 65535)
        rooms.Server_Port = static_cast<std::uint16_t>(port);
      else
        Log::Error("The room server's port in \"" + Options_.Rooms_Server + "\" is not a port; using " +
                   std::to_string(rooms.Server_Port));
    }
  }
  Rooms_ = std::make_unique<Room_Service_Host>(rooms);
  Rooms_->Start(store);
  Engine_->Provide<Room_Client>(Rooms_->Client());
  Engine_->Add_System(Rooms_.get());
}

int Game_App::Run(std::ostream& out) {
  if (!Refusal_.empty() && Options_.Headless) return Refuse();
  const int code = !Options_.Headless      ? Run_Window(out)
                   : Options_.Script.empty() ? Run_Frames(out)
                                             : Run_Script(out);
  if (code != 0 || Unwritable_.empty()) return code;
  // A run that played through still failed the player if nothing was kept.
  std::fprintf(stderr, "Nothing of this run was kept: %s.\n", Unwritable_.c_str());
  return Exit_Progress_Not_Kept;
}

int Game_App::Run_Frames(std::ostream& out) {
  Engine_->Load_First_Scene(First_Scene);
  std::string shown = Engine_->Active_Scene();
  out << "scene " << shown << '\n';
  int limit = Options_.Frames >= 0 ? Options_.Frames : Max_Frames_To_Main_Menu;
  for (int i = 0; i < limit; ++i) {
    Engine_->Step_Frame(Headless_Frame);
    if (Engine_->Active_Scene() != shown) {
      shown = Engine_->Active_Scene();
      out << "scene " << shown << '\n';
    }
    if (Options_.Frames < 0 && shown == Main_Menu_Scene && !Engine_->Is_Loading()) break;
    if (App_->Quit_Requested()) break;
  }
  return 0;
}

namespace {

// The language the run's texts are in, as the system's locale chooses it.
std::string Run_Language_Code() {
  return std::string(Language_Code(Text_Language_From_Locale(System_Messages_Locale())));
}

}  // namespace

// As quitting and starting again over the same data directory: the saves
// under way are written, every object of the game goes (the persistent
// managers too) and the game begins at its first scene. The engine and the
// outside services stay, signed out, with nothing pending.
void Game_App::Restart_Game() {
  Finish_Saves();
  std::vector<Scene_Object*> roots;
  Engine_->For_Each_Root([&roots](Scene_Object& o) { roots.push_back(&o); });
  for (Scene_Object* o : roots) Engine_->Destroy(o);
  Engine_->Step_Frame(Headless_Frame);
  End_Desktop_Service_Session(*Engine_);
  Engine_->Load_First_Scene(First_Scene);
}

int Game_App::Run_Script(std::ostream& out, Window_Frame* window) {
  std::ifstream file(Options_.Script);
  std::stringstream text;
  text << file.rdbuf();
  Script_Runner runner(*Engine_, out);
  Register_Driver(runner);
  Install_Desktop_Service_Commands(runner, *Engine_);
  Install_Screen_Commands(runner, *Engine_, window);
  Window_Script_Hooks window_hooks;
  if (window) {
    window_hooks.Close_Window = [this, window] { Close_Window_Now(*window); };
    window_hooks.Press_Back_Key = [this] { Press_Back_Key_Now(); };
  }
  Install_Platform_Commands(runner, *Engine_, Alert_Queue_, std::move(window_hooks));
  runner.Register_Command("restart", {0, 0, {}}, [this](const Script_Command&) { Restart_Game(); });
  if (auto* web = Engine_->Service<Embedded_Web_Service>())
    runner.Hooks().Set_Server_Date = [web](const std::string& reply) { web->Set_Date_Reply(reply); };
  auto script = Script::Parse(text.str(), runner.Extra_Specs());
  const Script_Error& error = script.Error();
  if (!script) {
    out << "script " << Options_.Script << " line " << error.Line << ": " << error.Message << '\n';
    return Exit_Script_Malformed;
  }
  std::unique_ptr<Layout_Watch> watch;
  if (Options_.Check_Layout || (window && !Options_.Screens_Folder.empty())) {
    watch = std::make_unique<Layout_Watch>(*Engine_, Run_Language_Code(), Options_.Check_Layout,
                                           Options_.Screens_Folder, window);
    Engine_->Add_System(watch.get());
  }
  std::unique_ptr<State_Trace> trace;
  if (Options_.Trace_Every > 0) {
    trace = std::make_unique<State_Trace>(*Engine_, out, Options_.Trace_Every);
    Engine_->Add_System(trace.get());
  }
  Engine_->Load_First_Scene(First_Scene);
  int failures = runner.Run(*script);
  if (watch) {
    failures += watch->Report(out);
    Engine_->Remove_System(watch.get());
  }
  if (trace) {
    trace->Write_Line();
    Engine_->Remove_System(trace.get());
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace wh
