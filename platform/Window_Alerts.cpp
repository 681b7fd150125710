#include "platform/Window_Alerts.h"

#include <string>

#include "engine/Log.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

constexpr Color Panel_Colour{0.97f, 0.94f, 0.88f, 1};
constexpr Color Title_Colour{0.2f, 0.12f, 0.05f, 1};
constexpr Color Text_Colour{0.15f, 0.15f, 0.15f, 1};
// The operation the dialog's buttons call on the dialog, with their number.
const char* Press_Operation = "Alert_Button";
// A system dialog always lets the player out: an alert given without a
// button closes with this one.
const char* Close_Label = "OK";

// Answers the dialog's buttons.
class Alert_Dialog_Receiver final : public Component {
 public:
  explicit Alert_Dialog_Receiver(Window_Alerts& alerts) {
    Register_Message(Press_Operation, [&alerts](const Message_Arg& a) {
      const int index = Arg_Int(a, -1);
      if (index >= 0) alerts.Press(static_cast<std::size_t>(index));
    });
  }
};

UI_Text& Plain_Text(Scene_Object& o, Color colour) {
  // Alert texts are shown as written: they may hold a player's name.
  auto& text = o.Add_Component<UI_Text>();
  text.Rich_Text = false;
  text.Colour = colour;
  return text;
}

}  // namespace

Window_Alerts::Window_Alerts(Engine& engine) : Engine_(engine) {
  Queue_.Set_On_Change([this] { Refresh(); });
}

void Window_Alerts::Show(Alert alert) {
  if (alert.Buttons.empty()) alert.Buttons.push_back({Close_Label, {}});
  Log::Info("alert: " + Alert_Queue::Describe(alert));
  Queue_.Add(std::move(alert));
}

bool Window_Alerts::Press(std::size_t index) { return Queue_.Press(index); }

bool Window_Alerts::Cancel() {
  const Alert* top = Queue_.Top();
  if (!top || top->Buttons.empty()) return false;
  return Queue_.Press(top->Buttons.size() - 1);
}

Scene_Object& Window_Alerts::Ensure_Dialog() {
  if (Scene_Object* root = Root_.Get()) return *root;
  Scene_Object& root = Engine_.Create_Object("Alert_Dialog");
  root.Dont_Destroy_On_Load();
  root.Add_Component<UI_Canvas>(Dialog_Sort_Order);
  root.Add_Component<UI_Image>("", Color{0, 0, 0, Backdrop_Alpha});
  // Covers the screen under the panel: a press that misses the dialog's
  // buttons lands here and does nothing, so it reaches nothing beneath.
  root.Add_Component<UI_Button>();
  root.Add_Component<Alert_Dialog_Receiver>(*this);
  Scene_Object& panel = Engine_.Create_Object("Alert_Panel", &root);
  panel.Add_Component<UI_Panel>().Background = Panel_Colour;
  Scene_Object& title = Engine_.Create_Object("Alert_Title", &panel);
  Plain_Text(title, Title_Colour);
  Scene_Object& text = Engine_.Create_Object("Alert_Text", &panel);
  Plain_Text(text, Text_Colour);
  Root_ = Object_Ref(root);
  Panel_ = Object_Ref(panel);
  Title_ = Object_Ref(title);
  Text_ = Object_Ref(text);
  return root;
}

void Window_Alerts::Refresh() {
  const Alert* top = Queue_.Top();
  if (!top) {
    if (Scene_Object* root = Root_.Get()) root->Set_Active(false);
    return;
  }
  Scene_Object& root = Ensure_Dialog();
  Scene_Object* panel = Panel_.Get();
  Scene_Object* title = Title_.Get();
  Scene_Object* text = Text_.Get();
  if (!panel || !title || !text) {
    Log::Error("alert: the dialog's widgets are gone; the alert stays open for `alert N`");
    return;
  }
  title->Get_Component<UI_Text>()->Text = top->Title;
  text->Get_Component<UI_Text>()->Text = top->Text;
  // Button objects are made as needed and kept for later alerts.
  while (Buttons_.size() < top->Buttons.size()) {
    const int index = static_cast<int>(Buttons_.size());
    Scene_Object& button = Engine_.Create_Object("Alert_Button_" + std::to_string(index), panel);
    button.Add_Component<UI_Button>(Press_Operation, Message_Arg{index}, Object_Ref(root));
    Plain_Text(Engine_.Create_Object("Label", &button), Text_Colour);
    Buttons_.push_back(Object_Ref(button));
  }
  for (std::size_t i = 0; i < Buttons_.size(); ++i) {
    Scene_Object* button = Buttons_[i].Get();
    if (!button) continue;
    const bool used = i < top->Buttons.size();
    button->Set_Active(used);
    if (!used) continue;
    if (Scene_Object* label = button->Find_Child("Label"))
      if (auto* label_text = label->Get_Component<UI_Text>()) label_text->Text = top->Buttons[i].Label;
  }
  root.Set_Active(true);
}

void Window_Alerts::Update_Step(float) {
  Back_Down_At_Frame_Start_ = Engine_.Get_Input().Back_Pressed();
  Open_At_Frame_Start_ = Is_Open();
}

void Window_Alerts::Late_Step(float) {
  // Also when a press on the dialog has just closed it: that press is its.
  if (!Is_Open() && !Open_At_Frame_Start_) return;
  Input& input = Engine_.Get_Input();
  // Down now but not when the frame began: pressed since the window last
  // read its devices, so the game has not seen it yet.
  if (Is_Open() && input.Back_Pressed() && !Back_Down_At_Frame_Start_) Cancel();
  // What the player pressed while the dialog covers the game is the
  // dialog's: ending the input's frame here makes those presses this
  // frame's, so the next frame's game sees no key, button or touch edge
  // (held keys stay held, so nothing sticks).
  input.Begin_Frame();
}

}  // namespace wh
