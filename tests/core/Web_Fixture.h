// The game with a web client whose endpoint host answers from the test: each
// path replies with the text set for it, or fails.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Game_Fixture.h"
#include "engine/Http_Client.h"
#include "platform/testing/Fixed_System_Info.h"
#include "platform/testing/Recording_Alerts.h"

namespace wh::testing_support {

struct Web_Fixture : Game_Fixture {
  // Steps the client once a frame, as the app does.
  struct Http_Step : Engine_System {
    Http_Client* Http = nullptr;
    void Update_Step(float) override { Http->Step(); }
  };
  std::shared_ptr<Http_Client> Http = std::make_shared<Http_Client>();
  std::shared_ptr<Recording_Alerts> Alerts_Shown = std::make_shared<Recording_Alerts>();
  std::shared_ptr<Fixed_System_Info> System = std::make_shared<Fixed_System_Info>();
  Http_Step Stepper;
  // Path -> reply; nullopt fails with 503; a path not listed answers 404.
  std::map<std::string, std::optional<std::string>> Replies;
  int Requests = 0;

  void Make_With_Web() {
    Make();
    engine->Provide<Http_Client>(Http);
    engine->Provide<Alerts>(Alerts_Shown);
    engine->Provide<System_Info>(System);
    Stepper.Http = Http.get();
    engine->Add_System(&Stepper);
    Http->Register_Local_Host("whiskerholt.local", [this](const Http_Request& r) {
      ++Requests;
      Http_Response response;
      auto it = Replies.find(r.Path);
      if (it == Replies.end()) {
        response.Status = 404;
        response.Error = "HTTP 404";
      } else if (!it->second) {
        response.Status = 503;
        response.Error = "HTTP 503";
      } else {
        response.Ok = true;
        response.Status = 200;
        response.Body = *it->second;
      }
      return response;
    });
  }
  ~Web_Fixture() {
    if (engine) engine->Remove_System(&Stepper);
    engine.reset();
  }
};

}  // namespace wh::testing_support
