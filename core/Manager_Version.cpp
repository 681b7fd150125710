/*
 * Two paths meet in two numbers: a routine started once reads the installed version and then asks
 * the web for the latest one, while a scene listener compares the two whenever a scene loads.
 * Nothing is shown at the moment the reply arrives; the alert waits for the next load of its
 * scene. A failed request or an unusable reply leaves Latest_Version at 0.
 */
#include "core/Manager_Version.h"

#include <charconv>

#include "core/Manager_Account_Status.h"
#include "core/Manager_DB.h"
#include "core/save/Web_Addresses.h"
#include "engine/Engine.h"
#include "engine/Http_Client.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "localisation/Text_Tables.h"
#include "platform/Alerts.h"
#include "platform/System_Info.h"

namespace wh {
namespace {

// Succeeds only when the whole text is one number that fits an int: "142" gives 142, while "",
// "12a" and an overflowing number give none.
std::optional<int> Parse_Decimal(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Only dots are dropped, so another character inside the first four fails the parse: "1.4b"
// becomes "14b" and reads 0.
int Manager_Version::Version_Number(std::string_view version_text) {
  std::string digits;
  for (char c : version_text)
    if (c != '.') digits += c;
  if (digits.size() > 4) digits.resize(4);
  return Parse_Decimal(digits).value_or(0);
}

std::optional<int> Manager_Version::Parse_Latest_Version(std::string_view body) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!body.empty() && blank(body.front())) body.remove_prefix(1);
  while (!body.empty() && blank(body.back())) body.remove_suffix(1);
  // from_chars accepts a minus sign but no plus, so a leading one is taken off first: "+142" reads
  // 142.
  if (!body.empty() && body.front() == '+') body.remove_prefix(1);
  return Parse_Decimal(body);
}

// Prefers the hub on this same object; the result can be null, and callers check it.
Manager_DB* Manager_Version::Hub() const {
  if (auto* hub = Get_Component<Manager_DB>()) return hub;
  return Manager_DB::Find_Hub(Get_Engine());
}

void Manager_Version::Start() {
  Object().Dont_Destroy_On_Load();
  // The listener captures this, so On_Destroy must remove it before the component goes away.
  Scene_Listener_ =
      Get_Engine().Add_Scene_Loaded_Listener([this](const std::string& scene) { Show_Update_Alert(scene); }, this);
  Start_Routine(Read_App_Version());
}

void Manager_Version::On_Destroy() {
  if (Scene_Listener_) Get_Engine().Remove_Scene_Loaded_Listener(Scene_Listener_);
  Scene_Listener_ = 0;
}

Routine Manager_Version::Read_App_Version() {
  co_await Wait_Seconds(Read_Delay_S);
  if (const System_Info* info = Get_Engine().Service<System_Info>()) App_Version = Version_Number(info->App_Version());
  // Awaited last, so App_Version is already set while the request is pending.
  co_await Fetch_Latest_Version();
}

Routine Manager_Version::Fetch_Latest_Version() {
  Http_Client* http = Get_Engine().Service<Http_Client>();
  if (!http) co_return;
  const Web_Addresses* addresses = Get_Engine().Service<Web_Addresses>();
  Manager_DB* hub = Hub();
  // Without a hub the ordinary version path is used.
  const bool without_services = hub && hub->Is_Store_Without_Game_Services;
  std::string url = (addresses ? addresses->Version_Base_Url : std::string(Web_Addresses::Embedded_Base_Url)) +
                    (without_services ? Web_Addresses::Version_Path_Without_Services : Web_Addresses::Version_Path);
  std::shared_ptr<const Http_Result> result = http->Start_Get(url);
  // Holds its own shared pointer, so the result stays alive for as long as the wait polls it.
  const auto answered = [result] { return result->Done; };
  co_await Wait_Until(answered);
  if (!result->Response.Ok) {
    Log::Info("Version check: request failed (" + result->Response.Error + ")");
    co_return;
  }
  // A body that is no number is a failed answer, not a newer version.
  std::optional<int> latest = Parse_Latest_Version(result->Response.Body);
  if (!latest) {
    Log::Warning("Version check: the reply is not a version number: \"" + result->Response.Body.substr(0, 32) + "\"");
    co_return;
  }
  Latest_Version = *latest;
}

void Manager_Version::Show_Update_Alert(const std::string& scene) {
  // Until a reply has come Latest_Version is 0, so an installed 142 counts as up to date and the
  // method ends here.
  if (scene != Alert_Scene || App_Version >= Latest_Version) return;
  Manager_DB* hub = Hub();
  auto* account = hub ? hub->Manager_Account_Status.Get() : nullptr;
  // A waiting reward suppresses the alert for this load only; the next load of the scene checks
  // again.
  if (account && account->Is_Reward_Available) return;
  const Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
  if (!store || store->Get_Int(Alert_Flag_1) != 1 || store->Get_Int(Alert_Flag_2) != 1) return;
  Alerts* alerts = Get_Engine().Service<Alerts>();
  if (!alerts) return;
  Alert alert;
  alert.Title = Text(Get_Engine(), Table::Texts_Main_Menu, 41);  // "Update available!"
  alert.Text = Text(Get_Engine(), Table::Texts_Main_Menu, 42);   // "Please, update game as soon as possible!"
  alert.Buttons.push_back({std::string(Alert_Button), {}});
  alerts->Show(std::move(alert));
}

}  // namespace wh
