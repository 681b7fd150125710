/*
 * Keeps the player's options in step in three places: the fields, the running engine and one JSON
 * text in the key-value store. Start puts off reading until the end of the frame; then the stored
 * text or the defaults fill the fields, and either way everything is applied and saved. Later
 * changes come through the Toggle methods and Change_Draw_Distance, which check the value, set the
 * field, apply it where there is something to apply, and save. The apply methods read the fields,
 * so a field has to be set before its apply method runs.
 */
#include "core/Manager_Settings.h"

#include <array>
#include <cctype>
#include <cmath>

#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Menu_Screen.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/effects/Camera.h"
#include "engine/ui/Widgets.h"
#include "platform/Engine_Settings.h"
#include "platform/Frame_Rate_Manager.h"
#include "platform/Password_Hasher.h"
#include "platform/Post_Effect.h"

namespace wh {
namespace {

// Member names of the settings text.
constexpr std::string_view Audio_Member = "Audio";
// Read_Settings and Settings_Text share these names. After a renaming, values stored under the old
// name would read as missing and take their fallbacks.
constexpr std::string_view Shadows_Member = "Realtime_Shadows";
constexpr std::string_view Day_Night_Member = "Day_Night_Cycle";
constexpr std::string_view Joystick_Member = "Fixed_Joystick";
constexpr std::string_view Lock_Member = "Parental_Lock";
constexpr std::string_view Boost_Member = "FPS_Boost";
constexpr std::string_view Post_FX_Member = "Post_Processing";
constexpr std::string_view Password_Member = "Lock_Password";
constexpr std::string_view Distance_Member = "Draw_Distance";

constexpr int Quality_With_Shadows = 1;
constexpr int Quality_Without_Shadows = 0;

// Compares byte by byte. The casts are needed because tolower is undefined for negative char
// values.
bool Equals_No_Case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The result is a view into the caller's text and must not outlive it. A text of blanks only gives
// an empty view.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// "True"/"False" in any case, blanks around allowed; nothing else.
bool Parse_Option(std::string_view text, std::string* normalised) {
  text = Trim(text);
  // Writes one fixed spelling, so " TRUE " becomes "True". On failure the output is left
  // untouched.
  if (Equals_No_Case(text, Manager_Settings::On)) *normalised = Manager_Settings::On;
  else if (Equals_No_Case(text, Manager_Settings::Off)) *normalised = Manager_Settings::Off;
  else return false;
  return true;
}

}  // namespace

// Whatever is not "True" counts as off, an empty text included.
bool Manager_Settings::Is_On(std::string_view value) { return Equals_No_Case(Trim(value), On); }

void Manager_Settings::Start() {
  Object().Dont_Destroy_On_Load();
  // Registered before the stored settings are read, so a scene load reported in between applies
  // the distance the field holds at that moment.
  Get_Engine().Add_Scene_Loaded_Listener(
      [this](const std::string& scene) { Apply_Draw_Distance_On_Scene_Load(scene); }, this);
  Start_Routine(Init_Settings());
}

Routine Manager_Settings::Init_Settings() {
  co_await Wait_End_Of_Frame();
  auto* store = Get_Engine().Service<Key_Value_Store>();
  // Asking Has first sends a first start to the plain defaults with the lock off; Load_Settings
  // would turn the lock on for a text it cannot parse. A missing store leads to the defaults too.
  if (store && store->Has(Settings_Key)) {
    Load_Settings(store->Get_String(Settings_Key));
    co_return;
  }
  Reset_To_Defaults();
}

// Sets the fields first, because Apply_All and Save_Settings both work from them. The values match
// the fallbacks in Read_Settings and have to be kept in step with those.
void Manager_Settings::Reset_To_Defaults() {
  Audio = On;
  Realtime_Shadows = Off;
  Day_Night_Cycle = Off;
  Fixed_Joystick = Off;
  Parental_Lock = Off;
  FPS_Boost = On;
  Post_Processing = On;
  Lock_Password.clear();
  Draw_Distance = Draw_Distance_Default;
  Apply_All();
  Save_Settings();
}

void Manager_Settings::Load_Settings(const std::string& text) {
  Result<Json> settings = Json::Parse(text);
  std::string problem = settings.Error();
  // Valid JSON of another kind, such as [1], has no parser error, so it needs its own text for the
  // log.
  if (settings && !settings->Is_Object()) problem = "it is no JSON object";
  if (!settings || !settings->Is_Object()) {
    Log::Error("Settings under \"User_Settings\" cannot be read (" + problem +
               "); every option is reset to its default, but the parental lock stays on");
    // This turns the lock off and saves, so the lock has to be set to on afterwards and saved a
    // second time. In the opposite order the reset would undo it.
    Reset_To_Defaults();
    // Whether the lock was on cannot be read: it fails closed.
    Parental_Lock = On;
    Save_Settings();
    return;
  }
  Read_Settings(*settings);
  // Has to come before Save_Settings, which then overwrites the clear text in the store with the
  // hash.
  Hash_Clear_Text_Password();
  Apply_All();
  Save_Settings();
}

namespace {

// What a member held, for a log line: its JSON text, cut short so that a
// huge or hostile value never fills the log.
std::string Found_Text(const Json& member) {
  constexpr std::size_t Max_Quoted = 40;  // [Units: bytes]
  return Quote_Bounded(member.Dump(), Max_Quoted);
}

}  // namespace

// Fills the options from a settings object, member by member: one that is
// missing or empty takes its fallback quietly, one of the wrong kind or out
// of range takes it with a log line naming the member and what it held. The
// parental lock fails closed: a damaged lock value keeps the lock on, and the
// stored password hash is kept whatever its neighbours hold.
void Manager_Settings::Read_Settings(const Json& settings) {
  // One row for each on/off option: its JSON name, the field to fill and the value taken when the
  // member is missing. A new option needs a row here, a line in Settings_Text and a default in
  // Reset_To_Defaults.
  struct Option_Member {
    std::string_view Name;
    std::string* Field;
    std::string_view Fallback;
  };
  const std::array<Option_Member, 7> options{{{Audio_Member, &Audio, On},
                                              {Shadows_Member, &Realtime_Shadows, Off},
                                              {Day_Night_Member, &Day_Night_Cycle, Off},
                                              {Joystick_Member, &Fixed_Joystick, Off},
                                              {Lock_Member, &Parental_Lock, Off},
                                              {Boost_Member, &FPS_Boost, On},
                                              {Post_FX_Member, &Post_Processing, On}}};
  for (const Option_Member& o : options) {
    const Json* m = settings.Get(o.Name);
    // A missing or blank lock member is not treated as damage: it takes "False" like any other
    // missing option.
    if (!m || (m->Is_String() && Trim(m->As_String()).empty())) {
      *o.Field = o.Fallback;
      continue;
    }
    // Only a string can pass, so a JSON true or 1 goes on to the warning below.
    if (m->Is_String() && Parse_Option(m->As_String(), o.Field)) continue;
    // The lock is the one option whose damaged value does not lead to its fallback. A stored 1 for
    // "Parental_Lock" gives "True" although the fallback is "False"; a stored 0 for "Audio" gives
    // its fallback "True".
    const bool lock = o.Name == Lock_Member;
    *o.Field = lock ? On : o.Fallback;
    Log::Warning("Settings: \"" + std::string(o.Name) + "\" held " + Found_Text(*m) +
                 " where \"True\" or \"False\" was expected; " +
                 (lock ? std::string("the lock stays on with its stored password")
                       : "\"" + std::string(o.Fallback) + "\" is taken"));
  }

  const Json* password = settings.Get(Password_Member);
  // Taken as it stands, hash or clear text; Hash_Clear_Text_Password, which Load_Settings calls
  // next, tells the two apart.
  Lock_Password = password && password->Is_String() ? password->As_String() : std::string();
  if (password && !password->Is_String())
    Log::Warning("Settings: \"Lock_Password\" held " + Found_Text(*password) +
                 " where a text was expected; no password is kept");

  const Json* distance = settings.Get(Distance_Member);
  // Set beforehand, so that the branches which reject a value only have to log.
  Draw_Distance = Draw_Distance_Default;
  if (distance && !distance->Is_Int()) {
    Log::Warning("Settings: \"Draw_Distance\" held " + Found_Text(*distance) +
                 " where a whole number of metres was expected; 100 is taken");
  } else if (distance) {
    // The range is checked on the 64-bit value, before it is narrowed. Narrowed first to a 32-bit
    // int, 4294967366 would turn into 70 and be accepted.
    const std::int64_t d = distance->As_Int();
    if (d >= Draw_Distance_Min && d <= Draw_Distance_Max)
      Draw_Distance = static_cast<int>(d);
    else
      Log::Warning("Settings: \"Draw_Distance\" held " + std::to_string(d) + ", outside 30..100; 100 is taken");
  }
}

// Earlier releases kept the password as typed. A stored value that is not a
// hash text (those all begin with '$') is hashed now, so the player can still
// open the lock with it and the text itself is kept no longer.
void Manager_Settings::Hash_Clear_Text_Password() {
  // Nothing to do without a password or with one already hashed, so running this on every load
  // does not hash a hash again.
  if (Lock_Password.empty() || Lock_Password.front() == '$') return;
  auto* hasher = Get_Engine().Service<Password_Hasher>();
  // A missing hasher and a failed hash both end as an empty optional and are handled alike below.
  std::optional<std::string> hash = hasher ? hasher->Hash(Lock_Password) : std::nullopt;
  if (!hash) {
    Log::Error("The parental-lock password of an earlier release could not be hashed; it is cleared");
    Lock_Password.clear();
    return;
  }
  Log::Info("The parental-lock password of an earlier release is now kept only as a hash");
  Lock_Password = std::move(*hash);
}

// Writes the form that Read_Settings expects: the options and the password as strings, the
// distance as a whole number. A distance written as text would be rejected at the next load.
std::string Manager_Settings::Settings_Text() const {
  Json settings = Json::Make_Object();
  settings.Set(std::string(Audio_Member), Audio);
  settings.Set(std::string(Shadows_Member), Realtime_Shadows);
  settings.Set(std::string(Day_Night_Member), Day_Night_Cycle);
  settings.Set(std::string(Joystick_Member), Fixed_Joystick);
  settings.Set(std::string(Lock_Member), Parental_Lock);
  settings.Set(std::string(Boost_Member), FPS_Boost);
  settings.Set(std::string(Post_FX_Member), Post_Processing);
  settings.Set(std::string(Password_Member), Lock_Password);
  settings.Set(std::string(Distance_Member), Draw_Distance);
  return settings.Dump();
}

void Manager_Settings::Save_Settings() {
  auto* store = Get_Engine().Service<Key_Value_Store>();
  // Without a store the options still work, but only until the process ends.
  if (!store) return;
  store->Set_String(Settings_Key, Settings_Text());
  if (!store->Save()) Log::Warning("Settings are kept in memory; the store will write them at its next save");
}

// In the order the game has always applied them.
void Manager_Settings::Apply_All() {
  Apply_Audio();
  Apply_Realtime_Shadows();
  // The day-and-night cycle and the fixed joystick are read where they act.
  Apply_FPS_Boost();
  Apply_Post_Processing();
  Apply_View_Distances(Draw_Distance);
}

// The wh:: is needed: inside this class plain Audio names the option's text field, not the
// engine's audio type.
void Manager_Settings::Apply_Audio() { wh::Audio::Of(Get_Engine()).Set_Listener_Volume(Is_On(Audio) ? 1.0f : 0.0f); }

void Manager_Settings::Apply_Realtime_Shadows() {
  if (auto* engine_settings = Get_Engine().Service<Engine_Settings>())
    engine_settings->Set_Quality_Level(Is_On(Realtime_Shadows) ? Quality_With_Shadows : Quality_Without_Shadows);
}

// Takes its values from the same function as the scene load does, so a change acts at once and the
// next load does not alter it.
void Manager_Settings::Apply_FPS_Boost() {
  if (auto* frame_rate = Get_Engine().Service<Frame_Rate_Manager>())
    frame_rate->Apply(Manager_Scene::Frame_Rate_Values_For(Is_On(FPS_Boost)));
}

// False without a hub or scene manager, before the first scene load, when the name is still empty,
// and in the one scene excluded by name.
bool Manager_Settings::Post_Processing_Switchable() const {
  Manager_DB* hub = Get_Component<Manager_DB>();
  Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
  std::string_view current = scenes ? std::string_view(scenes->Current_Scene_Name) : std::string_view();
  return !current.empty() && current != Scene_Without_Post_FX;
}

void Manager_Settings::Apply_Post_Processing() {
  if (!Post_Processing_Switchable()) return;
  // The tag search runs only while no effect is held; a search that finds nothing is repeated at
  // the next call.
  if (!Post_FX_) {
    Scene_Object* holder = Get_Engine().Find_With_Tag(Post_FX_Tag);
    Post_FX_ = holder ? holder->Get_Component<Post_Effect>() : nullptr;
  }
  if (Post_Effect* effect = Post_FX_.Get()) effect->Set_Enabled(Is_On(Post_Processing));
}

// Fog ends exactly at the far clip distance, so that things are fully fogged where the camera
// stops drawing them. Expects a distance already within the limits, as its callers pass it. The
// engine settings get the same values even when there is no main camera.
void Manager_Settings::Apply_View_Distances(int distance) {
  const float d = static_cast<float>(distance);
  const View_Distances view{d, d * Fog_Start_Share, d};
  if (Camera* camera = Camera::Main(Get_Engine())) {
    camera->Far_Clip = view.Far_Clip;
    camera->Fog_Start = view.Fog_Start;
    camera->Fog_End = view.Fog_End;
  }
  if (auto* engine_settings = Get_Engine().Service<Engine_Settings>()) engine_settings->Set_View_Distances(view);
}

void Manager_Settings::Apply_Draw_Distance_On_Scene_Load(const std::string& scene) {
  if (scene == Scene_Without_Post_FX) return;  // the intro keeps its own view
  // Applied on each load because the main camera may be a different one in the new scene.
  Apply_View_Distances(Draw_Distance);
}

// Changes the option only when the value can be read. On false the callers stop before applying or
// saving, so a bad value has no effect beyond the log line; the name serves that line alone.
bool Manager_Settings::Store_Option(std::string& option, std::string_view name, const std::string& value) {
  std::string normalised;
  if (!Parse_Option(value, &normalised)) {
    Log::Warning("Setting " + std::string(name) + ": \"" + value + "\" is neither \"True\" nor \"False\"; unchanged");
    return false;
  }
  option = normalised;
  return true;
}

// The pattern of the toggles: store the checked value, apply it from the field, then save all
// settings.
void Manager_Settings::Toggle_Audio(const std::string& value) {
  if (!Store_Option(Audio, Audio_Member, value)) return;
  Apply_Audio();
  Save_Settings();
}

void Manager_Settings::Toggle_Realtime_Shadows(const std::string& value) {
  if (!Store_Option(Realtime_Shadows, Shadows_Member, value)) return;
  Apply_Realtime_Shadows();
  Save_Settings();
}

void Manager_Settings::Toggle_Day_Night_Cycle(const std::string& value) {
  if (!Store_Option(Day_Night_Cycle, Day_Night_Member, value)) return;
  Save_Settings();
}

void Manager_Settings::Toggle_Fixed_Joystick(const std::string& value) {
  if (!Store_Option(Fixed_Joystick, Joystick_Member, value)) return;
  Save_Settings();
}

// Turning the lock off also forgets the password. Turning it on takes a new password from the
// menu's entry field when there is one, and changes the two lock fields only after hashing has
// succeeded.
void Manager_Settings::Toggle_Parental_Lock(const std::string& value) {
  std::string normalised;
  if (!Parse_Option(value, &normalised)) {
    Store_Option(Parental_Lock, Lock_Member, value);  // logs
    return;
  }
  if (!Is_On(normalised)) {
    Parental_Lock = Off;
    Lock_Password.clear();
    Save_Settings();
    return;
  }
  Manager_DB* hub = Get_Component<Manager_DB>();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  Menu_Screen* menu = gui ? gui->Get_Component<Menu_Screen>() : nullptr;
  UI_Input_Field* field = menu ? menu->Lock_Password_Entry() : nullptr;
  // Without an entry field, as in a scene with no menu, the lock goes on with the password stored
  // before. With a field that is empty, the stored password is replaced by an empty one.
  if (field) {
    std::string hashed;
    if (!field->Text.empty()) {
      auto* hasher = Get_Engine().Service<Password_Hasher>();
      std::optional<std::string> hash = hasher ? hasher->Hash(field->Text) : std::nullopt;
      if (!hash) {
        // Never keep the password in the clear: without a hash the lock stays as it was.
        Log::Error("The parental-lock password could not be hashed; the lock is unchanged");
        // Leaves before either lock field is written and before saving, so fields and store still
        // agree.
        return;
      }
      hashed = std::move(*hash);
    }
    Lock_Password = std::move(hashed);
  }
  Parental_Lock = On;
  Save_Settings();
}

bool Manager_Settings::Lock_Password_Matches(std::string_view typed) const {
  // With no password stored nothing matches, not even an empty typed text. A missing hasher also
  // counts as no match.
  if (Lock_Password.empty()) return false;
  auto* hasher = Get_Engine().Service<Password_Hasher>();
  return hasher && hasher->Verify(Lock_Password, typed);
}

void Manager_Settings::Toggle_FPS_Boost(const std::string& value) {
  if (!Store_Option(FPS_Boost, Boost_Member, value)) return;
  Apply_FPS_Boost();
  Save_Settings();
}

void Manager_Settings::Toggle_Post_Processing(const std::string& value) {
  // Tested before the value is stored: where the effect cannot be switched, the call changes and
  // saves nothing.
  if (!Post_Processing_Switchable()) return;
  if (!Store_Option(Post_Processing, Post_FX_Member, value)) return;
  Apply_Post_Processing();
  Save_Settings();
}

void Manager_Settings::Change_Draw_Distance(int distance) {
  if (distance < Draw_Distance_Min || distance > Draw_Distance_Max) {
    // Takes the nearer limit, so 20 becomes 30 and 250 becomes 100. Read_Settings differs: a
    // stored 20 gives the default of 100.
    int kept = distance < Draw_Distance_Min ? Draw_Distance_Min : Draw_Distance_Max;
    // Built before distance is overwritten, so the line can show both numbers. The limits are
    // spelled out in the text here and in Read_Settings, and have to be changed along with the
    // constants.
    Log::Warning("Settings: draw distance " + std::to_string(distance) + " is outside 30..100; " +
                 std::to_string(kept) + " is taken");
    distance = kept;
  }
  Draw_Distance = distance;
  Apply_View_Distances(distance);
  Save_Settings();
}

}  // namespace wh
