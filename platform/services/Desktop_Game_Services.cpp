/*
 * Plays the platform's services out of files under one data directory, so that what one run stores
 * the next one reads. A call does its file work at once, then posts its outcome to the engine's
 * event queue; the listeners hear it when the queue runs. Authenticate comes first: until it
 * succeeds, achievements, scores and the opening of saved games are refused. It also names the
 * cloud user when there is none yet. The cloud collects values in memory until Synchronize
 * exchanges them with that user's folder, from which the saved games are read too. Posted events
 * hold `this`, so a service must outlive its pending events.
 */
#include "platform/services/Desktop_Game_Services.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Random.h"

namespace fs = std::filesystem;

namespace wh {
namespace {

// The profile's seed is taken apart from the game's own draws, so that
// making a profile changes no other random outcome of the run.
constexpr std::uint64_t Profile_Seed_Mix = 0x9e3779b97f4a7c15ull;
constexpr const char* Profile_Name = "Player";
constexpr const char* Saved_Games_Error_Not_Signed_In = "the saved games need a signed-in player";

// Only a file that cannot be opened gives none; an empty file gives an empty string. Binary mode
// keeps the bytes as stored, which the cloud's values need.
std::optional<std::string> Read_File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text goes into a ".new" file that is then renamed over the old one, so a failed write leaves
// the old contents whole. A folder that could not be made shows itself as a failed open.
bool Write_File(const std::string& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string temporary = path + ".new";
  {
    // The inner block closes the stream before the rename, since Windows may refuse to rename an
    // open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text) || !out.flush()) return false;
  }
  fs::rename(temporary, path, ec);
  return !ec;
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

const char* Auth_Status_Name(Auth_Status status) {
  return status == Auth_Status::Authenticated ? "authenticated" : "not authenticated";
}

// Writers and readers both get their file names here, so a changed rule would lose sight of what
// is already stored. "save_1" stays as it is, while "a/b" becomes "user-" and 16 hex digits, so no
// separator reaches the path. An empty id, or one above 64 characters, is hashed too.
std::string Folder_Name_For(const std::string& id) {
  // The character is taken as unsigned because isalnum is undefined for negative values.
  const bool plain = !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
  });
  if (plain) return id;
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "user-%016llx", static_cast<unsigned long long>(h));
  return buffer;
}

// --- game services -------------------------------------------------------------

Desktop_Game_Services::Desktop_Game_Services(Engine& engine, std::string data_dir, std::uint64_t seed,
                                             std::function<Game_Services_Texts()> texts)
    : Engine_(engine), Data_Dir_(std::move(data_dir)), Seed_(seed), Texts_(std::move(texts)),
      Window_(engine, "Game_Services_Window") {}

// The file holds the id on its first line and the name on its second. A stored id wins over the
// seed, which counts only when the file is absent or its first line is empty; the same seed then
// gives the same id.
Game_Player Desktop_Game_Services::Profile() {
  const std::string path = Folder() + "/profile";
  if (std::optional<std::string> text = Read_File(path)) {
    std::istringstream lines(*text);
    Game_Player p;
    std::getline(lines, p.Id);
    std::getline(lines, p.Name);
    if (!p.Id.empty()) return p;
    Log::Warning("Desktop game services: the profile file is empty; a new profile is made");
  }
  Random draws(Seed_ ^ Profile_Seed_Mix);
  Game_Player p{"player-" + draws.Guid_V4(), Profile_Name};
  if (!Write_File(path, p.Id + "\n" + p.Name + "\n"))
    Log::Error("Desktop game services: the profile could not be written; this sign-in holds for this run only");
  return p;
}

void Desktop_Game_Services::Authenticate() {
  Auth_Event event;
  if (Sign_In_Works) {
    const Game_Player player = Profile();
    // Set before the event is posted, so Is_Authenticated already agrees with the event when a
    // listener asks.
    Signed_In_ = true;
    event = {Auth_Status::Authenticated, player, {}};
    // The cloud follows the player who signed in on this computer first.
    const std::string user_file = Data_Dir_ + "/cloud/user";
    if (!fs::exists(user_file)) Write_File(user_file, player.Id + "\n");
  } else {
    Signed_In_ = false;
    event = {Auth_Status::Not_Authenticated, std::nullopt, "the game services refused the sign-in"};
  }
  Platform_Event_Queue::Post_To(Engine_, [this, event] { Auth_Status_Changed.Emit(event); });
}

// Reads the file anew at each call and, unlike Profile, never makes one.
std::optional<Game_Player> Desktop_Game_Services::Local_Player() const {
  if (!Signed_In_) return std::nullopt;
  std::optional<std::string> text = Read_File(Folder() + "/profile");
  if (!text) return std::nullopt;
  std::istringstream lines(*text);
  Game_Player p;
  std::getline(lines, p.Id);
  std::getline(lines, p.Name);
  return p;
}

std::vector<std::string> Desktop_Game_Services::Reported_Achievements() const {
  std::vector<std::string> ids;
  std::istringstream lines(Read_File(Folder() + "/achievements").value_or(""));
  for (std::string id; std::getline(lines, id);)
    if (!id.empty()) ids.push_back(id);
  return ids;
}

void Desktop_Game_Services::Report_Achievement(const std::string& id, double) {
  // A line break inside an id would read back as two ids, because the file keeps one a line.
  bool ok = Signed_In_ && !id.empty() && id.find('\n') == std::string::npos;
  std::string error = ok ? "" : "the achievement could not be reported";
  if (ok) {
    std::vector<std::string> ids = Reported_Achievements();
    // An id already listed is not written again, yet the report still succeeds. A new one rewrites
    // the whole list with the id at its end.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
      std::string text;
      for (const std::string& known : ids) text += known + "\n";
      ok = Write_File(Folder() + "/achievements", text + id + "\n");
      if (!ok) error = "the achievements file could not be written";
    }
  }
  Platform_Event_Queue::Post_To(Engine_, [this, id, ok, error] { Achievement_Reported.Emit(id, ok, error); });
}

// The trimming matters: the parse must end at the end of the text, and the stored line break would
// stop it short. "120\n" gives 120, "12x" gives 0, and a missing file gives 0.
long long Desktop_Game_Services::Best_Score(const std::string& leaderboard_id) const {
  const std::string text = Trimmed(Read_File(Folder() + "/leaderboard-" + Folder_Name_For(leaderboard_id)).value_or("0"));
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  return end && *end == '\0' ? v : 0;
}

void Desktop_Game_Services::Report_Score(const std::string& leaderboard_id, long long score) {
  bool ok = Signed_In_;
  // A score that does not beat the best is a success without a write: with 120 stored, 90 leaves
  // the file alone and reports true.
  if (ok && score > Best_Score(leaderboard_id))
    ok = Write_File(Folder() + "/leaderboard-" + Folder_Name_For(leaderboard_id), std::to_string(score) + "\n");
  Platform_Event_Queue::Post_To(Engine_, [this, ok] { Score_Reported.Emit(ok); });
}

void Desktop_Game_Services::Show_Achievements() {
  const Game_Services_Texts texts = Texts_ ? Texts_() : Game_Services_Texts{};
  // The overlay runs this after it has closed; posting keeps the listeners out of the button
  // press.
  auto closed = [this] { Platform_Event_Queue::Post_To(Engine_, [this] { View_Closed.Emit("achievements"); }); };
  Window_.Open(texts.Achievements_Title, "", {{Close_Button, texts.Close, closed}}, Reported_Achievements());
}

void Desktop_Game_Services::Show_Leaderboard(const std::string& leaderboard_id) {
  const Game_Services_Texts texts = Texts_ ? Texts_() : Game_Services_Texts{};
  auto closed = [this] { Platform_Event_Queue::Post_To(Engine_, [this] { View_Closed.Emit("leaderboard"); }); };
  Window_.Open(texts.Leaderboard_Title, texts.Best_Score + std::to_string(Best_Score(leaderboard_id)),
               {{Close_Button, texts.Close, closed}});
}

// --- cloud ---------------------------------------------------------------------

Desktop_Cloud_Storage::Desktop_Cloud_Storage(Engine& engine, std::string data_dir)
    : Engine_(engine), Data_Dir_(std::move(data_dir)) {}

std::string Desktop_Cloud_Storage::User() const { return Trimmed(Read_File(Data_Dir_ + "/cloud/user").value_or("")); }

std::string Desktop_Cloud_Storage::User_Folder(const std::string& user) const {
  return Data_Dir_ + "/cloud/" + Folder_Name_For(user);
}

void Desktop_Cloud_Storage::Set_User(const std::string& id) {
  if (!Write_File(Data_Dir_ + "/cloud/user", id + "\n")) Log::Error("Desktop cloud: the user file could not be written");
}

// Goes straight to the folder, past Local_ and Pending_, so Get_Bytes sees the value only after a
// Synchronize.
void Desktop_Cloud_Storage::Put_In_Cloud(const std::string& key, const std::string& bytes) {
  const std::string user = User();
  if (user.empty()) {
    Log::Warning("Desktop cloud: no cloud user yet; nothing is put into the cloud");
    return;
  }
  if (!Write_File(User_Folder(user) + "/" + Folder_Name_For(key), bytes)) Log::Error("Desktop cloud: the value could not be written");
}

std::optional<std::string> Desktop_Cloud_Storage::Get_Bytes(const std::string& key) const {
  const auto it = Local_.find(key);
  if (it == Local_.end()) return std::nullopt;
  return it->second;
}

// Local_ answers reads at once; Pending_ remembers what the next Synchronize must send.
void Desktop_Cloud_Storage::Set_Bytes(const std::string& key, const std::string& bytes) {
  Local_[key] = bytes;
  Pending_[key] = bytes;
}

void Desktop_Cloud_Storage::Synchronize() {
  bool ok = Sync_Works;
  const std::string user = User();
  if (ok && user.empty()) ok = false;
  if (ok) {
    const std::string folder = User_Folder(user);
    // Sending comes before reading back, so a value set here replaces the folder's value for the
    // same key and returns with the rest.
    for (const auto& [key, bytes] : Pending_)
      if (!Write_File(folder + "/" + Folder_Name_For(key), bytes)) ok = false;
    // After a failed write both maps stay as they were, and the next call sends every pending
    // value again, those already written included.
    if (ok) {
      Pending_.clear();
      Local_.clear();
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // A ".new" file is a write that never reached its rename, not a value.
        if (!entry.is_regular_file() || name.ends_with(".new")) continue;
        if (std::optional<std::string> bytes = Read_File(entry.path().string())) Local_[name] = *bytes;
      }
    }
  }
  Platform_Event_Queue::Post_To(Engine_, [this, ok] { Synchronize_Completed.Emit(ok); });
}

// An empty user is passed over and the known one is kept, so a user file that is missing for a
// while raises no event.
void Desktop_Cloud_Storage::Check_User() {
  const std::string user = User();
  if (user.empty()) return;
  // The first user seen is only remembered; User_Changed is for a change from one user to another.
  if (!Known_User_) {
    Known_User_ = user;
    return;
  }
  if (*Known_User_ == user) return;
  Known_User_ = user;
  // The values held here were the other user's.
  Local_.clear();
  Pending_.clear();
  Platform_Event_Queue::Post_To(Engine_, [this, user] { User_Changed.Emit(user); });
}

// Forgetting the known user makes the next session take whoever it finds as its first, with no
// User_Changed.
void Desktop_Cloud_Storage::End_Session() {
  Local_.clear();
  Pending_.clear();
  Known_User_.reset();
}

void Desktop_Cloud_Storage::Update_Step(float) {
  // Unscaled time keeps the pace whatever the game's time scale. With steps of 0.4 s the sum goes
  // 0.4, 0.8, 1.2: the third step checks and starts again from 0.
  Since_Check_S_ += Engine_.Time().Unscaled_Delta_Time;
  if (Since_Check_S_ < User_Check_S) return;
  Since_Check_S_ = 0;
  Check_User();
}

// --- saved games ---------------------------------------------------------------

void Desktop_Saved_Games::Initialize() {
  const bool ok = Services_.Is_Authenticated();
  // The outcome is fixed at the call; a sign-in that comes before the event runs does not alter
  // it.
  Platform_Event_Queue::Post_To(Engine_, [this, ok] {
    if (ok)
      Login_Succeeded.Emit();
    else
      Login_Failed.Emit();
  });
}

// Opening a name twice succeeds both times, but the list holds it once.
void Desktop_Saved_Games::Open(const std::string& name) {
  std::string error;
  if (!Services_.Is_Authenticated())
    error = Saved_Games_Error_Not_Signed_In;
  else if (!Is_Open(name))
    Open_.push_back(name);
  Platform_Event_Queue::Post_To(Engine_, [this, name, error] { Opened.Emit(name, error); });
}

bool Desktop_Saved_Games::Is_Open(const std::string& name) const {
  return std::find(Open_.begin(), Open_.end(), name) != Open_.end();
}

void Desktop_Saved_Games::Read(const std::string& name) {
  std::string error, bytes;
  if (!Is_Open(name)) {
    error = "the saved game is not open";
  } else {
    // A saved game never written reads as no bytes.
    bytes = Read_File(Cloud_.User_Folder(Cloud_.User()) + "/" + Folder_Name_For(name)).value_or("");
  }
  Platform_Event_Queue::Post_To(Engine_, [this, name, bytes, error] { Read_Done.Emit(name, bytes, error); });
}

void Desktop_Store_Review::Request_Review() {
  // No event follows; the count and the log line are the only results.
  ++Requests;
  Log::Info("Store review: asked for; there is no store on this computer to show it");
}

}  // namespace wh
