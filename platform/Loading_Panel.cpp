#include "platform/Loading_Panel.h"

#include <chrono>
#include <string>

#include "engine/Log.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

constexpr Color Backdrop_Colour{0.07f, 0.08f, 0.11f, 1};
constexpr Color Box_Colour{0.2f, 0.21f, 0.25f, 1};
constexpr Color Bar_Colour{0.98f, 0.78f, 0.32f, 1};
constexpr Color Text_Colour{0.92f, 0.92f, 0.92f, 1};

}  // namespace

double Loading_Panel::Steady_Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Loading_Panel::Loading_Panel(Engine& engine, Clock clock) : Engine_(engine), Clock_(std::move(clock)) {
  // Called once the built scene's objects exist: the end of its build.
  Listener_ = Engine_.Add_Scene_Loaded_Listener([this](const std::string& scene) {
    if (Building_ != scene) return;
    const double seconds = Clock_() - Build_Start_;
    Build_Seconds_[scene] = seconds;
    Building_.clear();
    Log::Info("Scene \"" + scene + "\" built in " + std::to_string(int(seconds * 1000 + 0.5)) + " ms");
  });
}

Loading_Panel::~Loading_Panel() { Engine_.Remove_Scene_Loaded_Listener(Listener_); }

bool Loading_Panel::Shown() const {
  const Scene_Object* root = Root_.Get();
  return root && root->Active_Self();
}

Scene_Object& Loading_Panel::Ensure_Panel() {
  if (Scene_Object* root = Root_.Get()) return *root;
  Scene_Object& root = Engine_.Create_Object("Loading_Overlay");
  root.Dont_Destroy_On_Load();
  root.Add_Component<UI_Canvas>(Sort_Order);
  root.Add_Component<UI_Image>("", Backdrop_Colour);
  // Takes the presses meant for a screen that is going away.
  root.Add_Component<UI_Button>();
  Scene_Object& box = Engine_.Create_Object("Loading_Box", &root);
  box.Add_Component<UI_Panel>().Background = Box_Colour;
  Scene_Object& text = Engine_.Create_Object("Loading_Text", &box);
  text.Add_Component<UI_Text>().Colour = Text_Colour;
  Scene_Object& bar = Engine_.Create_Object("Loading_Bar", &box);
  bar.Add_Component<UI_Image>("", Bar_Colour);
  Root_ = Object_Ref(root);
  Text_ = Object_Ref(text);
  Bar_ = Object_Ref(bar);
  return root;
}

void Loading_Panel::Show(bool shown) {
  if (!shown) {
    if (Scene_Object* root = Root_.Get()) root->Set_Active(false);
    return;
  }
  Ensure_Panel().Set_Active(true);
  if (Scene_Object* text = Text_.Get())
    if (auto* widget = text->Get_Component<UI_Text>()) widget->Text = Label_ ? Label_() : std::string();
  Set_Progress(Progress_);
}

void Loading_Panel::Set_Progress(float progress) {
  Progress_ = progress;
  if (Scene_Object* bar = Bar_.Get())
    if (auto* image = bar->Get_Component<UI_Image>()) image->Set_Fill_Amount(progress);
}

void Loading_Panel::Update_Step(float) {
  if (!Engine_.Is_Loading()) {
    // The new scene's first frame is drawn without it.
    Loading_ = false;
    Set_Progress(1);
    Show(false);
    return;
  }
  const double now = Clock_();
  if (!Loading_) {
    Loading_ = true;
    Load_Start_ = now;
  }
  Set_Progress(Engine_.Load_Progress());
  if (Shown()) return;
  // Every step of a load is a frame: the loads asked for so far, done and
  // to come, or a load that has already taken a while.
  if (Engine_.Load_Steps() >= Min_Load_Steps || now - Load_Start_ >= Min_Seconds) Show(true);
}

void Loading_Panel::On_Scene_Building(const std::string& scene) {
  Building_ = scene;
  const auto last = Build_Seconds_.find(scene);
  const bool slow = last != Build_Seconds_.end() && last->second >= Slow_Build_Seconds;
  if (!Loading_) {
    Loading_ = true;
    Load_Start_ = Clock_();
  }
  if (slow && !Shown()) {
    Set_Progress(Engine_.Load_Progress());
    Show(true);
    if (Present_) Present_();
  }
  // The clock starts after the frame is drawn: the build's own time.
  Build_Start_ = Clock_();
}

}  // namespace wh
