// The in-memory room directory and identity store of one server process.
#include <map>
#include <mutex>
#include <unordered_map>

#include "server/rooms/Room_Directory.h"

namespace wh {

// The conditions a random join puts on a room. The Redis directory applies them again to the room
// its script picked, so a change here affects both directories. An empty host, a zero expected_max
// or an empty expected puts no condition on that point.
bool Room_Matches(const Room_Directory_Entry& e, const std::string& version, const Room_Properties& expected,
                  std::int32_t expected_max, const std::string& host) {
  const Room_Listing& l = e.Listing;
  if (!e.Visible || !l.Open || e.Game_Version != version) return false;
  if (!host.empty() && e.Host != host) return false;
  // A limit of 0 means unlimited, so such a room is never full; with a limit of 4, 3 players pass
  // and 4 are refused.
  if (l.Max_Players > 0 && l.Players >= l.Max_Players) return false;
  // The limit must be equal, not just large enough: asking for 4 refuses a room for 8, and an
  // unlimited one too.
  if (expected_max != 0 && l.Max_Players != expected_max) return false;
  // Extra properties of the room do not matter; only a missing or different expected one refuses
  // it.
  for (const auto& [key, value] : expected) {
    auto it = l.Lobby_Properties.find(key);
    if (it == l.Lobby_Properties.end() || !(it->second == value)) return false;
  }
  return true;
}

// False means the answer will never run, so the caller has to undo what it would have announced,
// as the Redis directory does by removing a room it just added.
bool Lobby_Answers::Post(std::function<void()> answer) {
  std::unique_lock lock(Mutex_);
  if (Closed_) {
    lock.unlock();  // the answer's captures go outside the lock
    return false;
  }
  Waiting_.push_back(std::move(answer));
  return true;
}

void Lobby_Answers::Run() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(Mutex_);
    if (Waiting_.empty()) return;
    ready.swap(Waiting_);
  }
  // The mutex is free here, so an answer may call Post or Close without deadlock. What it posts
  // waits for the next Run, and answers already taken still run after a Close.
  for (auto& answer : ready) answer();
}

void Lobby_Answers::Close() {
  // Declared before the lock and so destroyed after it: the captures of dropped answers are
  // released with the mutex free.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(Mutex_);
  Closed_ = true;
  dropped.swap(Waiting_);
}

// The directory in memory answers at once; a lookup counts as failed when
// the directory was away before or after it.
void Room_Directory::Ask_Room(const std::string& name, const Lobby_Answers_Ptr&,
                              Lobby_Reply<std::optional<Room_Directory_Entry>> reply) const {
  // Here, as in the other default Ask methods, the reply runs on the calling thread before the
  // method returns, so the answer queue stays unused.
  const bool up = Available();
  auto entry = Find_Room(name);
  reply(up && Available(), std::move(entry));
}
void Room_Directory::Ask_Random(const std::string& version, const Room_Properties& expected, std::int32_t expected_max,
                                const std::string& host, const Lobby_Answers_Ptr&,
                                Lobby_Reply<std::optional<Room_Directory_Entry>> reply) const {
  const bool up = Available();
  const auto name = Find_Random(version, expected, expected_max, host);
  // The room may be removed between the two calls; the reply then carries no room, as if none had
  // matched.
  auto entry = name ? Find_Room(*name) : std::nullopt;
  reply(up && Available(), std::move(entry));
}
void Room_Directory::Ask_Add_Room(const Room_Directory_Entry& entry, const Lobby_Answers_Ptr&, Lobby_Reply<bool> reply) {
  const bool up = Available();
  const bool added = Add_Room(entry);
  reply(up && Available(), added);
}
void Room_Directory::Ask_Rooms(const std::string& version, std::size_t max, const Lobby_Answers_Ptr&,
                               Lobby_Reply<std::vector<Room_Listing>> reply) const {
  const bool up = Available();
  auto rooms = List_Rooms(version, max);
  reply(up && Available(), std::move(rooms));
}
void Room_Directory::Ask_Presence(const std::vector<std::string>& user_ids, const Lobby_Answers_Ptr&,
                                  Lobby_Reply<std::vector<Friend_Presence>> reply) const {
  const bool up = Available();
  auto presence = Presence(user_ids);
  reply(up && Available(), std::move(presence));
}
// Known_Hash is set when the id was registered before, and Registered when new_hash was stored
// now. Neither, with the store up, means another caller registered the id between the two calls.
void Identity_Store::Ask_Claim(const std::string& user_id, const std::string& new_hash, const Lobby_Answers_Ptr&,
                               Lobby_Reply<Claim> reply) {
  Claim claim;
  bool up = Available();
  claim.Known_Hash = Token_Hash(user_id);
  if (!claim.Known_Hash) claim.Registered = Register(user_id, new_hash);
  // A registration refused because the store went away is no claim by another.
  up = up && Available();
  reply(up, std::move(claim));
}

namespace {

// By_Name_ gives a room's number and By_Order_ holds its entry under that number; adding and
// removing must change both. It does no locking itself.
class Local_Room_Directory final : public Room_Directory {
 public:
  bool Add_Room(const Room_Directory_Entry& entry) override {
    if (By_Name_.count(entry.Listing.Name)) return false;
    // Numbers are not reused: with A as 0 and B as 1, removing A and adding it again makes it 2,
    // behind B.
    const std::uint64_t order = Next_Order_++;
    By_Name_[entry.Listing.Name] = order;
    By_Order_[order] = entry;
    return true;
  }
  // The room keeps its number and so its place in the order. An unknown name is ignored, so a late
  // update cannot bring back a removed room.
  void Update_Room(const Room_Directory_Entry& entry) override {
    auto it = By_Name_.find(entry.Listing.Name);
    if (it != By_Name_.end()) By_Order_[it->second] = entry;
  }
  void Remove_Room(const std::string& name) override {
    auto it = By_Name_.find(name);
    if (it == By_Name_.end()) return;
    // This goes first because the number is read through the iterator, which the next erase
    // invalidates.
    By_Order_.erase(it->second);
    By_Name_.erase(it);
  }
  bool Has_Room(const std::string& name) const override { return By_Name_.count(name) != 0; }
  std::optional<Room_Directory_Entry> Find_Room(const std::string& name) const override {
    auto it = By_Name_.find(name);
    if (it == By_Name_.end()) return std::nullopt;
    return By_Order_.at(it->second);
  }

  std::optional<std::string> Find_Random(const std::string& version, const Room_Properties& expected,
                                         std::int32_t expected_max, const std::string& host) const override {
    // The map runs by ascending number, so the oldest matching room wins and fills up before newer
    // ones.
    for (const auto& [order, e] : By_Order_)
      if (Room_Matches(e, version, expected, expected_max, host)) return e.Listing.Name;
    return std::nullopt;
  }
  std::vector<Room_Listing> List_Rooms(const std::string& version, std::size_t max) const override {
    std::vector<Room_Listing> out;
    for (const auto& [order, e] : By_Order_) {
      if (out.size() >= max) break;
      // Full and closed rooms are listed too, unlike in a random join.
      if (e.Visible && e.Game_Version == version) out.push_back(e.Listing);
    }
    return out;
  }
  // Skips names that are in use: if a room called room-1 exists, the first call returns room-2.
  // The name is not reserved, so Add_Room can still refuse it.
  std::string Unique_Room_Name() override {
    std::string name;
    do name = "room-" + std::to_string(++Name_Counter_);
    while (By_Name_.count(name));
    return name;
  }

  void Set_Online(const std::string& user_id, const std::string& room) override { Online_[user_id] = room; }
  void Set_Offline(const std::string& user_id) override { Online_.erase(user_id); }
  // Gives one result per id asked, in the same order and with duplicates kept; an unknown id is
  // offline with an empty room.
  std::vector<Friend_Presence> Presence(const std::vector<std::string>& user_ids) const override {
    std::vector<Friend_Presence> out;
    out.reserve(user_ids.size());
    for (const auto& id : user_ids) {
      auto it = Online_.find(id);
      out.push_back({id, it != Online_.end(), it != Online_.end() ? it->second : std::string()});
    }
    return out;
  }

 private:
  std::unordered_map<std::string, std::uint64_t> By_Name_;
  std::map<std::uint64_t, Room_Directory_Entry> By_Order_;  // creation order
  std::uint64_t Next_Order_ = 0, Name_Counter_ = 0;
  // Being in this map is what makes a user online, whatever the room string holds.
  std::unordered_map<std::string, std::string> Online_;
};

class Memory_Identity_Store final : public Identity_Store {
 public:
  std::optional<std::string> Token_Hash(const std::string& user_id) const override {
    auto it = Hashes_.find(user_id);
    if (it == Hashes_.end()) return std::nullopt;
    return it->second;
  }
  bool Register(const std::string& user_id, const std::string& token_hash) override {
    // emplace leaves an existing hash untouched and reports false, so the first registration of an
    // id stands.
    return Hashes_.emplace(user_id, token_hash).second;
  }

 private:
  std::unordered_map<std::string, std::string> Hashes_;
};

// One lock around the local directory: the server threads of a process
// touch it only on joins, leaves and lobby pushes, never per state message.
class Locked_Room_Directory final : public Room_Directory {
 public:
  bool Add_Room(const Room_Directory_Entry& entry) override {
    std::lock_guard lock(Mutex_);
    return Inner_.Add_Room(entry);
  }
  void Update_Room(const Room_Directory_Entry& entry) override {
    std::lock_guard lock(Mutex_);
    Inner_.Update_Room(entry);
  }
  void Remove_Room(const std::string& name) override {
    std::lock_guard lock(Mutex_);
    Inner_.Remove_Room(name);
  }
  bool Has_Room(const std::string& name) const override {
    std::lock_guard lock(Mutex_);
    return Inner_.Has_Room(name);
  }
  std::optional<Room_Directory_Entry> Find_Room(const std::string& name) const override {
    std::lock_guard lock(Mutex_);
    // The entry is copied out while the lock is held, so later updates cannot change what the
    // caller reads.
    return Inner_.Find_Room(name);
  }
  std::optional<std::string> Find_Random(const std::string& version, const Room_Properties& expected,
                                         std::int32_t expected_max, const std::string& host) const override {
    std::lock_guard lock(Mutex_);
    return Inner_.Find_Random(version, expected, expected_max, host);
  }
  std::vector<Room_Listing> List_Rooms(const std::string& version, std::size_t max) const override {
    std::lock_guard lock(Mutex_);
    return Inner_.List_Rooms(version, max);
  }
  std::string Unique_Room_Name() override {
    std::lock_guard lock(Mutex_);
    // The lock spans the counter and the name check, so two threads never get the same name from
    // here.
    return Inner_.Unique_Room_Name();
  }
  void Set_Online(const std::string& user_id, const std::string& room) override {
    std::lock_guard lock(Mutex_);
    Inner_.Set_Online(user_id, room);
  }
  void Set_Offline(const std::string& user_id) override {
    std::lock_guard lock(Mutex_);
    Inner_.Set_Offline(user_id);
  }
  std::vector<Friend_Presence> Presence(const std::vector<std::string>& user_ids) const override {
    std::lock_guard lock(Mutex_);
    return Inner_.Presence(user_ids);
  }

 private:
  mutable std::mutex Mutex_;
  Local_Room_Directory Inner_;
};

// Each call is atomic, but the inherited Ask_Claim takes the lock twice, once to look up and once
// to register; Register settles a race between two claims.
class Locked_Identity_Store final : public Identity_Store {
 public:
  std::optional<std::string> Token_Hash(const std::string& user_id) const override {
    std::lock_guard lock(Mutex_);
    return Inner_.Token_Hash(user_id);
  }
  bool Register(const std::string& user_id, const std::string& token_hash) override {
    std::lock_guard lock(Mutex_);
    return Inner_.Register(user_id, token_hash);
  }

 private:
  mutable std::mutex Mutex_;
  Memory_Identity_Store Inner_;
};

}  // namespace

std::shared_ptr<Room_Directory> Make_Shared_Room_Directory() { return std::make_shared<Locked_Room_Directory>(); }
std::shared_ptr<Identity_Store> Make_Shared_Identity_Store() { return std::make_shared<Locked_Identity_Store>(); }

// These two have no lock, so threads sharing one must synchronize themselves or use the shared
// variants above.
std::unique_ptr<Room_Directory> Make_Local_Room_Directory() { return std::make_unique<Local_Room_Directory>(); }
std::unique_ptr<Identity_Store> Make_Memory_Identity_Store() { return std::make_unique<Memory_Identity_Store>(); }

}  // namespace wh
