// The start-up of the text tables.
#include "localisation/Manager_Localization.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "localisation/Language_Texts.h"
#include "platform/System_Info.h"

namespace wh {

void Manager_Localization::Awake() {
  Object().Root()->Dont_Destroy_On_Load();
  Choose_Language();
}

void Manager_Localization::Choose_Language() {
  // The device's language comes from the platform service where the game has
  // one (tests put a fixed one in), else straight from the locale variables.
  std::string system_language = System_Messages_Locale();
  if (const System_Info* info = Get_Engine().Service<System_Info>()) system_language = info->Language_Code();
  Choose_Language_For(Get_Engine(), system_language, Platform_Is_Android());
}

void Manager_Localization::Choose_Language_For(Engine& engine, std::string_view locale, bool is_android) {
  Game_Texts& texts = Game_Texts::Of(engine);
  texts.Tables.Make_All();
  texts.Language = static_cast<std::int32_t>(Language_Id::None);
  Language_Id chosen = Text_Language_From_Locale(locale);
  Load_Language_Texts(chosen, is_android, texts.Tables);
  texts.Filled = true;
  texts.Language = static_cast<std::int32_t>(chosen);
  Log::Info("Texts: language " + std::string(Language_Code(chosen)) + " for system locale '" +
            std::string(locale) + "'");
}

}  // namespace wh
