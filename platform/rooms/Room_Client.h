// The game's connection to the room service: sign in with a nickname, a user
// id and the game version; browse the lobby; create, join (by name or at
// random by properties) and leave rooms; networked objects with owners and
// streamed state; remote calls; player and room properties, teams and scores;
// friend presence. It has no thread of its own: call Step once a frame, and
// everything that happened arrives through Callbacks during that call.
//
// Operations return false when they cannot be sent at all (not connected, not
// in a room, an argument out of bounds); the server's answer to those that
// were sent arrives later as a callback (Joined_Room or Join_Failed...).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rooms/Room_Limits.h"
#include "platform/rooms/Room_Types.h"

namespace wh {

// Where the client keeps the identity token the server gave its user id on the
// first connect. The game backs it with its key-value store, so that the same
// player keeps its user id from session to session; losing the token means the
// user id cannot sign in again.
class Room_Token_Store {
 public:
  virtual ~Room_Token_Store() = default;
  virtual std::string Load_Room_Token(const std::string& user_id) = 0;  // empty: none yet
  virtual void Save_Room_Token(const std::string& user_id, const std::string& token) = 0;
};

// Keeps tokens for as long as it lives (tests, the embedded server, a guest).
class Memory_Room_Token_Store final : public Room_Token_Store {
 public:
  std::string Load_Room_Token(const std::string& user_id) override;
  void Save_Room_Token(const std::string& user_id, const std::string& token) override;

 private:
  std::map<std::string, std::string> Tokens_;
};

struct Room_Client_Config {
  std::string Address = "127.0.0.1";
  std::uint16_t Port = 0;  // 0: the default server (Set_Default_Server)
  std::string Game_Version;  // only clients of the same version meet
  std::string User_Id;
  std::string Nickname;
  // Not owned; must outlive the connection. Null: the default token store.
  Room_Token_Store* Tokens = nullptr;
  // Object state goes out at most this often. [Hz]
  double Send_Rate_Hz = 10;
  // A connect that has not been answered by then fails. [ms]
  std::uint32_t Connect_Timeout_Ms = 5000;
  // What the client accepts from the server (sizes only).
  Room_Limits Limits;
};

enum class Room_Client_State : std::uint8_t {
  Disconnected,
  Connecting,  // waiting for the transport
  Signing_In,  // hello sent, waiting for the welcome
  Connected,   // signed in, in no room
  Joining,     // a create or join is on its way
  In_Room,
};

struct Remote_Call {
  Actor_Id Sender = No_Actor;  // as the server knows it
  View_Id View = No_View;      // No_View: a call on the room
  std::string Method;
  Room_Args Args;
};

struct Room_Client_Callbacks {
  std::function<void()> Connected;
  std::function<void(Disconnect_Cause cause, const std::string& reason)> Disconnected;
  std::function<void()> Joined_Lobby;
  std::function<void(const std::vector<Room_Listing>& rooms)> Room_List_Changed;
  std::function<void()> Joined_Room;
  std::function<void(Join_Failure failure, const std::string& reason)> Join_Failed;
  std::function<void()> Left_Room;
  std::function<void(const Room_Player& player)> Player_Entered;
  std::function<void(const Room_Player& player)> Player_Left;
  std::function<void(Actor_Id new_master)> Master_Switched;
  std::function<void(const Room_Player& player, const Room_Properties& changed)> Player_Properties_Changed;
  std::function<void(const Room_Properties& changed)> Room_Properties_Changed;
  // Objects of other players; the client's own objects exist from Instantiate on.
  std::function<void(const Room_Object& object)> Object_Instantiated;
  std::function<void(View_Id view)> Object_Destroyed;
  std::function<void(Actor_Id sender, View_Id view, const Room_Args& values)> State_Received;
  std::function<void(const Remote_Call& call)> Remote_Call_Received;
  std::function<void(const std::vector<Friend_Presence>& friends)> Friends_Updated;
};

class Room_Client {
 public:
  Room_Client();
  ~Room_Client();
  Room_Client(const Room_Client&) = delete;
  Room_Client& operator=(const Room_Client&) = delete;

  Room_Client_Callbacks Callbacks;

  // Set once by whoever provides the client (the game app): where the service
  // is and where tokens are kept. A connect whose config has no port (0) goes
  // to this server, and one with no token store uses this store.
  void Set_Default_Server(std::string address, std::uint16_t port);
  void Set_Default_Token_Store(std::shared_ptr<Room_Token_Store> tokens);

  // Starts connecting; Connected or Disconnected follows from Step.
  bool Connect(const Room_Client_Config& config);
  // Leaves at once; Disconnected(Client_Request) is called before it returns.
  void Disconnect();
  // Sends due object state, reads everything that arrived, calls back.
  void Step();

  // The client's UDP socket, or -1 before Connect: a program that runs many
  // clients can wait on all their sockets at once and step the ones with
  // something to read (load tests); the game simply steps once a frame.
  int Socket_Handle() const;

  Room_Client_State State() const;
  bool Is_Connected() const;  // signed in (in a room or not)
  bool In_Room() const;
  Disconnect_Cause Last_Disconnect_Cause() const;
  const std::string& Last_Disconnect_Reason() const;

  // --- lobby ---
  bool Join_Lobby();
  bool Leave_Lobby();
  bool Request_Room_List();
  const std::vector<Room_Listing>& Room_List() const;

  // --- joining (one at a time) ---
  // An empty name lets the server choose one.
  bool Create_Room(const std::string& name, const Room_Options& options, const Room_Properties& player_props = {});
  bool Join_Room(const std::string& name, const Room_Properties& player_props = {});
  // An open room whose lobby properties hold every expected value; with
  // expected_max_players not 0, only rooms of that limit. Join_Failed(No_Match)
  // when there is none.
  bool Join_Random(const Room_Properties& expected, std::int32_t expected_max_players = 0,
                   const Room_Properties& player_props = {});
  // As Join_Random, but creates a room with `options` when none matches.
  bool Join_Or_Create_Random(const Room_Properties& expected, const Room_Options& options,
                             const Room_Properties& player_props = {});
  bool Leave_Room();

  // --- the room ---
  const std::string& Room_Name() const;
  Actor_Id Local_Actor() const;
  Actor_Id Master_Actor() const;
  bool Is_Master() const;
  const std::vector<Room_Player>& Players() const;
  const Room_Player* Find_Player(Actor_Id actor) const;
  const Room_Properties& Room_Props() const;
  std::int32_t Max_Players() const;
  bool Room_Open() const;
  bool Room_Visible() const;

  // Changes reach everybody, this client too, in the server's order; the
  // local copy changes when the server's echo arrives.
  bool Set_Room_Properties(const Room_Properties& changes);
  // Master only: a closed room takes no one new; a hidden one is not listed.
  bool Set_Room_Flags(bool open, bool visible);
  // Own properties, or (master only) another player's. No_Actor: own.
  bool Set_Player_Properties(Actor_Id actor, const Room_Properties& changes);
  bool Set_Master(Actor_Id actor);

  // Teams and scores are the player properties "team" and "score".
  bool Set_Team(Actor_Id actor, std::int64_t team);
  // None for a player not in the room, with no team yet, or with a team
  // property that is not a number: team 0 is a team (red), not "no team".
  std::optional<std::int64_t> Team_Of(Actor_Id actor) const;
  bool Set_Score(Actor_Id actor, std::int64_t score);
  bool Add_Score(Actor_Id actor, std::int64_t delta);
  std::int64_t Score_Of(Actor_Id actor) const;

  // --- networked objects ---
  // Creates an object owned by this client and tells the others; its view id,
  // or No_View when it cannot (not in a room, the id block is used up).
  View_Id Instantiate(const std::string& prefab, Vec3 position, Quat rotation, const Room_Args& data = {});
  bool Destroy(View_Id view);  // own objects only
  const std::map<View_Id, Room_Object>& Objects() const;
  bool Is_Mine(View_Id view) const;

  // The latest state of an own object; sent on the unreliable channel at the
  // send rate (older unsent state is replaced, as it is stale anyway).
  bool Set_State(View_Id view, const Room_Args& values);
  void Set_Send_Rate(double hz);
  // Sends pending state now, whatever the rate (tests, a teleport).
  void Send_State_Now();

  // A remote call by name. All and the buffered targets run the call on this
  // client at once, inside Call; the via-server targets come back through the
  // server in the order it saw every call. Buffered calls on an object may come
  // from its owner only.
  bool Call(View_Id view, const std::string& method, Rpc_Target target, const Room_Args& args = {},
            Actor_Id target_actor = No_Actor);

  // --- friends ---
  // Friends_Updated follows with each id online or not, and its room.
  bool Find_Friends(const std::vector<std::string>& user_ids);

 private:
  struct Impl;
  std::unique_ptr<Impl> Impl_;
};

}  // namespace wh
