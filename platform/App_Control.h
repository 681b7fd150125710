// The application's own life: the game asks to quit, and the main loop ends
// at the end of that frame.
#pragma once

namespace wh {

class App_Control {
 public:
  virtual ~App_Control() = default;
  virtual void Request_Quit() = 0;
  virtual bool Quit_Requested() const = 0;
};

// The real one: a flag the main loop reads after every frame.
class Loop_App_Control : public App_Control {
 public:
  void Request_Quit() override;
  bool Quit_Requested() const override { return Quit_; }

 private:
  bool Quit_ = false;
};

}  // namespace wh
