/*
 * Builds a service's screen as a tree of scene objects and takes it down again. A button sends its
 * index as a message to the Overlay_Receiver on the root, which passes it to Press; the receiver's
 * timer ends in Expire. Both take the action out, close the overlay and only then run the action,
 * so an action may open the overlay anew.
 */
#include "platform/services/Platform_Overlay.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

constexpr Color Panel_Colour{0.12f, 0.14f, 0.2f, 1};
constexpr Color Title_Colour{1, 0.85f, 0.3f, 1};
constexpr Color Text_Colour{0.95f, 0.95f, 0.95f, 1};
const char* Press_Operation = "Overlay_Button";

UI_Text& Plain_Text(Engine& engine, const std::string& name, Scene_Object& parent, const std::string& text,
                    Color colour) {
  auto& t = engine.Create_Object(name, &parent).Add_Component<UI_Text>(text);
  t.Rich_Text = false;  // a service's texts may hold a player's or a product's name
  t.Colour = colour;
  return t;
}

}  // namespace

// Answers the overlay's buttons and keeps its timer; it goes with the overlay.
class Overlay_Receiver final : public Component {
 public:
  Overlay_Receiver(Platform_Overlay& overlay, unsigned serial, double auto_close_s)
      : Overlay_(overlay), Serial_(serial), Auto_Close_S_(auto_close_s) {
    // A message without a number becomes -1, which Press ignores.
    Register_Message(Press_Operation, [this](const Message_Arg& a) { Overlay_.Press(Arg_Int(a, -1)); });
  }
  void Start() override {
    if (Auto_Close_S_ > 0) Start_Routine(Expire_Later());
  }

 private:
  // Waits in real time and hands back the serial it was made with, so that Expire can tell which
  // opening the timer belongs to.
  Routine Expire_Later() {
    co_await Wait_Realtime(Auto_Close_S_);
    Overlay_.Expire(Serial_);
  }
  Platform_Overlay& Overlay_;
  unsigned Serial_;
  double Auto_Close_S_;
};

Platform_Overlay::~Platform_Overlay() = default;

void Platform_Overlay::Open(const std::string& title, const std::string& text, std::vector<Overlay_Button> buttons,
                            const std::vector<std::string>& lines, double auto_close_s,
                            std::function<void()> on_auto_close) {
  Close();
  // Each opening has its own number. If opening 1 is replaced by opening 2, a late timer of the
  // first brings 1, finds 2 and does nothing.
  const unsigned serial = ++Serial_;
  Scene_Object& root = Engine_.Create_Object(Root_Name_);
  root.Dont_Destroy_On_Load();
  root.Add_Component<UI_Canvas>(Overlay_Sort_Order);
  root.Add_Component<UI_Image>("", Color{0, 0, 0, Backdrop_Alpha});
  // A press that misses the panel's buttons lands here and reaches nothing beneath.
  root.Add_Component<UI_Button>();
  root.Add_Component<Overlay_Receiver>(*this, serial, auto_close_s);
  Scene_Object& panel = Engine_.Create_Object("Overlay_Panel", &root);
  panel.Add_Component<UI_Panel>().Background = Panel_Colour;
  Plain_Text(Engine_, "Text_Title", panel, title, Title_Colour);
  Plain_Text(Engine_, "Text_Message", panel, text, Text_Colour);
  for (std::size_t i = 0; i < lines.size(); ++i)
    Plain_Text(Engine_, "Text_Line_" + std::to_string(i), panel, lines[i], Text_Colour);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    Scene_Object& b = Engine_.Create_Object(buttons[i].Name, &panel);
    // The index must match the button's place in Buttons_, where Press looks up its action.
    b.Add_Component<UI_Button>(Press_Operation, Message_Arg{static_cast<int>(i)}, Object_Ref(root));
    Plain_Text(Engine_, "Text", b, buttons[i].Label, Text_Colour);
  }
  Buttons_ = std::move(buttons);
  On_Auto_Close_ = std::move(on_auto_close);
  Root_ = Object_Ref(root);
}

void Platform_Overlay::Close() {
  if (Scene_Object* root = Root_.Get()) {
    root->Set_Active(false);
    Engine_.Destroy(root);
  }
  // Emptied here, so Is_Open is false as soon as Close returns.
  Root_ = Object_Ref();
  Buttons_.clear();
  On_Auto_Close_ = {};
}

bool Platform_Overlay::Is_Open() const { return Root_.Get() != nullptr; }

void Platform_Overlay::Press(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Buttons_.size()) return;
  // Copied because Close clears Buttons_, and the action with it.
  std::function<void()> action = Buttons_[static_cast<std::size_t>(index)].On_Press;
  Close();
  if (action) action();
}

void Platform_Overlay::Expire(unsigned serial) {
  if (serial != Serial_ || !Is_Open()) return;
  // Moved out before Close empties it; a plain Close drops this action without running it.
  std::function<void()> action = std::move(On_Auto_Close_);
  Close();
  if (action) action();
}

}  // namespace wh
