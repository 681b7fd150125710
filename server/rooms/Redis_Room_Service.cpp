// The lobby on Redis, through hiredis. Keys:
//   wh:room:NAME            hash: host, version, visible, open, players, max,
//                           props (the lobby properties, in the room wire
//                           format), idx (the room's match keys, below), seq
//                           (creation order); expires with its lease
//   wh:joinable:VERSION     sorted set of the rooms join random may choose, by seq
//   wh:jp:VERSION:MATCH     the same, for the rooms whose lobby properties
//                           hold one name and value (MATCH: that pair in the
//                           wire format, in hex), so that a random join reads
//                           only rooms that match it
//   wh:listed:VERSION       sorted set of the visible rooms, by seq
//   wh:user:ID              "host<US>room" of a connected user; expires with its lease
//   wh:token:ID             the hash of a user id's sign-in token, for good
// The sets may name rooms whose lease ran out; readers drop those as they
// meet them. Writes that must agree with what is there (a room's owner) and
// reads that would take several round trips are small Lua scripts, so two
// servers never interleave inside one and a join random is one round trip.
#include "server/rooms/Redis_Room_Service.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

#include "engine/Log.h"
#include "platform/rooms/protocol/Room_Protocol.h"

namespace wh {

namespace {

using Args = std::vector<std::string>;

struct Reply_Free {
  void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, Reply_Free>;

// Separates the host from the room in a presence value.
constexpr char Presence_Separator = '\x1f';
// Rooms looked at, at most, for one join random (only rooms that hold one of
// the expected properties, and are open and not full, are looked at).
constexpr std::size_t Max_Match_Scan = 2048;

timeval To_Timeval(std::uint32_t ms) { return {static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)}; }

std::string Room_Key(const std::string& name) { return "wh:room:" + name; }
std::string Joinable_Key(const std::string& version) { return "wh:joinable:" + version; }
std::string Listed_Key(const std::string& version) { return "wh:listed:" + version; }
std::string User_Key(const std::string& id) { return "wh:user:" + id; }
std::string Token_Key(const std::string& id) { return "wh:token:" + id; }

// Publishes a room. ARGV: name host version visible open players max props
// lease mode matches; mode "add" fails when the name is taken, "update" when
// the room is gone or another host's, "put" (renewal) only when another host
// has it; matches: the room's match keys, separated by spaces. A joinable
// room is in the sets of all its match keys, and in none once it is not.
constexpr const char* Put_Room_Script = R"lua(
local cur = redis.call('HGET', KEYS[1], 'host')
local mode = ARGV[10]
if mode == 'add' and cur then return 0 end
if mode == 'update' and cur ~= ARGV[2] then return 0 end
if mode == 'put' and cur and cur ~= ARGV[2] then return 0 end
local seq = redis.call('HGET', KEYS[1], 'seq')
if not seq then seq = redis.call('INCR', 'wh:seq') end
local old = redis.call('HGET', KEYS[1], 'idx')
redis.call('HSET', KEYS[1], 'host', ARGV[2], 'version', ARGV[3], 'visible', ARGV[4], 'open', ARGV[5],
           'players', ARGV[6], 'max', ARGV[7], 'props', ARGV[8], 'seq', seq, 'idx', ARGV[11])
redis.call('PEXPIRE', KEYS[1], ARGV[9])
if ARGV[4] == '1' then redis.call('ZADD', KEYS[3], seq, ARGV[1]) else redis.call('ZREM', KEYS[3], ARGV[1]) end
local players, max = tonumber(ARGV[6]), tonumber(ARGV[7])
local joinable = ARGV[4] == '1' and ARGV[5] == '1' and (max == 0 or players < max)
if joinable then redis.call('ZADD', KEYS[2], seq, ARGV[1]) else redis.call('ZREM', KEYS[2], ARGV[1]) end
local prefix = 'wh:jp:' .. ARGV[3] .. ':'
local now = ' ' .. ARGV[11] .. ' '
if old then
  for m in string.gmatch(old, '%S+') do
    if not joinable or not string.find(now, ' ' .. m .. ' ', 1, true) then redis.call('ZREM', prefix .. m, ARGV[1]) end
  end
end
if joinable then
  for m in string.gmatch(ARGV[11], '%S+') do redis.call('ZADD', prefix .. m, seq, ARGV[1]) end
end
return 1
)lua";

// Removes a room if this host holds it. ARGV: name host.
constexpr const char* Remove_Room_Script = R"lua(
if redis.call('HGET', KEYS[1], 'host') == ARGV[2] then
  local version, idx = unpack(redis.call('HMGET', KEYS[1], 'version', 'idx'))
  if version and idx then
    for m in string.gmatch(idx, '%S+') do redis.call('ZREM', 'wh:jp:' .. version .. ':' .. m, ARGV[1]) end
  end
  redis.call('DEL', KEYS[1])
  redis.call('ZREM', KEYS[2], ARGV[1])
  redis.call('ZREM', KEYS[3], ARGV[1])
end
return 1
)lua";

// The oldest room join random may choose: its name and the fields of
// Room_Fields, or nil. KEYS[1]: the joinable set
// of the version. ARGV: version, expected player limit (0: any), host (empty:
// any), rooms to look at, at most, then the match keys of the expected
// properties. Only the smallest set of those match keys is read, so a room
// met there already holds one expected property; the others, its limit and
// that it is still open and not full are checked on its hash. Names whose
// room is gone leave the set on the way.
constexpr const char* Find_Random_Script = R"lua(
local set = KEYS[1]
if #ARGV > 4 then
  local fewest = nil
  for i = 5, #ARGV do
    local key = 'wh:jp:' .. ARGV[1] .. ':' .. ARGV[i]
    local n = redis.call('ZCARD', key)
    if fewest == nil or n < fewest then fewest, set = n, key end
  end
end
local want_max, host, limit = tonumber(ARGV[2]), ARGV[3], tonumber(ARGV[4])
local start, looked = 0, 0
while looked < limit do
  local names = redis.call('ZRANGE', set, start, start + 63)
  local gone = 0
  for _, name in ipairs(names) do
    looked = looked + 1
    local f = redis.call('HMGET', 'wh:room:' .. name, 'host', 'version', 'visible', 'open', 'players', 'max', 'props', 'idx')
    if not f[1] then
      redis.call('ZREM', set, name)
      gone = gone + 1
    else
      local players, max = tonumber(f[5]), tonumber(f[6])
      local ok = f[3] == '1' and f[4] == '1' and (max == 0 or players < max) and
                 (want_max == 0 or max == want_max) and (host == '' or f[1] == host)
      if ok and #ARGV > 4 then
        local own = ' ' .. (f[8] or '') .. ' '
        for i = 5, #ARGV do
          if not string.find(own, ' ' .. ARGV[i] .. ' ', 1, true) then
            ok = false
            break
          end
        end
      end
      if ok then return {name, f[1], f[2], f[3], f[4], f[5], f[6], f[7]} end
    end
  end
  if #names < 64 then return false end
  start = start + 64 - gone
end
return false
)lua";

// Removes a presence if it is this host's. ARGV: host followed by the separator.
constexpr const char* Remove_User_Script = R"lua(
local v = redis.call('GET', KEYS[1])
if v and string.sub(v, 1, #ARGV[1]) == ARGV[1] then redis.call('DEL', KEYS[1]) end
return 1
)lua";

// Commands sent together at most, in one write and one read of the replies.
constexpr std::size_t Max_Pipeline = 4096;

// The one connection of a process to the lobby, shared by the directory, the
// identity store and the renewal thread, and owned by a thread of its own:
// callers queue commands, and the link sends all that waited since its last
// round trip together (one write, then the replies in order). A server never
// waits on Redis; it is handed its answers (see Lobby_Answers). A failed
// command marks the link down; Reconnect brings it back.
class Redis_Link {
 public:
  using Replies = std::vector<Reply>;  // one per command; empty when the link failed
  using Done = std::function<void(Replies&)>;

  explicit Redis_Link(Redis_Lobby_Config config) : Config_(std::move(config)) {}
  ~Redis_Link() {
    {
      std::lock_guard lock(Queue_Mutex_);
      Stopping_ = true;
    }
    Wake_.notify_one();
    if (Worker_.joinable()) Worker_.join();
    if (Ctx_) redisFree(Ctx_);
  }

  // At start-up: connects, then starts the link's thread.
  bool Connect(std::string& error) {
    const bool up = Connect_Now(error);
    Worker_ = std::thread([this] { Work(); });
    return up;
  }
  bool Up() const { return Up_.load(); }
  std::string Where() const { return Config_.Host + ":" + std::to_string(Config_.Port); }

  // Queues commands to go after everything queued before; `done`, when
  // given, gets their replies on the link's thread and must be quick.
  void Submit(std::vector<Args> commands, Done done = {}) { Push({std::move(commands), std::move(done), false}); }
  // The same, for a caller that waits for the replies.
  std::future<Replies> Send(std::vector<Args> commands) {
    auto promise = std::make_shared<std::promise<Replies>>();
    std::future<Replies> replies = promise->get_future();
    Submit(std::move(commands), [promise](Replies& r) { promise->set_value(std::move(r)); });
    return replies;
  }
  Replies Pipeline(std::vector<Args> commands) {
    if (commands.empty()) return {};
    return Send(std::move(commands)).get();
  }
  Reply Command(Args args) {
    Replies r = Pipeline({std::move(args)});
    return r.empty() ? nullptr : std::move(r.front());
  }
  // Connects again when the link is down; whether it is up. Waits.
  bool Reconnect() {
    auto promise = std::make_shared<std::promise<Replies>>();
    std::future<Replies> done = promise->get_future();
    Push({{}, [promise](Replies& r) { promise->set_value(std::move(r)); }, true});
    done.wait();
    return Up();
  }

 private:
  struct Request {
    std::vector<Args> Commands;
    Done On_Done;
    bool Reconnect = false;
  };
  void Push(Request r) {
    {
      std::lock_guard lock(Queue_Mutex_);
      Queue_.push_back(std::move(r));
    }
    Wake_.notify_one();
  }

  void Work() {
    std::vector<Request> batch;
    while (true) {
      {
        std::unique_lock lock(Queue_Mutex_);
        Wake_.wait(lock, [this] { return Stopping_ || !Queue_.empty(); });
        // What is queued still goes when stopping: a server's last removals.
        if (Queue_.empty()) return;
        batch.swap(Queue_);
      }
      for (std::size_t i = 0; i < batch.size();) {
        if (batch[i].Reconnect) {
          std::string error;
          if (!Ctx_ && !Connect_Now(error)) Log::Debug("rooms: " + error);
          Replies none;
          batch[i++].On_Done(none);
          continue;
        }
        std::size_t end = i, commands = 0;
        while (end < batch.size() && !batch[end].Reconnect && (end == i || commands + batch[end].Commands.size() <= Max_Pipeline))
          commands += batch[end++].Commands.size();
        Round_Trip(batch, i, end);
        i = end;
      }
      batch.clear();
    }
  }

  // Sends the commands of batch[from, to) at once and hands each request its replies.
  void Round_Trip(std::vector<Request>& batch, std::size_t from, std::size_t to) {
    bool ok = Ctx_ != nullptr;
    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
    for (std::size_t k = from; ok && k < to; ++k)
      for (const Args& args : batch[k].Commands) {
        argv.clear();
        lens.clear();
        for (const auto& a : args) {
          argv.push_back(a.data());
          lens.push_back(a.size());
        }
        if (redisAppendCommandArgv(Ctx_, static_cast<int>(args.size()), argv.data(), lens.data()) != REDIS_OK) {
          Lost();
          ok = false;
          break;
        }
      }
    for (std::size_t k = from; k < to; ++k) {
      Replies replies;
      for (std::size_t n = 0; ok && n < batch[k].Commands.size(); ++n) {
        void* raw = nullptr;
        if (redisGetReply(Ctx_, &raw) != REDIS_OK || !raw) {
          Lost();
          ok = false;
          break;
        }
        replies.emplace_back(static_cast<redisReply*>(raw));
        if (replies.back()->type == REDIS_REPLY_ERROR)
          Log::Error("rooms: the lobby refused " + batch[k].Commands[n].front() + ": " +
                     std::string(replies.back()->str, replies.back()->len));
      }
      if (!ok) replies.clear();
      if (batch[k].On_Done) batch[k].On_Done(replies);
    }
  }

  // On the link's thread, or before it starts.
  bool Connect_Now(std::string& error) {
    if (Ctx_) redisFree(Ctx_);
    Ctx_ = redisConnectWithTimeout(Config_.Host.c_str(), Config_.Port, To_Timeval(Config_.Command_Timeout_Ms));
    if (!Ctx_ || Ctx_->err) {
      error = "the lobby at " + Where() + " cannot be reached: " + (Ctx_ ? Ctx_->errstr : "out of memory");
      if (Ctx_) redisFree(Ctx_);
      Ctx_ = nullptr;
      Up_ = false;
      return false;
    }
    redisSetTimeout(Ctx_, To_Timeval(Config_.Command_Timeout_Ms));
    Reply pong(static_cast<redisReply*>(redisCommand(Ctx_, "PING")));
    if (!pong || pong->type == REDIS_REPLY_ERROR) {
      error = "the lobby at " + Where() + " does not answer" +
              (pong ? ": " + std::string(pong->str, pong->len) : std::string());
      redisFree(Ctx_);
      Ctx_ = nullptr;
      Up_ = false;
      return false;
    }
    Up_ = true;
    return true;
  }
  void Lost() {
    if (Up_.exchange(false))
      Log::Error("rooms: lost the lobby at " + Where() + ": " + (Ctx_ ? Ctx_->errstr : "") +
                 "; lobby operations are refused until it is back");
    if (Ctx_) redisFree(Ctx_);
    Ctx_ = nullptr;
  }

  Redis_Lobby_Config Config_;
  redisContext* Ctx_ = nullptr;  // the link's thread's alone once it runs
  std::atomic<bool> Up_{false};
  std::mutex Queue_Mutex_;
  std::condition_variable Wake_;
  std::vector<Request> Queue_;
  bool Stopping_ = false;
  std::thread Worker_;
};

// Whether a request was answered: the link held and no command failed.
bool Answered(const Redis_Link::Replies& r) {
  return !r.empty() && std::none_of(r.begin(), r.end(), [](const Reply& x) { return x->type == REDIS_REPLY_ERROR; });
}

bool Is_Int(const Reply& r, long long value) { return r && r->type == REDIS_REPLY_INTEGER && r->integer == value; }
std::string Text_Of(const redisReply* r) {
  return r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS) ? std::string(r->str, r->len) : std::string();
}

std::string Encode_Props(const Room_Properties& props) { return rooms::Encode(rooms::Msg_Set_Room_Props{props}); }
Room_Properties Decode_Props(const std::string& bytes) {
  rooms::Message m;
  if (!rooms::Decode(bytes.data(), bytes.size(), Room_Limits{}.For_Server_Messages(), m).Ok) return {};
  auto* props = std::get_if<rooms::Msg_Set_Room_Props>(&m);
  return props ? props->Props : Room_Properties{};
}

// The match key of one lobby property: the property alone in the wire
// format, in hex (a key part with no spaces or colons). Values that compare
// equal must make one key: the zeros of both signs are one number.
std::string Match_Key(const std::string& name, const Room_Value& value) {
  Room_Value v = value;
  if (v.Get_Type() == Room_Value::Type::Double && v.As_Double() == 0.0) v = 0.0;
  const std::string bytes = Encode_Props({{name, v}});
  static constexpr char Hex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    hex += Hex[b >> 4];
    hex += Hex[b & 15];
  }
  return hex;
}
std::string Match_Keys(const Room_Properties& props) {
  std::string keys;
  for (const auto& [name, value] : props) keys += (keys.empty() ? "" : " ") + Match_Key(name, value);
  return keys;
}

// The fields of a room hash that readers ask for, in this order.
const Args Room_Fields = {"host", "version", "visible", "open", "players", "max", "props"};

// A room from its fields (Room_Fields, in order); empty when it is gone.
std::optional<Room_Directory_Entry> Entry_From(const std::string& name, redisReply* const* f, std::size_t n) {
  if (n != Room_Fields.size() || f[0]->type == REDIS_REPLY_NIL) return std::nullopt;
  Room_Directory_Entry e;
  e.Listing.Name = name;
  e.Host = Text_Of(f[0]);
  e.Game_Version = Text_Of(f[1]);
  e.Visible = Text_Of(f[2]) == "1";
  e.Listing.Open = Text_Of(f[3]) == "1";
  e.Listing.Players = std::atoi(Text_Of(f[4]).c_str());
  e.Listing.Max_Players = std::atoi(Text_Of(f[5]).c_str());
  e.Listing.Lobby_Properties = Decode_Props(Text_Of(f[6]));
  return e;
}
std::optional<Room_Directory_Entry> Entry_From(const std::string& name, const redisReply* r) {
  if (!r || r->type != REDIS_REPLY_ARRAY) return std::nullopt;
  return Entry_From(name, r->element, r->elements);
}

Args Hmget(const std::string& name) {
  Args a = {"HMGET", Room_Key(name)};
  a.insert(a.end(), Room_Fields.begin(), Room_Fields.end());
  return a;
}

// Names this process among the servers of the lobby.
std::string Random_Owner() {
  std::random_device rd;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%08x%08x", rd(), rd());
  return buf;
}

// The visible rooms of a version, oldest first: name and the fields of
// Room_Fields for each, at most ARGV[1] rooms. KEYS[1]: the listed set.
// Names whose room is gone leave the set on the way.
constexpr const char* List_Rooms_Script = R"lua(
local max, out, start = tonumber(ARGV[1]), {}, 0
while #out < max * 8 do
  local names = redis.call('ZRANGE', KEYS[1], start, start + 63)
  local gone = 0
  for _, name in ipairs(names) do
    local f = redis.call('HMGET', 'wh:room:' .. name, 'host', 'version', 'visible', 'open', 'players', 'max', 'props')
    if not f[1] then
      redis.call('ZREM', KEYS[1], name)
      gone = gone + 1
    elseif #out < max * 8 then
      table.insert(out, name)
      for i = 1, 7 do table.insert(out, f[i]) end
    end
  end
  if #names < 64 then break end
  start = start + 64 - gone
end
return out
)lua";

// A sign-in: the token hash of KEYS[1] as {0, hash}, or else {1} once ARGV[1]
// is registered as its hash.
constexpr const char* Claim_Script = R"lua(
local known = redis.call('GET', KEYS[1])
if known then return {0, known} end
redis.call('SET', KEYS[1], ARGV[1])
return {1}
)lua";

std::vector<Room_Listing> Listings_From(const redisReply* r) {
  std::vector<Room_Listing> out;
  if (!r || r->type != REDIS_REPLY_ARRAY) return out;
  const std::size_t width = Room_Fields.size() + 1;
  for (std::size_t i = 0; i + width <= r->elements; i += width)
    if (auto e = Entry_From(Text_Of(r->element[i]), r->element + i + 1, Room_Fields.size())) out.push_back(e->Listing);
  return out;
}

// Hands an answer to the server that asked, on its own thread; false when
// that server has stopped.
template <class T>
bool Answer(const Lobby_Answers_Ptr& answers, Lobby_Reply<T> reply, bool ok, T value) {
  return answers->Post([reply = std::move(reply), ok, value = std::move(value)]() mutable { reply(ok, std::move(value)); });
}

class Redis_Directory final : public Room_Directory {
 public:
  Redis_Directory(std::shared_ptr<Redis_Link> link, Redis_Lobby_Config config)
      : Link_(std::move(link)), Config_(std::move(config)) {
    Renewer_ = std::thread([this] { Renew_Loop(); });
  }
  ~Redis_Directory() override {
    {
      std::lock_guard lock(Stop_Mutex_);
      Stopping_ = true;
    }
    Stop_Signal_.notify_all();
    Renewer_.join();
    // Requests still queued may answer into this directory (a room added).
    Link_->Pipeline({{"PING"}});
  }

  bool Add_Room(const Room_Directory_Entry& entry) override {
    std::future<Redis_Link::Replies> r;
    {
      std::lock_guard lock(Owned_Mutex_);
      r = Link_->Send({Put_Args(entry, "add")});
    }
    const Redis_Link::Replies replies = r.get();
    return Added(entry, replies);
  }
  void Ask_Add_Room(const Room_Directory_Entry& entry, const Lobby_Answers_Ptr& answers, Lobby_Reply<bool> reply) override {
    std::lock_guard lock(Owned_Mutex_);
    Link_->Submit({Put_Args(entry, "add")}, [this, entry, answers, reply = std::move(reply)](Redis_Link::Replies& r) {
      const bool added = Added(entry, r);
      // A room whose server stopped meanwhile would be renewed for nobody.
      if (!Answer(answers, reply, Answered(r), added) && added) Remove_Room(entry.Listing.Name);
    });
  }
  // Writes go without waiting, in the order they are made (a room's renewal
  // never overtakes its removal: both are queued under Owned_Mutex_).
  void Update_Room(const Room_Directory_Entry& entry) override {
    std::lock_guard lock(Owned_Mutex_);
    auto it = Owned_Rooms_.find(entry.Listing.Name);
    if (it == Owned_Rooms_.end()) return;
    it->second = entry;
    Link_->Submit({Put_Args(entry, "update")});
  }
  void Remove_Room(const std::string& name) override {
    std::lock_guard lock(Owned_Mutex_);
    auto it = Owned_Rooms_.find(name);
    if (it == Owned_Rooms_.end()) return;
    const std::string version = it->second.Game_Version, host = it->second.Host;
    Owned_Rooms_.erase(it);
    Link_->Submit(
        {{"EVAL", Remove_Room_Script, "3", Room_Key(name), Joinable_Key(version), Listed_Key(version), name, host}});
  }
  bool Has_Room(const std::string& name) const override { return Find_Room(name).has_value(); }
  std::optional<Room_Directory_Entry> Find_Room(const std::string& name) const override {
    Reply r = Link_->Command(Hmget(name));
    return Entry_From(name, r.get());
  }
  void Ask_Room(const std::string& name, const Lobby_Answers_Ptr& answers,
                Lobby_Reply<std::optional<Room_Directory_Entry>> reply) const override {
    Link_->Submit({Hmget(name)}, [name, answers, reply = std::move(reply)](Redis_Link::Replies& r) {
      Answer(answers, reply, Answered(r), r.empty() ? std::nullopt : Entry_From(name, r[0].get()));
    });
  }

  std::optional<std::string> Find_Random(const std::string& version, const Room_Properties& expected,
                                         std::int32_t expected_max, const std::string& host) const override {
    Reply r = Link_->Command(Find_Random_Args(version, expected, expected_max, host));
    const auto entry = Random_Entry(r.get(), version, expected, expected_max, host);
    return entry ? std::optional(entry->Listing.Name) : std::nullopt;
  }
  void Ask_Random(const std::string& version, const Room_Properties& expected, std::int32_t expected_max,
                  const std::string& host, const Lobby_Answers_Ptr& answers,
                  Lobby_Reply<std::optional<Room_Directory_Entry>> reply) const override {
    Link_->Submit({Find_Random_Args(version, expected, expected_max, host)},
                  [version, expected, expected_max, host, answers, reply = std::move(reply)](Redis_Link::Replies& r) {
                    Answer(answers, reply, Answered(r),
                           r.empty() ? std::nullopt : Random_Entry(r[0].get(), version, expected, expected_max, host));
                  });
  }

  std::vector<Room_Listing> List_Rooms(const std::string& version, std::size_t max) const override {
    if (max == 0) return {};
    Reply r = Link_->Command(List_Args(version, max));
    return Listings_From(r.get());
  }
  void Ask_Rooms(const std::string& version, std::size_t max, const Lobby_Answers_Ptr& answers,
                 Lobby_Reply<std::vector<Room_Listing>> reply) const override {
    if (max == 0) return reply(Available(), {});
    Link_->Submit({List_Args(version, max)}, [answers, reply = std::move(reply)](Redis_Link::Replies& r) {
      Answer(answers, reply, Answered(r), r.empty() ? std::vector<Room_Listing>{} : Listings_From(r[0].get()));
    });
  }
  // Made here, with no round trip: this process's owner tag keeps it apart
  // from every other server's names, and Add_Room still checks it.
  std::string Unique_Room_Name() override { return "room-" + Owner_ + "-" + std::to_string(++Local_Names_); }

  void Set_Online(const std::string& user_id, const std::string& room) override {
    std::lock_guard lock(Owned_Mutex_);
    Owned_Users_[user_id] = room;
    Link_->Submit({Presence_Args(user_id, room)});
  }
  void Set_Offline(const std::string& user_id) override {
    std::lock_guard lock(Owned_Mutex_);
    if (!Owned_Users_.erase(user_id)) return;
    Link_->Submit({{"EVAL", Remove_User_Script, "1", User_Key(user_id), Host_Prefix()}});
  }
  std::vector<Friend_Presence> Presence(const std::vector<std::string>& user_ids) const override {
    if (user_ids.empty()) return {};
    Reply r = Link_->Command(Presence_Query(user_ids));
    return Presence_From(user_ids, r.get());
  }
  void Ask_Presence(const std::vector<std::string>& user_ids, const Lobby_Answers_Ptr& answers,
                    Lobby_Reply<std::vector<Friend_Presence>> reply) const override {
    if (user_ids.empty()) return reply(Available(), {});
    Link_->Submit({Presence_Query(user_ids)}, [user_ids, answers, reply = std::move(reply)](Redis_Link::Replies& r) {
      Answer(answers, reply, Answered(r), Presence_From(user_ids, r.empty() ? nullptr : r[0].get()));
    });
  }

  bool Available() const override { return Link_->Up(); }

 private:
  bool Added(const Room_Directory_Entry& entry, const Redis_Link::Replies& r) {
    if (r.empty() || !Is_Int(r[0], 1)) return false;
    std::lock_guard lock(Owned_Mutex_);
    Owned_Rooms_[entry.Listing.Name] = entry;
    return true;
  }
  Args Put_Args(const Room_Directory_Entry& e, const char* mode) const {
    return {"EVAL",
            Put_Room_Script,
            "3",
            Room_Key(e.Listing.Name),
            Joinable_Key(e.Game_Version),
            Listed_Key(e.Game_Version),
            e.Listing.Name,
            e.Host,
            e.Game_Version,
            e.Visible ? "1" : "0",
            e.Listing.Open ? "1" : "0",
            std::to_string(e.Listing.Players),
            std::to_string(e.Listing.Max_Players),
            Encode_Props(e.Listing.Lobby_Properties),
            std::to_string(Config_.Lease_Ms),
            mode,
            Match_Keys(e.Listing.Lobby_Properties)};
  }
  static Args Find_Random_Args(const std::string& version, const Room_Properties& expected, std::int32_t expected_max,
                               const std::string& host) {
    Args args = {"EVAL", Find_Random_Script, "1", Joinable_Key(version), version, std::to_string(expected_max), host,
                 std::to_string(Max_Match_Scan)};
    for (const auto& [name, value] : expected) args.push_back(Match_Key(name, value));
    return args;
  }
  // The script compared the properties by their encoding; the one rule of
  // every directory has the last word.
  static std::optional<Room_Directory_Entry> Random_Entry(const redisReply* r, const std::string& version,
                                                          const Room_Properties& expected, std::int32_t expected_max,
                                                          const std::string& host) {
    if (!r || r->type != REDIS_REPLY_ARRAY || r->elements != Room_Fields.size() + 1) return std::nullopt;
    auto entry = Entry_From(Text_Of(r->element[0]), r->element + 1, Room_Fields.size());
    if (!entry || !Room_Matches(*entry, version, expected, expected_max, host)) return std::nullopt;
    return entry;
  }
  static Args List_Args(const std::string& version, std::size_t max) {
    return {"EVAL", List_Rooms_Script, "1", Listed_Key(version), std::to_string(max)};
  }
  static Args Presence_Query(const std::vector<std::string>& user_ids) {
    Args mget = {"MGET"};
    for (const auto& id : user_ids) mget.push_back(User_Key(id));
    return mget;
  }
  static std::vector<Friend_Presence> Presence_From(const std::vector<std::string>& user_ids, const redisReply* r) {
    std::vector<Friend_Presence> out;
    for (const auto& id : user_ids) out.push_back({id, false, ""});
    if (!r || r->type != REDIS_REPLY_ARRAY || r->elements != user_ids.size()) return out;
    for (std::size_t i = 0; i < user_ids.size(); ++i) {
      if (r->element[i]->type != REDIS_REPLY_STRING) continue;
      const std::string v = Text_Of(r->element[i]);
      const auto sep = v.find(Presence_Separator);
      out[i].Online = true;
      out[i].Room = sep == std::string::npos ? std::string() : v.substr(sep + 1);
    }
    return out;
  }

  // Presences carry which process wrote them, so that one process never
  // removes a presence another wrote since (the player moved servers).
  std::string Host_Prefix() const { return Owner_ + Presence_Separator; }
  Args Presence_Args(const std::string& user_id, const std::string& room) const {
    return {"SET", User_Key(user_id), Host_Prefix() + room, "PX", std::to_string(Config_.Lease_Ms)};
  }

  void Renew_Loop() {
    std::unique_lock lock(Stop_Mutex_);
    while (!Stop_Signal_.wait_for(lock, std::chrono::milliseconds(Config_.Renew_Ms), [this] { return Stopping_; })) {
      lock.unlock();
      Renew();
      lock.lock();
    }
  }
  // Renews every lease this process holds; after a lost connection, first
  // connects again and so publishes everything anew (a restarted Redis has
  // forgotten it all).
  void Renew() {
    const bool was_up = Link_->Up();
    if (!was_up && !Link_->Reconnect()) return;
    std::vector<Args> commands;
    std::size_t rooms = 0, users = 0;
    std::future<Redis_Link::Replies> done;
    {
      std::lock_guard lock(Owned_Mutex_);
      for (const auto& [name, entry] : Owned_Rooms_) commands.push_back(Put_Args(entry, "put"));
      for (const auto& [id, room] : Owned_Users_) commands.push_back(Presence_Args(id, room));
      rooms = Owned_Rooms_.size();
      users = Owned_Users_.size();
      if (commands.empty()) return;
      done = Link_->Send(std::move(commands));
    }
    done.wait();
    if (!was_up && Link_->Up())
      Log::Info("rooms: the lobby at " + Link_->Where() + " is back; " + std::to_string(rooms) + " room(s) and " +
                std::to_string(users) + " player(s) published again");
  }
  std::shared_ptr<Redis_Link> Link_;
  Redis_Lobby_Config Config_;
  mutable std::mutex Owned_Mutex_;
  std::map<std::string, Room_Directory_Entry> Owned_Rooms_;
  std::map<std::string, std::string> Owned_Users_;
  const std::string Owner_ = Random_Owner();
  std::atomic<std::uint64_t> Local_Names_{0};
  std::mutex Stop_Mutex_;
  std::condition_variable Stop_Signal_;
  bool Stopping_ = false;
  std::thread Renewer_;
};

class Redis_Identity_Store final : public Identity_Store {
 public:
  explicit Redis_Identity_Store(std::shared_ptr<Redis_Link> link) : Link_(std::move(link)) {}
  std::optional<std::string> Token_Hash(const std::string& user_id) const override {
    Reply r = Link_->Command({"GET", Token_Key(user_id)});
    if (!r || r->type != REDIS_REPLY_STRING) return std::nullopt;
    return Text_Of(r.get());
  }
  bool Register(const std::string& user_id, const std::string& token_hash) override {
    Reply r = Link_->Command({"SET", Token_Key(user_id), token_hash, "NX"});
    return r && r->type == REDIS_REPLY_STATUS;
  }
  void Ask_Claim(const std::string& user_id, const std::string& new_hash, const Lobby_Answers_Ptr& answers,
                 Lobby_Reply<Claim> reply) override {
    Link_->Submit({{"EVAL", Claim_Script, "1", Token_Key(user_id), new_hash}},
                  [answers, reply = std::move(reply)](Redis_Link::Replies& r) {
                    Claim claim;
                    const redisReply* a = r.empty() ? nullptr : r[0].get();
                    const bool ok = Answered(r) && a->type == REDIS_REPLY_ARRAY && a->elements >= 1 &&
                                    a->element[0]->type == REDIS_REPLY_INTEGER;
                    if (ok && a->element[0]->integer == 1) claim.Registered = true;
                    else if (ok && a->elements == 2) claim.Known_Hash = Text_Of(a->element[1]);
                    Answer(answers, reply, ok, std::move(claim));
                  });
  }
  bool Available() const override { return Link_->Up(); }

 private:
  std::shared_ptr<Redis_Link> Link_;
};

}  // namespace

bool Parse_Redis_Url(const std::string& url, Redis_Lobby_Config& out) {
  const std::string scheme = "redis://";
  if (url.rfind(scheme, 0) != 0) return false;
  std::string rest = url.substr(scheme.size());
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.empty() || rest.find_first_of("/@?") != std::string::npos) return false;
  const auto colon = rest.rfind(':');
  out.Host = rest.substr(0, colon);
  if (out.Host.empty()) return false;
  if (colon == std::string::npos) {
    out.Port = 6379;
    return true;
  }
  const std::string port = rest.substr(colon + 1);
  if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int p = std::stoi(port);
  if (p <= 0 || p > 65535) return false;
  out.Port = static_cast<std::uint16_t>(p);
  return true;
}

Redis_Lobby Make_Redis_Lobby(const Redis_Lobby_Config& config, std::string& error) {
  auto link = std::make_shared<Redis_Link>(config);
  if (!link->Connect(error)) return {};
  return {std::make_shared<Redis_Directory>(link, config), std::make_shared<Redis_Identity_Store>(link)};
}

}  // namespace wh
