// Takes the player online: connects to the room service under the account's
// user id, the controlled cat's name and the app's version, then finds a room
// of the chosen online scene and the player's language (or makes one), or
// fills the camp's friend list from the service's presence, or joins a
// friend's room; once in a room it loads the room's scene. A lost connection
// becomes a message in the camp or "On_Disconnected" in an online scene.
//
// It lives beside Manager_Scene on the persistent manager object and keeps
// its matchmaking state in Manager_Scene's fields, where the rest of the game
// reads them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hub_Links.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/rooms/Room_Client.h"
#include "platform/rooms/Room_Types.h"

namespace wh {

class Manager_DB;
class Manager_Scene;

class Manager_Multiplayer : public Component, public Online_Play {
 public:
  // The stored preference: a nonzero integer means "rooms of my language".
  static constexpr std::string_view Online_Language_Key = "Preferred_Language";
  // Every room of an online scene carries its match text under this key, and
  // the lobby lists it so that random joins can match on it.
  static constexpr std::string_view Room_Match_Key = "rm";
  // Between the scene name and the language digit of the match text.
  static constexpr char Match_Separator = '#';
  // Before the app's version number in the game version: only players of the
  // same prefix and version meet.
  static constexpr std::string_view Version_Prefix = "whiskerholt-";
  // From reaching the service to the first room request. [Units: s]
  static constexpr double Matchmaking_Delay_S = 1.0;
  // The rows of the friend list when the player has no friends stored.
  static constexpr std::string_view Placeholder_Id = "FREEID";
  static constexpr std::string_view Placeholder_Name = "FREENAME";

  // What the camp interface answers (sent to the scene's interface object).
  static constexpr std::string_view Hide_Loading_Message = "Hide_Loading_Indicator";
  static constexpr std::string_view Show_Message_Message = "Show_Message_Panel";  // text argument
  static constexpr std::string_view Show_Friend_List_Message = "Show_Friend_List_Panel";
  // What every online mode's interface answers when the service is lost.
  static constexpr std::string_view On_Disconnected_Message = "On_Disconnected";

  void Start() override;
  void On_Destroy() override;

  // The camp's entry points (through Manager_Scene).
  void Load_Level_Online(const std::string& scene, std::int32_t max_players) override;
  void Friend_List_Load() override;
  void Join_To_Friend(std::int32_t index) override;
  void Lobby_Leave() override;

  // "05_Beach_Online_Battle#3".
  static std::string Match_Text(std::string_view scene, std::int32_t language_id);
  // The scene of a match text read from a room: the text without its last two
  // characters, and only when that is one of the online scenes.
  static std::optional<std::string> Scene_From_Match_Text(std::string_view match_text);
  static bool Is_Online_Scene(std::string_view scene);
  // The name the player is shown under: the steered family member's.
  std::string Controlled_Nickname(const std::string& current) const;

  // What the service reported; public so that tests can see the flow.
  void On_Connected();
  void On_Join_Failed(Join_Failure failure, const std::string& reason);
  void On_Joined_Room();
  void On_Disconnected(Disconnect_Cause cause);
  void On_Friends_Updated(const std::vector<Friend_Presence>& friends);

  const std::string& Nickname() const { return Nickname_; }

  // Remote calls go to the component that speaks for their networked object.
  // Calls for an object not registered yet (a buffered call can arrive before
  // the object is made here) wait, a bounded number, and are delivered when it
  // registers; a call on the room itself or on an object that never appears
  // is dropped with one log line once the queue is full.
  //
  // A receiver given with its component is dropped as soon as that component
  // is gone, so no call reaches a destroyed one even when it could not say
  // goodbye (components use Remote_Call_View below, which does). Each
  // registration has its own ticket: unregistering with it removes that
  // registration only, never a newer one for the same object.
  using Call_Receiver = std::function<void(const Remote_Call& call)>;
  using View_Ticket = std::uint64_t;
  View_Ticket Register_View(View_Id view, Call_Receiver receiver, Component* owner = nullptr);
  void Unregister_View(View_Id view);
  void Unregister_View(View_Id view, View_Ticket ticket);
  void On_Remote_Call(const Remote_Call& call);
  // The game's online manager, beside the hub's scene manager; none in a game
  // without the hub.
  static Manager_Multiplayer* Of(Engine& engine);
  // How many calls may wait for their object.
  static constexpr std::size_t Max_Waiting_Calls = 256;

 private:
  enum class Pending_Join { None, Random, Create, By_Name };

  void Connect_To_Service();
  void Find_Or_Create_Room();
  Routine Matchmaking_Delayed();
  void Hook_Callbacks(Room_Client& client);
  void Show_Camp_Message(const std::string& text);
  void Show_Friend_List();
  void Add_Friend_Row(const std::string& id, const std::string& name, int status, int row);
  void Join_Failed_In_Camp();

  Room_Client* Client() const;
  Manager_Scene* Scenes() const;
  Manager_DB* Hub() const;

  Pending_Join Pending_ = Pending_Join::None;
  std::string Nickname_;
  Room_Client* Hooked_ = nullptr;
  Routine_Id Matchmaking_Routine_{};
  struct Receiver {
    Call_Receiver Call;
    Component_Ref<Component> Owner;
    bool Has_Owner = false;
    View_Ticket Ticket = 0;
  };
  std::map<View_Id, Receiver> Receivers_;
  View_Ticket Last_Ticket_ = 0;
  std::deque<Remote_Call> Waiting_Calls_;
};

// A component's hold on the remote calls of its networked object: opened at
// its start, closed at its destroy, and closed by itself when the component
// goes without. It keeps the manager by handle, so closing needs no hub (at
// teardown the hub may go first) and a manager gone first leaves nothing to
// close.
class Remote_Call_View {
 public:
  Remote_Call_View() = default;
  ~Remote_Call_View() { Close(); }
  Remote_Call_View(const Remote_Call_View&) = delete;
  Remote_Call_View& operator=(const Remote_Call_View&) = delete;

  // Calls for `view` go to `receive` until closed; a view already open is
  // closed first. False (nothing opened) for no view or no online manager.
  bool Open(Component& owner, View_Id view, Manager_Multiplayer::Call_Receiver receive);
  bool Open(Manager_Multiplayer& online, Component& owner, View_Id view, Manager_Multiplayer::Call_Receiver receive);
  void Close();
  bool Is_Open() const { return View_ != No_View && Online_; }
  View_Id View() const { return View_; }

 private:
  Component_Ref<Manager_Multiplayer> Online_;
  View_Id View_ = No_View;
  Manager_Multiplayer::View_Ticket Ticket_ = 0;
};

}  // namespace wh
