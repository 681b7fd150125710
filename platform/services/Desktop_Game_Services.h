// The game services on the desktop, kept in folders of the data directory:
//   game-services/profile          the local player, made at the first sign-in and kept
//   game-services/achievements     the achievements reported, one id a line
//   game-services/leaderboard-ID   the best score reported to leaderboard ID
//   cloud/user                     who the cloud user is (a change raises the user event)
//   cloud/<user>/<key>             the cloud's values ("Save_File_Cloud")
//   cloud/<user>/Whiskerholt       the saved game of the saved-games facility (read only)
// Synchronising copies the values set since the last one into the user's
// folder and reads the folder back. The achievements and the leaderboard
// are shown in the game's own window. Whether sign-in and synchronisation
// work is a switch, for scripts that play the platform failing.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/services/Game_Services.h"
#include "platform/services/Platform_Overlay.h"

namespace wh {

struct Game_Services_Texts {
  std::string Achievements_Title = "ACHIEVEMENTS";
  std::string Leaderboard_Title = "LEADERBOARD";
  std::string Best_Score = "Best frags in one stay on a battle server: ";
  std::string Close = "Close";
};

// A name fit for a file: the id itself when it holds only letters, digits,
// '-' and '_', else its hash in hexadecimal.
std::string Folder_Name_For(const std::string& id);

class Desktop_Game_Services final : public Game_Services {
 public:
  static constexpr const char* Close_Button = "Button_Game_Services_Close";

  // `seed` makes the profile's id, once; `texts` is asked at each showing.
  Desktop_Game_Services(Engine& engine, std::string data_dir, std::uint64_t seed,
                        std::function<Game_Services_Texts()> texts = {});

  bool Is_Available() const override { return true; }
  void Authenticate() override;
  bool Is_Authenticated() const override { return Signed_In_; }
  std::optional<Game_Player> Local_Player() const override;
  void Report_Achievement(const std::string& id, double percent) override;
  void Show_Achievements() override;
  void Show_Leaderboard(const std::string& leaderboard_id) override;
  void Report_Score(const std::string& leaderboard_id, long long score) override;

  std::vector<std::string> Reported_Achievements() const;
  long long Best_Score(const std::string& leaderboard_id) const;
  bool Window_Open() const { return Window_.Is_Open(); }
  // The game quit: the next one starts signed out.
  void End_Session() { Signed_In_ = false; }

  bool Sign_In_Works = true;

 private:
  Game_Player Profile();
  std::string Folder() const { return Data_Dir_ + "/game-services"; }

  Engine& Engine_;
  std::string Data_Dir_;
  std::uint64_t Seed_;
  std::function<Game_Services_Texts()> Texts_;
  bool Signed_In_ = false;
  Platform_Overlay Window_;
};

class Desktop_Cloud_Storage final : public Cloud_Storage, public Engine_System {
 public:
  static constexpr double User_Check_S = 1;  // [Units: s] how often the user file is looked at

  Desktop_Cloud_Storage(Engine& engine, std::string data_dir);

  std::optional<std::string> Get_Bytes(const std::string& key) const override;
  void Set_Bytes(const std::string& key, const std::string& bytes) override;
  void Synchronize() override;
  void Update_Step(float dt) override;

  // The cloud user, as the user file names it; empty when none.
  std::string User() const;
  // Writes the user file, as another sign-in on the platform would.
  void Set_User(const std::string& id);
  // Puts a value into the user's cloud folder, as another device would.
  void Put_In_Cloud(const std::string& key, const std::string& bytes);
  std::string User_Folder(const std::string& user) const;
  // Looks at the user file now.
  void Check_User();
  // The game quit: what it held in memory and had not sent is gone.
  void End_Session();

  bool Sync_Works = true;

 private:
  Engine& Engine_;
  std::string Data_Dir_;
  std::map<std::string, std::string> Local_;
  std::map<std::string, std::string> Pending_;
  std::optional<std::string> Known_User_;
  double Since_Check_S_ = 0;
};

class Desktop_Saved_Games final : public Saved_Games {
 public:
  Desktop_Saved_Games(Engine& engine, const Desktop_Game_Services& services, const Desktop_Cloud_Storage& cloud)
      : Engine_(engine), Services_(services), Cloud_(cloud) {}
  void Initialize() override;
  void Open(const std::string& name) override;
  bool Is_Open(const std::string& name) const override;
  void Read(const std::string& name) override;

 private:
  Engine& Engine_;
  const Desktop_Game_Services& Services_;
  const Desktop_Cloud_Storage& Cloud_;
  std::vector<std::string> Open_;
};

// No store to review the game in: the request is a log line.
class Desktop_Store_Review final : public Store_Review {
 public:
  void Request_Review() override;
  int Requests = 0;
};

}  // namespace wh
