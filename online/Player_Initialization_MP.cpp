/*
 * Keeps one cat of an online room in step across all games: its look, name, health, balloon and
 * place after a knock-out. Start opens the remote calls on the cat's View, and for the own cat
 * Appearance_Routine gathers the saved data, encodes it and sends it to all, the sender included.
 * What arrives passes through Receive_Call, which checks sender, types and ranges before it
 * changes the cat. Every game applies damage to its own copy, but the owner's game alone handles
 * the knock-out and then sends its health to correct the others. A list kept on the engine lets
 * cats be found by owner without a scene search.
 */
#include "online/Player_Initialization_MP.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "camp/Name_Colors.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Character_Name_Rules.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Pool.h"
#include "core/Manager_Scene.h"
#include "core/Math_Func.h"
#include "core/Scene_Names.h"
#include "core/Speech_Balloon_Hide.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "localisation/Text_Tables.h"
#include "online/Manager_Multiplayer.h"
#include "online/Online_Battleground_Server.h"
#include "online/Online_Chat.h"
#include "online/Online_Safe_Zone_Trigger.h"
#include "online/Online_Respawn_Points.h"
#include "online/Player_Controller_MP.h"
#include "platform/Bad_Word_Filter.h"
#include "platform/rooms/Room_Client.h"
#include "player/Cat_Model.h"
#include "player/Controlled_Cat.h"
#include "player/FloatingText.h"
#include "player/Floating_Text_Style.h"
#include "player/Passive_Skill.h"
#include "player/Wearer_Look.h"

namespace wh {
namespace {

// The name label: name, separator, "Lv ", level; in the battleground the
// team after another separator, in brackets.
constexpr std::string_view Label_Separator = " ";
constexpr std::string_view Team_Open = " [";
constexpr std::string_view Team_Close = "]";
// Decode holds the numbers of other players to these bounds.
constexpr int Max_Level = 1000;
constexpr int Max_HP = 1000000;
constexpr int Max_Name_Color = 255;

// The nine look categories in the record's order (record values 1, 2, 4-10).
constexpr int Arg_Skin = 0, Arg_Eyes = 1, Arg_Name_Color = 2, Arg_Headwear = 3, Arg_Glasses = 4, Arg_Collar = 5,
              Arg_Trail = 6, Arg_Costume = 7, Arg_Footwear = 8, Arg_Backpack = 9, Arg_Level = 10, Arg_Name = 11,
              Arg_HP = 12, Arg_HP_Cap = 13, Arg_Dodge = 14, Arg_Team = 15;

// Counts UTF-8 characters by skipping continuation bytes, those whose top bits are 10. An accented
// letter stored in two bytes counts as 1, so length limits treat all scripts alike.
std::size_t Character_Count(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool Is_Int(const Room_Value& v) { return v.Get_Type() == Room_Value::Type::Int; }

}  // namespace

bool Player_Initialization_MP::Is_Battleground_Scene(std::string_view scene) {
  for (int map = 0; map < static_cast<int>(Map_Names.size()); ++map)
    if (Online_Scene(map, Online_Mode::Battleground) == scene) return true;
  return false;
}

void Player_Initialization_MP::Name_Color_ReLoad(int index) {
  Name_Label_Color = Name_Color_Of(index, Name_Palette::Over_Head);
}

// One roll gives 3, fourteen rolls give 2 and ten give 1; zero, negative numbers and anything
// above 25 give nothing.
int Player_Initialization_MP::Frag_Meat_For_Roll(int roll) {
  if (roll == 1) return 3;
  if (roll >= 2 && roll <= 15) return 2;
  if (roll >= 16 && roll <= 25) return 1;
  return 0;
}

int Player_Initialization_MP::Highest_Hit(const Manager_DB& hub) {
  const Damage_Range range = Damage_Of(hub, Controlled_Character(hub));
  // Uses the controller's own critical factor, since receivers hold hits to this figure: with a
  // smaller factor here, honest critical hits would exceed it. A top damage of 20 gives 35.02 and
  // so 35; 200 gives about 350 and is cut to Max_Hit_Damage.
  const float critical = static_cast<float>(std::max(range.Max, 0)) * Player_Controller_MP::Critical_Multiplier;
  return std::clamp(static_cast<int>(Math_Func::Rounding(critical, 0)), 0, Max_Hit_Damage);
}

namespace {

// The online cats of one game, in the order they awoke. The own cat and a
// player's cat are looked up for every hit, heal and chat line, and a search
// of the scene casts every component of every object to find them.
struct Online_Cats {
  std::vector<Component_Ref<Player_Initialization_MP>> Cats;
};

// The first cat on an active object for which `holds` is true.
template <class F>
Player_Initialization_MP* First_Cat(const Engine& engine, F&& holds) {
  // Missing until the first cat has awoken, in which case there is nothing to find.
  const Online_Cats* list = engine.Service<Online_Cats>();
  if (!list) return nullptr;
  // Entries of freed cats may remain until the next Awake, so an empty reference is skipped, as is
  // a cat on an inactive object. When several cats match, the one that awoke first wins.
  for (const Component_Ref<Player_Initialization_MP>& ref : list->Cats)
    if (Player_Initialization_MP* cat = ref.Get(); cat && cat->Object().Active_In_Hierarchy() && holds(*cat)) return cat;
  return nullptr;
}

}  // namespace

void Player_Initialization_MP::Awake() {
  Engine& engine = Get_Engine();
  // The list is a service of the engine and not a global, so each engine has its own. The first
  // cat to awake creates it.
  Online_Cats* list = engine.Service<Online_Cats>();
  if (!list) {
    auto made = std::make_shared<Online_Cats>();
    list = made.get();
    engine.Provide<Online_Cats>(std::move(made));
  }
  // Cats freed since are dropped here, so that the list holds no more than
  // the cats of the scene.
  std::erase_if(list->Cats, [](const Component_Ref<Player_Initialization_MP>& ref) { return !ref; });
  list->Cats.emplace_back(this);
}

// Null until the client knows its own actor and a cat carries it as owner.
Player_Initialization_MP* Player_Initialization_MP::Local_Cat(Engine& engine) {
  return First_Cat(engine, [](const Player_Initialization_MP& cat) { return cat.Is_Mine(); });
}

// An empty name passes. A '<' could open rich-text markup in labels and a line break would split
// them. The limit counts characters, not bytes, and a negative limit is taken as 0, which leaves
// the empty name as the only fit one.
bool Player_Initialization_MP::Is_Fit_Name(std::string_view name, bool own_name_has_bad_word, int limit) {
  if (own_name_has_bad_word) return false;
  if (name.find('<') != std::string_view::npos || name.find('\n') != std::string_view::npos) return false;
  return Character_Count(name) <= static_cast<std::size_t>(std::max(limit, 0));
}

// "a<b" becomes "a&lt;b". A second pass changes nothing, since the result holds no angle brackets.
std::string Player_Initialization_MP::Escape_Rich_Text(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

std::string Player_Initialization_MP::Label_For(Engine& engine, const std::string& name, int level, int team) {
  std::string label = Escape_Rich_Text(name) + std::string(Label_Separator) + Text(engine, Table::Texts_Interface, 0) +
                      std::to_string(level);
  // Level 12 gives "Tom Lv 12", and teams 0 and 1 add their name in brackets. Team 2, on neither
  // side, adds nothing.
  if (team == 0) label += std::string(Team_Open) + Text(engine, Table::Texts_Interface, 120) + std::string(Team_Close);
  if (team == 1) label += std::string(Team_Open) + Text(engine, Table::Texts_Interface, 121) + std::string(Team_Close);
  return label;
}

Online_Appearance Player_Initialization_MP::Gather_Appearance(Manager_DB& hub, Engine& engine, std::string_view scene,
                                                              int local_team) {
  Online_Appearance a;
  const int controlled = Controlled_Character_Value(hub);
  const std::optional<Wearer> wearer = Wearer_From_Controlled(controlled);
  // Without a wearer the result keeps the default look, Unknown_Name, level 1 and Default_HP, so
  // there is still something complete to send.
  if (wearer) {
    const Cat_Look stored = Stored_Look(hub, *wearer);
    for (Look_Category c : All_Look_Categories()) {
      // Skin, eyes, costume and footwear are checked against their lists;
      // the other items are sent as stored and checked by the receivers.
      const bool checked = c == Look_Category::Skin || c == Look_Category::Eyes || c == Look_Category::Costume ||
                           c == Look_Category::Footwear;
      a.Look[c] = checked ? Checked_Look_Index(c, stored[c], Wearer_Name(*wearer)) : stored[c];
    }
  }
  Manager_Character* character = hub.Manager_Character.Get();
  std::string name(Unknown_Name);
  a.Level = 1;
  if (wearer) {
    // The own cat's colour is the starting value; a partner or kitten overwrites it below. If the
    // family manager is missing, a steered family member keeps this colour with Unknown_Name and
    // level 1.
    if (character) a.Name_Color = character->Name_Color;
    if (*wearer == Wearer::Own_Cat && character) {
      name = character->Character_Name;
      a.Level = character->Level;
    } else if (auto* family = hub.Manager_Cats_Family.Get()) {
      if (*wearer == Wearer::Partner) {
        name = family->Partner_Name;
        a.Level = family->Partner_Level;
        a.Name_Color = family->Partner_Name_Color;
      } else {
        // Kittens start at controlled value 2, so 2 is index 0 and 4 is index 2. The subtraction
        // needs a value of at least 2, which rests on Wearer_From_Controlled having ruled out the
        // own cat and the partner.
        const auto k = static_cast<std::size_t>(controlled - 2);
        name = family->Kitten_Names[k];
        a.Level = family->Kitten_Level[k];
        a.Name_Color = family->Kitten_Name_Colors[k];
      }
    }
  }
  // The own cat's name counts even while another member is steered.
  const bool own_bad =
      character && Game_Bad_Word_Filter(engine).Contains_Bad_Word(character->Character_Name);
  a.Name = Is_Fit_Name(name, own_bad, 16) ? name : std::string(Unfit_Name);
  // The wh:: prefix reaches the free functions, which the class's members of the same names would
  // hide here. The cat enters with full health.
  const int cap = wearer ? wh::HP_Cap(hub, controlled) : Default_HP;
  a.Current_HP = cap;
  a.HP_Cap = cap;
  a.Dodge_Chance = wh::Dodge_Chance(hub);
  // A team counts in battleground scenes alone; elsewhere 2 is sent even if the room knows a team.
  a.Team = Is_Battleground_Scene(scene) && (local_team == 0 || local_team == 1) ? local_team : 2;
  return a;
}

Room_Args Player_Initialization_MP::Encode(const Online_Appearance& a) {
  const Cat_Look& l = a.Look;
  // The order is the wire format: it must match the Arg_ constants that Decode reads by, and the
  // number of values must stay Appearance_Arg_Count, or other games refuse or misread the look.
  return {l.Skin,     l.Eyes,    a.Name_Color, l.Headwear,   l.Glasses,      l.Collar,
          l.Trail,    l.Costume, l.Footwear,   l.Backpack,   a.Level,        a.Name,
          a.Current_HP, a.HP_Cap, a.Dodge_Chance, a.Team};
}

std::optional<Online_Appearance> Player_Initialization_MP::Decode(const Room_Args& args, std::string& error) {
  // A wrong count or type refuses the whole record, while a number out of range is merely brought
  // into range further down. The type check has to come first, because the reads below assume it.
  if (static_cast<int>(args.size()) != Appearance_Arg_Count) {
    error = std::to_string(args.size()) + " values instead of " + std::to_string(Appearance_Arg_Count);
    return std::nullopt;
  }
  for (int i = 0; i < Appearance_Arg_Count; ++i) {
    const bool ok = i == Arg_Name ? args[static_cast<std::size_t>(i)].Get_Type() == Room_Value::Type::String
                                  : Is_Int(args[static_cast<std::size_t>(i)]);
    if (!ok) {
      // Positions in the message count from 1, so a wrong name, at index 11, is reported as value
      // 12.
      error = "value " + std::to_string(i + 1) + " has the wrong type";
      return std::nullopt;
    }
  }
  auto at = [&](int i) { return args[static_cast<std::size_t>(i)].As_Int(); };
  auto look = [&](Look_Category c, int i) {
    // Compared while still 64 bits wide: 4294967297 would turn into 1 if it were narrowed first.
    // An index outside the category's list becomes item 0.
    const std::int64_t v = at(i);
    return v >= 0 && v < Look_Info(c).Item_Count ? static_cast<int>(v) : 0;
  };
  Online_Appearance a;
  a.Look.Skin = look(Look_Category::Skin, Arg_Skin);
  a.Look.Eyes = look(Look_Category::Eyes, Arg_Eyes);
  a.Look.Headwear = look(Look_Category::Headwear, Arg_Headwear);
  a.Look.Glasses = look(Look_Category::Glasses, Arg_Glasses);
  a.Look.Collar = look(Look_Category::Collar, Arg_Collar);
  a.Look.Trail = look(Look_Category::Trail, Arg_Trail);
  a.Look.Costume = look(Look_Category::Costume, Arg_Costume);
  a.Look.Footwear = look(Look_Category::Footwear, Arg_Footwear);
  a.Look.Backpack = look(Look_Category::Backpack, Arg_Backpack);
  a.Name_Color = static_cast<int>(std::clamp<std::int64_t>(at(Arg_Name_Color), 0, Max_Name_Color));
  a.Level = static_cast<int>(std::clamp<std::int64_t>(at(Arg_Level), 1, Max_Level));
  // The cap comes before the health, because it bounds it: a cap of 100 with a health of 250 gives
  // 100. A cap of at least 1 keeps later fill and heal sums away from zero.
  a.HP_Cap = static_cast<int>(std::clamp<std::int64_t>(at(Arg_HP_Cap), 1, Max_HP));
  a.Current_HP = static_cast<int>(std::clamp<std::int64_t>(at(Arg_HP), 0, a.HP_Cap));
  a.Dodge_Chance = static_cast<int>(std::clamp<std::int64_t>(at(Arg_Dodge), 0, 100));
  const std::int64_t team = at(Arg_Team);
  a.Team = team == 0 || team == 1 ? static_cast<int>(team) : 2;
  // Taken as it came; Apply_Appearance checks it for length, markup and bad words.
  a.Name = args[Arg_Name].As_String();
  return a;
}

Room_Client* Player_Initialization_MP::Client() const { return Get_Engine().Service<Room_Client>(); }

bool Player_Initialization_MP::Is_Mine() const {
  Room_Client* client = Client();
  // The No_Actor test keeps a cat without an owner from counting as ours while the client has no
  // actor number either.
  return client && Owner != No_Actor && Owner == client->Local_Actor();
}

void Player_Initialization_MP::Start() {
  Name_Length_Limit = 16;
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  // Opened on all copies, and before the routine below sends the look, because the own copy is
  // dressed by that same call when it arrives.
  Calls_.Open(*this, View, [this](const Remote_Call& call) { Receive_Call(call); });
  if (Is_Mine()) {
    if (Room_Client* client = Client()) client->Set_Score(No_Actor, 0);
    Start_Routine(Appearance_Routine());
  }
}

void Player_Initialization_MP::On_Destroy() {
  // The handler holds a pointer to this cat, so it has to be closed before the cat is gone.
  Calls_.Close();
}

void Player_Initialization_MP::Update() {
  const float dt = static_cast<float>(Time().Delta_Time);
  if (Hit_Timer > 0) Hit_Timer -= dt;
  if (Emote_Cooldown > 0) Emote_Cooldown -= dt;
  // The player's damage can rise during play, so the published figure is checked again at
  // intervals, but not before the look has gone out.
  if (Appearance_Sent_ && Time().Time >= Next_Max_Hit_Check_) {
    Next_Max_Hit_Check_ = Time().Time + Max_Hit_Check_S;
    Publish_Max_Hit();
  }
  // The flag stays set until the interval is over, so several hits in a row end in one message
  // with the latest health.
  if (Health_Sync_Due_ && Time().Time >= Next_Health_Sync_) Sync_Health();
}

// Every copy applies a hit by its own view of reach and cooldown, which can
// differ from this game's by a send interval; this game's health is the one
// that counts, so it tells the others after hits, coalesced so that a flood
// of calls never becomes a flood of answers.
void Player_Initialization_MP::Sync_Health() {
  Health_Sync_Due_ = false;
  // The next allowed time is set even if nothing is sent below, and the flag is cleared on copies
  // of other cats too.
  Next_Health_Sync_ = Time().Time + Health_Sync_Interval_S;
  if (!Is_Mine()) return;
  if (Room_Client* client = Client())
    client->Call(View, std::string(HP_Refresh_Call), Rpc_Target::Others, {std::max(Current_HP, 0)});
}

Manager_DB* Player_Initialization_MP::Find_Hub() const {
  return Hub.Get() ? Hub.Get() : Manager_DB::Find_Hub(Get_Engine());
}

Routine Player_Initialization_MP::Appearance_Routine() {
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Hub.Get();
  // A hub that turns up only now starts a new run of the routine from the top. With no hub at all
  // the routine ends and no look is sent.
  if (!hub) {
    Hub = Manager_DB::Find_Hub(Get_Engine());
    if (Hub) Start_Routine(Appearance_Routine());
    co_return;
  }
  Room_Client* client = Client();
  // A player with no team yet is on neither side (2), not on team 0.
  const std::optional<std::int64_t> own_team = client ? client->Team_Of(client->Local_Actor()) : std::nullopt;
  const int team = own_team == 0 || own_team == 1 ? static_cast<int>(*own_team) : 2;
  const Online_Appearance a = Gather_Appearance(*hub, Get_Engine(), Get_Engine().Active_Scene(), team);
  co_await Next_Frame();
  co_await Wait_End_Of_Frame();
  // Fetched again, since frames have passed since the last look and the pointer may no longer
  // hold.
  client = Client();
  // Buffered, so that players who join later receive the look as well. The flag is set just on
  // success, and neither the first nor a later Publish_Max_Hit sends anything without it.
  if (!client || !client->Call(View, std::string(Appearance_Call), Rpc_Target::All_Buffered, Encode(a)))
    Log::Warning("Online: the cat's look could not be sent");
  else
    Appearance_Sent_ = true;
  Publish_Max_Hit();
}

// Receivers hold this player's hits to the figure; it is sent again only
// when it rose, so the buffered calls stay few.
void Player_Initialization_MP::Publish_Max_Hit() {
  Room_Client* client = Client();
  Manager_DB* hub = Hub.Get();
  if (!client || !hub || !Appearance_Sent_) return;
  const int highest = Highest_Hit(*hub);
  // With 35 published, a fall to 20 sends nothing and a rise to 40 is sent. The figure is noted
  // after an accepted call alone, so a failed one is tried again at the next check.
  if (highest <= Published_Max_Hit_) return;
  if (client->Call(View, std::string(Max_Hit_Call), Rpc_Target::All_Buffered, {highest}))
    Published_Max_Hit_ = highest;
}

void Player_Initialization_MP::Refuse(const Remote_Call& call, std::string_view why) {
  // Counts and logs the call and leaves the cat unchanged; callers return its void result to leave
  // in the same statement.
  ++Refused_Calls;
  Log::Warning("Online: \"" + call.Method + "\" from player " + std::to_string(call.Sender) + " on cat " +
               std::to_string(View) + " dropped: " + std::string(why));
}

Player_Initialization_MP* Player_Initialization_MP::Cat_Of_Player(const Engine& engine, Actor_Id actor) {
  // Without this test, asking for nobody would return the first cat whose owner is not yet set.
  if (actor == No_Actor) return nullptr;
  return First_Cat(engine, [actor](const Player_Initialization_MP& cat) { return cat.Owner == actor; });
}

void Player_Initialization_MP::Receive_Call(const Remote_Call& call) {
  const std::string& m = call.Method;
  // False for a cat without an owner, which therefore refuses the calls that need the owner as
  // sender.
  const bool from_owner = call.Sender == Owner && Owner != No_Actor;
  if (m == Appearance_Call) {
    if (!from_owner) return Refuse(call, "only the cat's owner sends its look");
    std::string error;
    auto a = Decode(call.Args, error);
    if (!a) return Refuse(call, error);
    Apply_Appearance(*a);
    return;
  }
  if (m == Max_Hit_Call) {
    if (!from_owner) return Refuse(call, "only the cat's owner publishes its highest hit");
    if (call.Args.size() != 1 || !Is_Int(call.Args[0])) return Refuse(call, "wants one whole number");
    // Bounded before it is narrowed to int, so a huge number becomes the limit and does not wrap.
    Max_Hit = static_cast<int>(std::clamp<std::int64_t>(call.Args[0].As_Int(), 0, Max_Hit_Damage));
    return;
  }
  if (m == Invulnerable_Call) {
    if (!from_owner) return Refuse(call, "only the cat's owner changes its invulnerability");
    if (call.Args.size() != 1 || !Is_Int(call.Args[0])) return Refuse(call, "wants one whole number");
    // Leaving is accepted anywhere; entering needs this game's copy of the cat to stand in a zone,
    // with Zone_Slack as tolerance.
    const std::int64_t v = call.Args[0].As_Int();
    if (v != 0 && v != 1) return Refuse(call, "wants 0 (leave) or 1 (enter)");
    // Invulnerable only where the battle server's safe zones make a cat so.
    if (v == 1 && !Online_Safe_Zone_Trigger::Holds(Get_Engine(), Object().Position(), true, Zone_Slack))
      return Refuse(call, "the cat stands in no safe zone");
    Is_Invulnerable = v == 1;
    return;
  }
  if (m == HP_Refresh_Call || m == HP_Refresh_Safe_Zone_Call) {
    if (!from_owner) return Refuse(call, "only the cat's owner sets its health");
    if (call.Args.size() != 1 || !Is_Int(call.Args[0])) return Refuse(call, "wants one whole number");
    if (m == HP_Refresh_Safe_Zone_Call && !Online_Safe_Zone_Trigger::Holds(Get_Engine(), Object().Position(), false, Zone_Slack))
      return Refuse(call, "a safe zone's heal for a cat in no safe zone");
    // Held to the cap received with the look. The refresh that Knock_Out sends arrives here on the
    // owner's game too, and this line is what refills the fallen cat.
    Current_HP = static_cast<int>(std::clamp<std::int64_t>(call.Args[0].As_Int(), 0, std::max(HP_Cap, 0)));
    if (m == HP_Refresh_Safe_Zone_Call) Spawn_Effect(Heal_Effect);
    // Comes after the health is stored, because the message to the interface carries no value.
    if (Is_Mine()) Tell_Interface_HP();
    return;
  }
  if (m == Balloon_Call) {
    if (call.Args.size() != 1 || call.Args[0].Get_Type() != Room_Value::Type::String)
      return Refuse(call, "wants one text");
    // The balloon speaks for this cat: only its owner says something with it.
    if (!from_owner) return Refuse(call, "only the cat's owner speaks in its balloon");
    Show_Balloon(call.Args[0].As_String(), call.Sender);
    return;
  }
  if (m == Emote_Call) {
    if (call.Args.size() != 1 || !Is_Int(call.Args[0])) return Refuse(call, "wants one emote index");
    if (!from_owner) return Refuse(call, "only the cat's owner shows its emotes");
    Show_Emote(call.Args[0].As_Int());
    return;
  }
  if (m == Damage_Call) {
    if (call.Args.size() != 2 || !Is_Int(call.Args[0]) || !Is_Int(call.Args[1]))
      return Refuse(call, "wants damage and hit kind");
    std::int64_t damage = call.Args[0].As_Int();
    const std::int64_t kind = call.Args[1].As_Int();
    // Checked on the 64-bit values, so the casts to int below cannot change them.
    if (damage < 0 || damage > Max_Hit_Damage || (kind != Hit_Normal && kind != Hit_Critical))
      return Refuse(call, "damage or hit kind out of range");
    if (call.Sender == Owner) return Refuse(call, "a cat does not hit itself");
    // Judges the hit by its sender, this copy's position, the damage and the time. The verdict
    // either refuses it or returns the damage to apply, which replaces the sent figure below.
    const Online_Hit_Check::Verdict hit =
        Hit_Check_.Check(Get_Engine(), call.Sender, Object().Position(), static_cast<int>(damage), Time().Time);
    if (hit.Refusal) {
      // Copies elsewhere may have taken the hit that this game refuses.
      if (Is_Mine()) Health_Sync_Due_ = true;
      return Refuse(call, hit.Refusal);
    }
    damage = hit.Damage;
    Apply_Damage(static_cast<int>(damage), static_cast<int>(kind), call.Sender);
    if (Is_Mine() && damage > 0) Health_Sync_Due_ = true;
    // Runs on the attacker's game when its own call comes back to it, so a dodged, refused or
    // ineffective hit is not noted.
    if (damage > 0 && !Is_Invulnerable)
      if (Room_Client* client = Client(); client && call.Sender == client->Local_Actor()) Note_Own_Hit_On(Owner);
    return;
  }
  if (m == Online_Chat::Message_Call) {
    // A chat line speaks for its sender's own cat.
    if (!from_owner) return Refuse(call, "only the cat's owner chats with it");
    auto* chat = Get_Engine().Find_Component<Online_Chat>();
    if (!chat) return Refuse(call, "no chat in this scene");
    // The chat counts its own refusals. Comparing the count before and after carries a refusal
    // over to this cat's counter.
    const int refused = chat->Refused_Calls;
    chat->Receive_Call(call);
    if (chat->Refused_Calls != refused) ++Refused_Calls;
    return;
  }
  if (m == Frag_Call) return Receive_Frag_Reward(call);
  if (m == Friend_Request_Call) return Receive_Friend_Request(call);
  if (m == Friend_Response_Call) return Receive_Friend_Response(call);
  if (m == Report_Call) return Receive_Report(call);
  Refuse(call, "no such call on a cat");
}

void Player_Initialization_MP::Damage_From_Boss(int damage) {
  if (!Is_Mine()) return;
  // A negative figure becomes 0, which Apply_Damage treats as a dodge. No_Actor as the attacker
  // means that a knock-out by the boss sends no frag reward.
  damage = std::clamp(damage, 0, Max_Hit_Damage);
  // Kept for comparison, so that an invulnerable cat or a hit of 0 causes no health message.
  const int before = Current_HP;
  Apply_Damage(damage, Hit_Normal, No_Actor);
  // Only this game's boss strikes this cat: the other games hear of it only so.
  if (Current_HP != before) Health_Sync_Due_ = true;
}

void Player_Initialization_MP::Show_Text(int style, std::string_view text) {
  // A scene without floating texts shows none; that is no fault of the hit.
  if (FloatingText::Instance(Get_Engine())) FloatingText::Show(Get_Engine(), style, Object().Position(), text);
}

void Player_Initialization_MP::Spawn_Effect(const std::string& effect) {
  if (effect.empty()) return;
  // Effects appear at the effect point with its rotation; a cat without one uses its own place and
  // rotation.
  Scene_Object* point = Effect_Point.Get();
  const Vec3 at = point ? point->Position() : Object().Position();
  const Quat turn = point ? point->Rotation() : Object().Rotation();
  Manager_Pool::Spawn_Or_Instantiate(Get_Engine(), effect, at, turn);
}

void Player_Initialization_MP::Tell_Interface_HP() {
  if (Manager_DB* hub = Find_Hub())
    if (Scene_Object* gui = hub->Scene_GUI.Get()) gui->Send_Message(HP_Message, {}, Message_Need::Optional);
}

void Player_Initialization_MP::Apply_Damage(int damage, int kind, Actor_Id attacker) {
  // An invulnerable cat shows neither text nor effect, and its hit timer does not start.
  if (Is_Invulnerable) return;
  if (damage == 0) {
    // A dodged hit: the dodging player reads "Dodged!", everybody else "Miss!".
    if (Is_Mine())
      Show_Text(Style_Dodged, Text(Get_Engine(), Table::Texts_Interface, 115));
    else
      Show_Text(Style_Miss, Text(Get_Engine(), Table::Texts_Interface, 116));
  } else {
    // May go below zero, as 10 - 35 gives -25. Sync_Health sends at least 0, and the knock-out's
    // refresh sets the full value.
    Current_HP -= damage;
    const bool critical = kind == Hit_Critical;
    Show_Text(critical ? Style_Critical : Style_Hit, std::string(Damage_Prefix) + std::to_string(damage));
    Spawn_Effect(critical ? Critical_Effect : Hit_Effect);
    // Spawned before Knock_Out moves the cat, so the effect appears where it fell.
    if (Current_HP <= 0) Spawn_Effect(Death_Effect);
  }
  // Texts and effects above belong to all games. What follows is left to the owner's game, so one
  // fall gives one respawn and one reward and not one for each player in the room.
  if (!Is_Mine()) return;
  if (Current_HP <= 0) Knock_Out(attacker);
  Tell_Interface_HP();
  // Starts after a dodged hit as well.
  Hit_Timer = Hit_Block_S;
}

void Player_Initialization_MP::Knock_Out(Actor_Id attacker) {
  // The move comes before the heal, so the cat has left the place of its fall when the refreshed
  // health goes out.
  Respawn();
  Manager_DB* hub = Find_Hub();
  // Read anew from the hub, since HP_Cap is the value received with the look. If the hub gives no
  // positive cap, HP_Cap is used, and at least 1, so the cat is not sent back with no health.
  const int cap = hub ? wh::HP_Cap(*hub, Controlled_Character_Value(*hub)) : Default_HP;
  if (Room_Client* client = Client())
    client->Call(View, std::string(HP_Refresh_Call), Rpc_Target::All, {cap > 0 ? cap : std::max(HP_Cap, 1)});
  if (auto* controller = Get_Component<Player_Controller_MP>()) controller->Action_Stop();
  if (attacker != No_Actor) Send_Frag_Reward(attacker);
}

void Player_Initialization_MP::Respawn() {
  const std::string& scene = Get_Engine().Active_Scene();
  std::optional<Respawn_Place> place;
  if (Is_Battle_Server_Scene(scene)) {
    // A respawn point set on the cat goes before the scene's own places.
    if (Scene_Object* point = Respawn_Point.Get()) {
      Object().Set_Position(point->Position());
      Object().Set_Rotation(point->Rotation());
      return;
    }
    place = Battle_Server_Respawn(scene);
  } else if (Is_Battleground_Server_Scene(scene)) {
    place = Battleground_Respawn(scene, Team);
    // Scoring sits in the branch with a team place, because 1 - Team names the other side just for
    // teams 0 and 1. Knock_Out runs on the fallen cat's game, so each fall adds one point.
    if (place) {
      // A fallen red cat gives blue a point, and the other way round.
      if (auto* keeper = Online_Battleground_Server::Current(Get_Engine())) keeper->Add_Score(1 - Team);
    } else {
      place = No_Team_Respawn;
    }
  }
  // A scene of neither kind has no place to offer, and the cat stays where it fell.
  if (!place) return;
  Object().Set_Position(place->Position);
  Object().Set_Rotation(place->Rotation());
}

void Player_Initialization_MP::Apply_Appearance(const Online_Appearance& received) {
  Online_Appearance a = received;
  // Names are checked here as well as by their sender.
  const bool bad = Game_Bad_Word_Filter(Get_Engine()).Contains_Bad_Word(a.Name);
  // The sender's own check cannot be relied on here, so a name that fails is replaced for this
  // game. The rest of the look is still applied.
  if (!Is_Fit_Name(a.Name, bad, Name_Length_Limit)) a.Name = std::string(Unfit_Name);
  Look = a.Look;
  Name_Color = a.Name_Color;
  Level = a.Level;
  // Stored without escaping; whoever puts it into rich text escapes it, as Label_For and the
  // target panel do.
  Player_Name = a.Name;
  HP_Cap = a.HP_Cap;
  Current_HP = a.Current_HP;
  Dodge_Chance = a.Dodge_Chance;
  Team = a.Team;
  Name_Label = Label_For(Get_Engine(), a.Name, a.Level, a.Team);
  Name_Color_ReLoad(a.Name_Color);
  Object().Set_Name(std::string(Object_Name_Prefix) + a.Name);
  Dress(a.Look);
  // Set last, so that whoever sees it finds the look, the health and the label in place.
  Appearance_Received = true;
}

Player_Initialization_MP::Balloon Player_Initialization_MP::Balloon_For(std::string_view text, bool muted) {
  const std::size_t length = Character_Count(text);
  // A text that is too long or holds blocked markup is replaced as a whole, not shortened, and
  // this comes before muting. The length is in characters.
  if (length > static_cast<std::size_t>(Balloon_Length_Limit) || text.find(Balloon_Blocked_Markup) != std::string_view::npos ||
      text.find(Balloon_Blocked_Link) != std::string_view::npos)
    return {std::string(Balloon_Replacement), Balloon_Short_S};
  // Whole tens of characters give the seconds: 45 characters, if that is not below
  // Balloon_Short_Length, stay for 4 s. A muted text keeps the time of the original.
  const int seconds = length < static_cast<std::size_t>(Balloon_Short_Length) ? Balloon_Short_S : static_cast<int>(length / 10);
  return {muted ? std::string(Muted_Replacement) : std::string(text), seconds};
}

void Player_Initialization_MP::Chat_Speech_Balloon(const std::string& text) {
  if (!Game_Bad_Word_Filter(Get_Engine()).Has_Lists()) {
    Log::Warning("Online: chat is refused, since the word lists that check it are missing");
    return;
  }
  Room_Client* client = Client();
  // The own balloon is not opened here; it appears when the call comes back through Receive_Call,
  // as on the other games.
  if (!client || !client->Call(View, std::string(Balloon_Call), Rpc_Target::All_Via_Server, {text}))
    Log::Warning("Online: the speech balloon could not be sent");
}

void Player_Initialization_MP::Show_Balloon(const std::string& text, Actor_Id sender) {
  Room_Client* client = Client();
  bool muted = false;
  // The player's own lines are never muted. For others the mute list is matched by User_Id; a
  // sender unknown to the room, or a missing account status, counts as not muted.
  if (client && sender != client->Local_Actor()) {
    const Room_Player* player = client->Find_Player(sender);
    Manager_DB* hub = Hub.Get() ? Hub.Get() : Manager_DB::Find_Hub(Get_Engine());
    Manager_Account_Status* status = hub ? hub->Manager_Account_Status.Get() : nullptr;
    if (player && status)
      muted = std::find(status->Muted_Players.begin(), status->Muted_Players.end(), player->User_Id) !=
              status->Muted_Players.end();
  }
  // Filtered here as well as by the sender: a peer's text is not trusted,
  // and a text that cannot be checked is not shown.
  const Bad_Word_Filter& filter = Game_Bad_Word_Filter(Get_Engine());
  // Censored first, so that length and markup are judged on the text that will be shown.
  Balloon b = filter.Has_Lists() ? Balloon_For(filter.Censor(text), muted)
                                 : Balloon{std::string(Balloon_Replacement), Balloon_Short_S};
  Balloon_Text = b.Text;
  Balloon_Seconds = b.Seconds;
  if (Scene_Object* balloon = Speech_Balloon.Get()) {
    // The delay is written before the balloon is switched off and on again, so that a new line
    // over an open balloon starts with its own time.
    if (auto* hide = balloon->Get_Component<Speech_Balloon_Hide>()) hide->Delay = static_cast<float>(b.Seconds);
    balloon->Set_Active(false);
    balloon->Set_Active(true);
  }
}

}  // namespace wh
