#include "app/game/Desktop_Services.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/driver/Script_Runner.h"
#include "localisation/Text_Tables.h"
#include "platform/services/Desktop_Advert_Network.h"
#include "platform/services/Platform_Events.h"

namespace wh {
namespace {

std::string Interface_Text(int row) { return Text(Table::Texts_Interface, row); }

Advert_Overlay_Texts Advert_Texts() {
  return {Interface_Text(165), Interface_Text(167), Interface_Text(166), Interface_Text(168), Interface_Text(169)};
}

// `NAME WORD STATE`: the check that WORD and STATE are one of the pairs.
Script_Command_Spec Pairs(const std::string& command, std::vector<std::pair<std::string, std::string>> pairs) {
  return {2, 2, [command, pairs](const Script_Command& c) -> std::optional<std::string> {
            for (const auto& [word, state] : pairs)
              if (c.Args[0] == word && c.Args[1] == state) return std::nullopt;
            std::string forms;
            for (const auto& [word, state] : pairs) forms += " `" + command + " " + word + " " + state + "`";
            return "`" + command + "` takes one of" + forms;
          }};
}

}  // namespace

void Provide_Desktop_Services(Engine& engine, const std::string&) {
  auto queue = std::make_shared<Platform_Event_Queue>();
  engine.Provide<Platform_Event_Queue>(queue);
  engine.Add_System(queue.get());
  engine.Provide<Advert_Network>(std::make_shared<Desktop_Advert_Network>(engine, Advert_Texts));
}

void Install_Desktop_Service_Commands(Script_Runner& runner, Engine& engine) {
  const auto ads_forms =
      Pairs("ads", {{"interstitial", "loaded"}, {"interstitial", "none"}, {"rewarded", "available"}, {"rewarded", "none"}});
  runner.Register_Command("ads", ads_forms, [&runner, &engine](const Script_Command& c) {
    auto* ads = dynamic_cast<Desktop_Advert_Network*>(engine.Service<Advert_Network>());
    if (!ads) {
      runner.Fail(c.Line, "ads: this run has no desktop advert network");
      return;
    }
    const bool loaded = c.Args[1] != "none";
    if (c.Args[0] == "interstitial")
      ads->Interstitial_Loaded = loaded;
    else
      ads->Rewarded_Loaded = loaded;
  });
}

}  // namespace wh
