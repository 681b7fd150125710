/*
 * Builds the desktop forms of the platform services, registers them with the engine under their
 * interfaces, and lets script commands steer them. Provide_Desktop_Services has to run before a
 * command does: the commands look a service up by interface when they run and cast it to its
 * desktop class, so they set fields on the same object the game uses. Windows get their words
 * through callbacks that read the interface text table on request. Ending a session closes the
 * game services and the cloud, then empties the event queue.
 */
#include "app/game/Desktop_Services.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "camp/Camp_Offline_GUI.h"
#include "core/Assets_Folder.h"
#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/driver/Script_Runner.h"
#include "localisation/Text_Tables.h"
#include "platform/services/Desktop_Advert_Network.h"
#include "platform/services/Desktop_App_Store.h"
#include "platform/services/Desktop_Game_Services.h"
#include "platform/services/Platform_Events.h"
#include "services/Manager_Game_Services.h"
#include "services/Manager_IAP.h"

namespace wh {
namespace {

std::string Interface_Text(Engine& engine, int row) { return Text(engine, Table::Texts_Interface, row); }

Advert_Overlay_Texts Advert_Texts(Engine& engine) {
  // Rows fill the fields by position, and 167 comes before 166 here, so sorting the numbers would
  // swap two texts.
  return {Interface_Text(engine, 165), Interface_Text(engine, 167), Interface_Text(engine, 166), Interface_Text(engine, 168), Interface_Text(engine, 169)};
}

Store_Dialog_Texts Store_Texts(Engine& engine) { return {Interface_Text(engine, 170), Interface_Text(engine, 171), Interface_Text(engine, 172), Interface_Text(engine, 173)}; }

Game_Services_Texts Game_Services_Window_Texts(Engine& engine) {
  return {Interface_Text(engine, 174), Interface_Text(engine, 175), Interface_Text(engine, 178), Interface_Text(engine, 166)};
}

// The store's catalogue, authored with the game's data.
constexpr const char* Catalogue_File = "/store/products.json";

// The desktop stand-in behind a service's interface; a run given another
// (a test's) fails the command.
template <class Desktop, class Interface>
Desktop* Desktop_Service(Script_Runner& runner, Engine& engine, const Script_Command& c) {
  // The cast gives null for a null pointer as well as for an object of another class, so both fail
  // the command at its script line, and the caller must then return.
  auto* service = dynamic_cast<Desktop*>(engine.Service<Interface>());
  if (!service) runner.Fail(c.Line, c.Name + ": this run has no desktop stand-in for it");
  return service;
}

// `NAME WORD STATE`: the check that WORD and STATE are one of the pairs.
Script_Command_Spec Pairs(const std::string& command, std::vector<std::pair<std::string, std::string>> pairs) {
  // Captures copies, because the check outlives this call and its arguments. The pair is matched
  // as a whole: "ads interstitial available" is refused though both words occur in the list.
  // Reading Args[1] relies on the count of two set here.
  return {2, 2, [command, pairs](const Script_Command& c) -> std::optional<std::string> {
            for (const auto& [word, state] : pairs)
              if (c.Args[0] == word && c.Args[1] == state) return std::nullopt;
            std::string forms;
            for (const auto& [word, state] : pairs) forms += " `" + command + " " + word + " " + state + "`";
            return "`" + command + "` takes one of" + forms;
          }};
}

}  // namespace

void Provide_Desktop_Services(Engine& engine, const std::string& data_dir, std::uint64_t seed) {
  auto queue = std::make_shared<Platform_Event_Queue>();
  engine.Provide<Platform_Event_Queue>(queue);
  // Passed as a bare pointer, so the queue must stay alive for as long as the engine runs it.
  engine.Add_System(queue.get());
  // The callback holds the engine by reference and reads the texts when called, not while services
  // are being set up.
  engine.Provide<Advert_Network>(std::make_shared<Desktop_Advert_Network>(engine, [&engine] { return Advert_Texts(engine); }));
  engine.Provide<App_Store>(std::make_shared<Desktop_App_Store>(engine, Find_Assets_Folder() + Catalogue_File, [&engine] { return Store_Texts(engine); }));
  auto services = std::make_shared<Desktop_Game_Services>(engine, data_dir, seed, [&engine] { return Game_Services_Window_Texts(engine); });
  auto cloud = std::make_shared<Desktop_Cloud_Storage>(engine, data_dir);
  engine.Provide<Game_Services>(services);
  engine.Provide<Cloud_Storage>(cloud);
  engine.Add_System(cloud.get());
  // Takes the two objects made above, so it must come after them and work on the same instances
  // that were provided to the engine.
  engine.Provide<Saved_Games>(std::make_shared<Desktop_Saved_Games>(engine, *services, *cloud));
  engine.Provide<Store_Review>(std::make_shared<Desktop_Store_Review>());
}

void End_Desktop_Service_Session(Engine& engine) {
  // A service of another class makes the cast null and is left alone, so this can run with other
  // implementations in place.
  if (auto* services = dynamic_cast<Desktop_Game_Services*>(engine.Service<Game_Services>())) services->End_Session();
  if (auto* cloud = dynamic_cast<Desktop_Cloud_Storage*>(engine.Service<Cloud_Storage>())) cloud->End_Session();
  // Last, so that events queued while the sessions end are dropped too.
  if (Platform_Event_Queue* queue = Platform_Event_Queue::Of(engine)) queue->Clear();
}

void Install_Desktop_Service_Commands(Script_Runner& runner, Engine& engine) {
  const auto ads_forms =
      Pairs("ads", {{"interstitial", "loaded"}, {"interstitial", "none"}, {"rewarded", "available"}, {"rewarded", "none"}});
  runner.Register_Command("ads", ads_forms, [&runner, &engine](const Script_Command& c) {
    auto* ads = Desktop_Service<Desktop_Advert_Network, Advert_Network>(runner, engine, c);
    if (!ads) return;
    const bool loaded = c.Args[1] != "none";
    if (c.Args[0] == "interstitial")
      ads->Interstitial_Loaded = loaded;
    else
      ads->Rewarded_Loaded = loaded;
  });

  const Script_Command_Spec pairs = Pairs("iap", {{"payments", "yes"}, {"payments", "no"}, {"prices", "answered"},
                                                  {"prices", "unanswered"}, {"next", "purchased"}, {"next", "failed"},
                                                  {"next", "deferred"}, {"next", "overlay"}});
  Script_Command_Spec iap_forms{1, 2, [pairs](const Script_Command& c) -> std::optional<std::string> {
                                  if (c.Args.size() == 1 && c.Args[0] == "redeliver") return std::nullopt;
                                  // A purchase takes any ID here, so it has to be let through
                                  // before the fixed pairs, which would refuse it.
                                  if (c.Args.size() == 2 && c.Args[0] == "buy") return std::nullopt;
                                  if (c.Args.size() == 2) return pairs.Check(c);
                                  return "`iap` takes payments, prices, next, redeliver or buy ID";
                                }};
  runner.Register_Command("iap", iap_forms, [&runner, &engine](const Script_Command& c) {
    // Handled before the store lookup, since it acts through the camp's GUI and does not ask for
    // the desktop store.
    if (c.Args[0] == "buy") {
      // As the purchase window's pack button: in the camp only.
      Manager_DB* hub = Manager_DB::Find_Hub(engine);
      // Each step may come up empty, and a null carries through to the one failure below.
      Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
      Camp_Offline_GUI* camp = gui ? gui->Get_Component<Camp_Offline_GUI>() : nullptr;
      if (!camp) {
        runner.Fail(c.Line, "iap buy: purchases are made in the camp");
        return;
      }
      camp->IAP_Buy(c.Args[1]);
      return;
    }
    auto* store = Desktop_Service<Desktop_App_Store, App_Store>(runner, engine, c);
    if (!store) return;
    if (c.Args[0] == "redeliver") {
      if (!store->Redeliver_Last()) runner.Fail(c.Line, "iap redeliver: the store has no transaction to send again");
    } else if (c.Args[0] == "payments") {
      store->Payments = c.Args[1] == "yes";
    } else if (c.Args[0] == "prices") {
      store->Prices_Answered = c.Args[1] == "answered";
      // Asked again after the flag is set, so the new setting governs this answer.
      store->Initialize(Manager_IAP::Product_Ids());
    } else {
      using N = Desktop_App_Store::Next_Outcome;
      const std::string& next = c.Args[1];
      // The form check lets only four words in, so the final case is overlay: the dialog.
      store->Next = next == "purchased" ? N::Purchased : next == "failed" ? N::Failed : next == "deferred" ? N::Deferred : N::Dialog;
    }
  });

  runner.Register_Command("platform", Pairs("platform", {{"sign_in", "ok"}, {"sign_in", "fail"}}),
                          [&runner, &engine](const Script_Command& c) {
                            if (auto* services = Desktop_Service<Desktop_Game_Services, Game_Services>(runner, engine, c))
                              services->Sign_In_Works = c.Args[1] == "ok";
                          });
  runner.Register_Command("cloud_user", {1, 1, {}}, [&runner, &engine](const Script_Command& c) {
    auto* cloud = Desktop_Service<Desktop_Cloud_Storage, Cloud_Storage>(runner, engine, c);
    if (!cloud) return;
    cloud->Set_User(c.Args[0]);
    // Has to follow Set_User, or the check would run with the previous ID.
    cloud->Check_User();
  });
  runner.Register_Command("cloud_put", {1, 1, {}}, [&runner, &engine](const Script_Command& c) {
    // Writes under the game's own cloud key, so the text stands where the game's save would.
    if (auto* cloud = Desktop_Service<Desktop_Cloud_Storage, Cloud_Storage>(runner, engine, c))
      cloud->Put_In_Cloud(Manager_Game_Services::Cloud_Key, c.Args[0]);
  });
  runner.Register_Print("leaderboard", [&runner, &engine](const Script_Command& c) {
    if (auto* services = Desktop_Service<Desktop_Game_Services, Game_Services>(runner, engine, c))
      runner.Print("leaderboard 1: " + std::to_string(services->Best_Score(Manager_Game_Services::Leaderboard_1_Id)));
  });
}

}  // namespace wh
