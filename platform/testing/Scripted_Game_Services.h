// Test doubles for the game services, their cloud storage, the saved-games
// facility and the store review: every call noted, every outcome set by the
// test and delivered Outcome_Steps frames after the call.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Game_Services.h"
#include "platform/testing/Scripted_Service.h"

namespace wh {

// Four separate doubles that a test steers through public fields. In the first three, a call notes
// itself, copies the fields that decide its outcome into a callback and hands that to Deliver, so
// fields must be set before the call they are meant for. State such as Signed_In, Values and
// Is_Open_ changes inside the call, while the matching event follows through the queue, or at once
// when there is no queue. The review double has no queue and only counts.
class Scripted_Game_Services final : public Game_Services, public Scripted_Service {
 public:
  using Scripted_Service::Scripted_Service;

  bool Is_Available() const override { return Available; }
  void Authenticate() override {
    Note("Authenticate");
    // With Outcome_Steps at 2, Is_Authenticated already gives the new answer while
    // Auth_Status_Changed is still two frames away. A refused sign-in also ends an earlier
    // successful one.
    Signed_In = Sign_In_Works;
    Auth_Event e = Sign_In_Works ? Auth_Event{Auth_Status::Authenticated, Player, {}}
                                 : Auth_Event{Auth_Status::Not_Authenticated, std::nullopt, Sign_In_Error};
    Deliver([this, e] { Auth_Status_Changed.Emit(e); });
  }
  bool Is_Authenticated() const override { return Signed_In; }
  std::optional<Game_Player> Local_Player() const override {
    return Signed_In ? std::optional<Game_Player>(Player) : std::nullopt;
  }
  void Report_Achievement(const std::string& id, double percent) override {
    // The cast drops the fraction, so 99.9 percent is noted as 99.
    Note("Report_Achievement " + id + " " + std::to_string(static_cast<int>(percent)));
    // The id is captured by value because the caller's string may be gone when a queued outcome
    // runs.
    Deliver([this, id, ok = Reports_Work] { Achievement_Reported.Emit(id, ok, ok ? "" : "scripted refusal"); });
  }
  void Show_Achievements() override { Note("Show_Achievements"); }
  void Show_Leaderboard(const std::string& id) override { Note("Show_Leaderboard " + id); }
  void Report_Score(const std::string& id, long long score) override {
    Note("Report_Score " + id + " " + std::to_string(score));
    Deliver([this] { Score_Reported.Emit(true); });
  }

  bool Available = false;
  bool Sign_In_Works = true;
  bool Signed_In = false;
  bool Reports_Work = true;
  std::string Sign_In_Error = "scripted refusal";
  Game_Player Player{"scripted-player", "Player"};
};

class Scripted_Cloud_Storage final : public Cloud_Storage, public Scripted_Service {
 public:
  using Scripted_Service::Scripted_Service;

  // A key never set gives no value, while a key set to empty bytes gives an empty string. Reads
  // are not noted in Calls.
  std::optional<std::string> Get_Bytes(const std::string& key) const override {
    const auto it = Values.find(key);
    return it == Values.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void Set_Bytes(const std::string& key, const std::string& bytes) override {
    Note("Set_Bytes " + key);
    Values[key] = bytes;
  }
  void Synchronize() override {
    Note("Synchronize");
    Deliver([this, ok = Sync_Works] { Synchronize_Completed.Emit(ok); });
  }
  // Called by the test rather than through the interface, so it leaves no note. Values stays as it
  // was; a test that wants the new user to have other data replaces it itself.
  void Change_User(const std::string& id) {
    Deliver([this, id] { User_Changed.Emit(id); });
  }

  std::map<std::string, std::string> Values;
  bool Sync_Works = true;
};

class Scripted_Saved_Games final : public Saved_Games, public Scripted_Service {
 public:
  using Scripted_Service::Scripted_Service;

  void Initialize() override {
    Note("Initialize");
    Deliver([this, ok = Login_Works] {
      if (ok)
        Login_Succeeded.Emit();
      else
        Login_Failed.Emit();
    });
  }
  void Open(const std::string& name) override {
    Note("Open " + name);
    // One flag serves every name: after a successful Open of one save, Is_Open answers true for
    // whatever name is asked. A failing Open leaves the flag as it was.
    if (Open_Error.empty()) Is_Open_ = true;
    Deliver([this, name, error = Open_Error] { Opened.Emit(name, error); });
  }
  bool Is_Open(const std::string&) const override { return Is_Open_; }
  void Read(const std::string& name) override {
    Note("Read " + name);
    // Bytes travel along even when Read_Error is set.
    Deliver([this, name, bytes = Bytes, error = Read_Error] { Read_Done.Emit(name, bytes, error); });
  }

  bool Login_Works = true;
  std::string Open_Error, Read_Error, Bytes;

 private:
  bool Is_Open_ = false;
};

class Scripted_Store_Review final : public Store_Review {
 public:
  void Request_Review() override { ++Requests; }
  int Requests = 0;
};

}  // namespace wh
