// The platform's game services as the game uses them: sign-in with its
// status event and the local player, achievements reported with their
// completion, the achievements and leaderboard screens, and scores reported
// to a leaderboard. Outcomes come back as events on the platform's queue.
#pragma once

#include <optional>
#include <string>

#include "platform/services/Platform_Events.h"

namespace wh {

struct Game_Player {
  std::string Id;
  std::string Name;
};

enum class Auth_Status { Authenticated, Not_Authenticated };
const char* Auth_Status_Name(Auth_Status status);

struct Auth_Event {
  Auth_Status Status = Auth_Status::Not_Authenticated;
  std::optional<Game_Player> Player;
  std::string Error;  // empty: none
};

class Game_Services {
 public:
  virtual ~Game_Services() = default;

  virtual bool Is_Available() const = 0;
  // Auth_Status_Changed follows.
  virtual void Authenticate() = 0;
  virtual bool Is_Authenticated() const = 0;
  virtual std::optional<Game_Player> Local_Player() const = 0;

  // Achievement_Reported follows with the outcome.
  virtual void Report_Achievement(const std::string& id, double percent) = 0;
  // The screens; each closed screen raises View_Closed with its name.
  virtual void Show_Achievements() = 0;
  virtual void Show_Leaderboard(const std::string& leaderboard_id) = 0;
  // Score_Reported follows.
  virtual void Report_Score(const std::string& leaderboard_id, long long score) = 0;

  Platform_Signal<Auth_Event> Auth_Status_Changed;
  Platform_Signal<std::string, bool, std::string> Achievement_Reported;  // id, success, error
  Platform_Signal<std::string> View_Closed;                 // "achievements" or "leaderboard"
  Platform_Signal<bool> Score_Reported;
};

// The cloud key-value storage of the game services, and its user.
class Cloud_Storage {
 public:
  virtual ~Cloud_Storage() = default;

  // What is stored locally under the key; none when absent.
  virtual std::optional<std::string> Get_Bytes(const std::string& key) const = 0;
  // Replaces the local value; the next synchronisation sends it.
  virtual void Set_Bytes(const std::string& key, const std::string& bytes) = 0;
  // Synchronize_Completed follows.
  virtual void Synchronize() = 0;

  Platform_Signal<bool> Synchronize_Completed;
  // The id of the new cloud user.
  Platform_Signal<std::string> User_Changed;
};

// The saved-games facility, with a sign-in of its own.
class Saved_Games {
 public:
  virtual ~Saved_Games() = default;

  // Login_Succeeded or Login_Failed follows.
  virtual void Initialize() = 0;
  // Opened follows with the name and an error text (empty on success).
  virtual void Open(const std::string& name) = 0;
  virtual bool Is_Open(const std::string& name) const = 0;
  // Read_Done follows with the name, the bytes and an error text.
  virtual void Read(const std::string& name) = 0;

  Platform_Signal<> Login_Succeeded;
  Platform_Signal<> Login_Failed;
  Platform_Signal<std::string, std::string> Opened;
  Platform_Signal<std::string, std::string, std::string> Read_Done;
};

// The platform's own request for a store review; the game learns nothing
// of what the player does with it.
class Store_Review {
 public:
  virtual ~Store_Review() = default;
  virtual void Request_Review() = 0;
};

}  // namespace wh
