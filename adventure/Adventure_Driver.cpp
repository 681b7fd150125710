#include "adventure/Adventure_Driver.h"

#include <string>

#include "ai/Zev_AI.h"
#include "ai/Zev_Profile.h"
#include "engine/Engine.h"
#include "engine/driver/Script_Runner.h"

namespace wh {

void Register_Adventure_Driver(Script_Runner& runner) {
  runner.Register_Print("animals", [&runner](const Script_Command&) {
    int shown = 0;
    for (Zev_AI* animal : runner.Get_Engine().Find_Components<Zev_AI>()) {
      if (animal->Is_Dead) continue;
      const Zev_Profile* profile = animal->Get_Component<Zev_Profile>();
      std::string kind = profile ? std::string(Zev_Kind_Object_Name(profile->Kind())) : "none";
      for (char& ch : kind)
        if (ch == ' ') ch = '_';
      runner.Print("animal " + animal->Object().Name() + ": kind=" + kind + " level=" + std::to_string(animal->Level) +
                   " hp=" + std::to_string(animal->HP) + "/" + std::to_string(animal->HP_Cap));
      ++shown;
    }
    if (shown == 0) runner.Print("animals: none");
  });
}

}  // namespace wh
