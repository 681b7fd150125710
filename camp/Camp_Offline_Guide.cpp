/*
 * Leads the steered cat through the camp's guided tour, a chain of timed lines and walks that the
 * player can skip. Start_Guide launches the intro, and from there each walking step waits until
 * the line on show has been read, then raises a leg flag. Update moves the cat while a flag is up,
 * and Arrive lowers it, speaks the next line and starts the next step, until the farewell and the
 * finish hand the cat back. The leg flags, the stored step routines, the balloon and
 * Guide_Complete are shared between these steps, so Guide_Skip has to settle them together. The
 * balloon template must be registered before the intro runs, and the camp's points must exist when
 * Add_Camp_Guide looks them up.
 */
#include "camp/Camp_Offline_Guide.h"

#include <algorithm>

#include "camp/Camp_Cats.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Scenes.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene_Object.h"
#include "engine/animation/Animator.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/UI_World_Anchor.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

constexpr Vec3 Balloon_Offset{0, 0.8f, 0.4f};  // [Units: world units] from the cat, in world axes
constexpr const char* Balloon_View_Name = "Camp_Speech_Balloon";
constexpr int Balloon_Sort_Order = 2;
constexpr int Skip_Caption = 19;  // of the camp's window texts
constexpr Color Balloon_Text_Colour{0.1f, 0.1f, 0.12f, 1};
constexpr int Units_Per_Second = 10;  // [Units: 16-bit text units a second shown]
constexpr int Shortest_Line_S = 2;
constexpr const char* Direction_Parameter = "Direction";
// The cat's own walking flag (its steering writes the same one).
constexpr const char* Moving_Parameter = "Is_Moving";

// The forward direction pointed at a place, height included.
void Face(Scene_Object& cat, Vec3 place) {
  // A cat within 0.0001 units of the place keeps its rotation, because so short a vector gives no
  // usable direction to normalize.
  const Vec3 to = place - cat.Position();
  if (to.Length_Squared() > 1e-8f) cat.Set_Rotation(Quat::Look_Rotation(to.Normalized()));
}

}  // namespace

// The drawn words hang on a separate root object, not under the balloon, so switching the balloon
// on or off does not by itself reach them.
void Camp_Offline_Guide_Speech_Balloon::Set_View(bool shown) {
  if (Scene_Object* view = Balloon_View.Get()) view->Set_Active(shown);
}

// Reading time in whole seconds, rounded down, with a floor of two. A character beyond 0xFFFF
// counts twice, as it takes two 16-bit units. So 45 units give 4 seconds, while 19 units, or an
// empty text, give 2.
int Camp_Offline_Guide::Line_Seconds(std::string_view text) {
  int units = 0;
  for (const Utf8_Char& c : Utf8_Decode(text)) units += c.Code > 0xFFFF ? 2 : 1;
  return std::max(Shortest_Line_S, units / Units_Per_Second);
}

// The camp's skip button reaches the tour by name.
void Camp_Offline_Guide::Awake() { Register_Message_Void("Guide_Skip", [this] { Guide_Skip(); }); }

// The stored flag is read once here, so Start_Guide must come after Start, or a tour completed on
// an earlier visit would play again.
void Camp_Offline_Guide::Start() {
  const auto* store = Get_Engine().Service<Key_Value_Store>();
  Guide_Complete = store && store->Get_Int(Guide_Key, 0) != 0;
}

Camp_Offline_GUI* Camp_Offline_Guide::Gui() { return Camp_GUI.Get(); }

// Falls back to member 0 while the hub or the family is not there.
int Camp_Offline_Guide::Controlled_Member() const {
  const Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  const Manager_Cats_Family* family = hub ? hub->Manager_Cats_Family.Get() : nullptr;
  return family ? family->Controlled_Character : 0;
}

// Looked up afresh every time: the steered cat may change under the tour.
Scene_Object* Camp_Offline_Guide::Controlled_Cat() const {
  return Camp_Cat_Of(Get_Engine(), Controlled_Member());
}

void Camp_Offline_Guide::Set_Control(bool on) {
  Set_Camp_Cat_Input(Get_Engine(), Controlled_Member(), on);
}

// Both parameters are written together, so the walking flag and the direction value cannot
// disagree. Without a cat or an animator nothing happens, and the tour goes on unanimated.
void Camp_Offline_Guide::Set_Walk_Animation(bool walking) {
  Scene_Object* cat = Controlled_Cat();
  Animator* animator = cat ? cat->Get_Component<Animator>() : nullptr;
  if (!animator) return;
  animator->Set_Float(Direction_Parameter, walking ? 1.0f : 0.0f);
  animator->Set_Bool(Moving_Parameter, walking);
}

void Camp_Offline_Guide::Say(int line) {
  Scene_Object* balloon = Speech_Balloon.Get();
  if (!balloon) return;
  balloon->Set_Active(true);
  if (auto* b = balloon->Get_Component<Camp_Offline_Guide_Speech_Balloon>())
    if (auto* text = b->Speech_Text ? b->Speech_Text->Get_Component<UI_Text>() : nullptr)
      text->Text = Text(Get_Engine(), Table::Texts_Guide, line);
}

void Camp_Offline_Guide::Hide_Balloon() {
  if (Scene_Object* balloon = Speech_Balloon.Get()) balloon->Set_Active(false);
}

// The time comes from the text as the balloon shows it.
int Camp_Offline_Guide::Shown_Line_Seconds() const {
  const Scene_Object* balloon = Speech_Balloon.Get();
  const auto* b = balloon ? balloon->Get_Component<Camp_Offline_Guide_Speech_Balloon>() : nullptr;
  const auto* text = b && b->Speech_Text ? b->Speech_Text->Get_Component<UI_Text>() : nullptr;
  return Line_Seconds(text ? std::string_view(text->Text) : std::string_view());
}

void Camp_Offline_Guide::Show_HUD(bool shown) {
  if (Camp_Offline_GUI* gui = Gui()) gui->Show_Panel(Camp_Panel::Main_Interface, shown);
}

// The camp labels the button as it starts up, which may come after the
// tour's first frames.
void Camp_Offline_Guide::Show_Skip_Button(bool shown) {
  Camp_Offline_GUI* gui = Gui();
  if (!gui) return;
  if (shown) {
    // Only an empty caption is filled, so a label the camp has already written stays as it is.
    if (auto* t = gui->Panel_Texts[Skip_Caption].Get() ? gui->Panel_Texts[Skip_Caption]->Get_Component<UI_Text>() : nullptr)
      if (t->Text.empty()) t->Text = Text(Get_Engine(), Table::Texts_Interface, 139);
  }
  if (Scene_Object* skip = gui->Hud_Elements[Camp_Hud_Element::Tutorial_Skip].Get()) skip->Set_Active(shown);
}

void Camp_Offline_Guide::Start_Guide() {
  if (Guide_Complete) return;
  // Without every point the tour cannot be walked: the player goes straight
  // to the day's reward, and the tour is offered again on the next visit.
  const auto missing = [](const std::vector<Object_Ref>& points, int needed) {
    // The size is tested first, so that begin() + needed cannot run past the end of a short list.
    // Entries beyond the needed ones are not looked at.
    if (static_cast<int>(points.size()) < needed) return true;
    return std::any_of(points.begin(), points.begin() + needed, [](const Object_Ref& p) { return !p; });
  };
  if (missing(Walk_Points, Walk_Point_Count) || missing(Look_Points, Look_Point_Count)) {
    Log::Warning("camp tour: the camp lacks a walk or look point of the tour; it is left out this visit");
    if (Camp_Offline_GUI* gui = Gui()) gui->Show_Daily_Rewards_And_Event();
    return;
  }
  Start_Routine(Guide_Intro());
}

Routine Camp_Offline_Guide::Guide_Intro() {
  co_await Wait_End_Of_Frame();
  Show_HUD(false);
  Show_Skip_Button(true);
  // Without a cat no balloon is made; the steps still run, each line then counting as empty and
  // lasting the shortest time.
  if (Scene_Object* cat = Controlled_Cat()) {
    // The offset is added unrotated, so the balloon starts at the same side in the world whichever
    // way the cat faces. Once parented, it follows the cat through the walks.
    Scene_Object* balloon = Get_Engine().Get_Resources().Instantiate(Get_Engine(), Balloon_Resource,
                                                                      cat->Position() + Balloon_Offset, cat->Rotation());
    if (balloon) balloon->Set_Parent(cat, true);
    Speech_Balloon = Object_Ref(balloon);
  }
  // A skip in the intro's own frames ends it too: nothing of the tour may
  // take the cat after the player has been given it back.
  co_await Wait_End_Of_Frame();
  if (Guide_Complete) co_return;
  Say(0);
  co_await Wait_End_Of_Frame();
  if (Guide_Complete) co_return;
  const int seconds = Shown_Line_Seconds();
  // Input is taken only after the last skip check. From here on, the cat stays out of the player's
  // hands until Guide_Finish or Guide_Skip returns it.
  Set_Control(false);
  Start_Step(Walk_Trainer, seconds);
}

void Camp_Offline_Guide::Start_Step(int step, double wait_s) {
  // The lambda is a plain function that returns a routine, not a coroutine itself, so its captures
  // by reference are used only during this call. The step routines take the wait by value and may
  // outlive it.
  Routine routine = [&]() -> Routine {
    switch (step) {
      case Walk_Trainer: return Guide_Walk_To_Trainer(wait_s);
      case Walk_Family: return Guide_Walk_To_Family(wait_s);
      case Walk_Exp_Shop: return Guide_Walk_To_Exp_Shop(wait_s);
      case Walk_Quest_Giver: return Guide_Walk_To_Quest_Giver(wait_s);
      case Walk_Portal: return Guide_Walk_To_Portal(wait_s);
      case Farewell: return Guide_Farewell(wait_s);
      default: return Guide_Finish(wait_s);
    }
  }();
  // The id is kept under the step's own index so that Guide_Skip can stop a step that is still
  // waiting.
  Steps_[static_cast<std::size_t>(step)] = Start_Routine(std::move(routine));
}

Routine Camp_Offline_Guide::Guide_Walk_To_Trainer(double wait_s) { return Walk_Step(1, wait_s); }
Routine Camp_Offline_Guide::Guide_Walk_To_Family(double wait_s) { return Walk_Step(2, wait_s); }
Routine Camp_Offline_Guide::Guide_Walk_To_Exp_Shop(double wait_s) { return Walk_Step(3, wait_s); }
Routine Camp_Offline_Guide::Guide_Walk_To_Quest_Giver(double wait_s) { return Walk_Step(4, wait_s); }
Routine Camp_Offline_Guide::Guide_Walk_To_Portal(double wait_s) { return Walk_Step(5, wait_s); }

bool* Camp_Offline_Guide::Leg_Flag(int leg) {
  switch (leg) {
    case 1: return &Is_Walking_To_Point_1;
    case 2: return &Is_Walking_To_Point_2;
    case 3: return &Is_Walking_To_Point_3;
    case 4: return &Is_Walking_To_Point_4;
    case 5: return &Is_Walking_To_Point_5;
    default: return nullptr;
  }
}

// Prepares a leg but does not move the cat: once the flag is up, Update does the walking. Legs
// count from 1 and points from 0, so leg 3 heads for Walk_Points[2].
Routine Camp_Offline_Guide::Walk_Step(int leg, double wait_s) {
  co_await Wait_Seconds(wait_s);
  Hide_Balloon();
  const Scene_Object* point = Walk_Points[static_cast<std::size_t>(leg - 1)].Get();
  if (Scene_Object* cat = Controlled_Cat(); cat && point) Face(*cat, point->Position());
  Set_Walk_Animation(true);
  *Leg_Flag(leg) = true;
}

// A frame either moves the cat or handles its arrival: the position is set
// straight towards the point, with no ground, gravity or collision.
void Camp_Offline_Guide::Update() {
  for (int leg = 1; leg <= Walk_Point_Count; ++leg) {
    if (!*Leg_Flag(leg)) continue;
    Scene_Object* cat = Controlled_Cat();
    const Scene_Object* point = Walk_Points[static_cast<std::size_t>(leg - 1)].Get();
    // The flag stays up, so the walk resumes in a later frame if the cat or point can be found
    // again.
    if (!cat || !point) return;
    const Vec3 to = point->Position() - cat->Position();
    const float distance = to.Length();
    if (distance > Arrival_Radius) {
      // The step is capped at the distance left, so a long frame cannot carry the cat past the
      // point. With 2 units to go and a step of 0.1, the cat moves by 0.05 of the whole vector.
      // The division is sound because this branch has a distance above the arrival radius.
      const float step = std::min(distance, Walk_Speed * Time().Delta_Time);
      cat->Set_Position(cat->Position() + to * (step / distance));
      return;
    }
    Arrive(leg);
    return;
  }
}

void Camp_Offline_Guide::Arrive(int leg) {
  *Leg_Flag(leg) = false;
  // The first leg has no look point, so the cat keeps its walking direction there. Legs 2 to 5 use
  // Look_Points[0] to [3].
  if (leg >= 2)
    if (Scene_Object* cat = Controlled_Cat())
      if (const Scene_Object* look = Look_Points[static_cast<std::size_t>(leg - 2)].Get()) Face(*cat, look->Position());
  Set_Walk_Animation(false);
  Say(leg);
  // After leg k the step routine of index k runs (the family after the
  // trainer, ..., the farewell after the portal).
  Start_Step(leg, Shown_Line_Seconds());
}

Routine Camp_Offline_Guide::Guide_Farewell(double wait_s) {
  co_await Wait_Seconds(wait_s);
  if (Scene_Object* cat = Controlled_Cat()) cat->Set_Rotation(Quat::Euler(0, Farewell_Yaw, 0));
  Say(6);
  Start_Step(Finish, Shown_Line_Seconds());
}

Routine Camp_Offline_Guide::Guide_Finish(double wait_s) {
  co_await Wait_Seconds(wait_s);
  Hide_Balloon();
  Show_HUD(true);
  Show_Skip_Button(false);
  Set_Control(true);
  // Storing the key here means that a tour abandoned halfway, without a skip, is offered again on
  // the next visit.
  if (auto* store = Get_Engine().Service<Key_Value_Store>()) store->Set_Int(Guide_Key, 1);
  co_await Wait_End_Of_Frame();
  if (Camp_Offline_GUI* gui = Gui()) gui->Show_Daily_Rewards_And_Event();
}

// Lowering the flags halts a walk under way, but a step still waiting would raise its flag later,
// so the stored routines are stopped too. The intro is not among them; it ends itself when it sees
// Guide_Complete.
void Camp_Offline_Guide::Guide_Skip() {
  for (int leg = 1; leg <= Walk_Point_Count; ++leg) *Leg_Flag(leg) = false;
  Guide_Complete = true;
  Hide_Balloon();
  Set_Walk_Animation(false);
  Set_Control(true);
  Show_HUD(true);
  if (auto* store = Get_Engine().Service<Key_Value_Store>()) store->Set_Int(Guide_Key, 1);
  for (Routine_Id& id : Steps_)
    if (id) {
      Stop_Routine(id);
      id = {};
    }
}

// Builds two separate roots: the balloon, which is returned and gets placed and parented, and the
// canvas with the words. The world anchor ties them, keeping the panel over the balloon wherever
// the cat carries it.
void Register_Speech_Balloon(Engine& engine) {
  engine.Get_Resources().Register_Template(std::string(Camp_Offline_Guide::Balloon_Resource), [](Engine& e) -> Scene_Object& {
    // The words are drawn by an interface of their own, standing in the
    // scene over the balloon's point above the cat's head.
    Scene_Object& view = e.Create_Object(Balloon_View_Name);
    view.Add_Component<UI_Canvas>(Balloon_Sort_Order);
    Scene_Object& panel = e.Create_Object("Balloon", &view);
    panel.Add_Component<UI_Panel>();
    Scene_Object& text = e.Create_Object("Speech_Text", &panel);
    text.Add_Component<UI_Text>().Colour = Balloon_Text_Colour;
    Scene_Object& balloon = e.Create_Object("Speech_Balloon");
    panel.Add_Component<UI_World_Anchor>().Follow = Object_Ref(balloon);
    auto& b = balloon.Add_Component<Camp_Offline_Guide_Speech_Balloon>();
    b.Speech_Text = Object_Ref(text);
    b.Balloon_View = Object_Ref(view);
    return balloon;
  });
}

Camp_Offline_Guide& Add_Camp_Guide(Engine& e, Camp_Offline_GUI& gui) {
  Scene_Object& o = e.Create_Object("Camp_Offline_Guide");
  auto& guide = o.Add_Component<Camp_Offline_Guide>();
  guide.Camp_GUI = &gui;
  // An entry is added for each number whatever the lookup gives, so point n stays at index n - 1
  // and a gap shows up as an empty entry in Start_Guide.
  for (int n = 1; n <= Camp_Offline_Guide::Walk_Point_Count; ++n)
    guide.Walk_Points.emplace_back(Find_Camp_Station(e, Camp_Points::Numbered(Camp_Points::Walk_Point_Prefix, n)));
  for (int n = 1; n <= Camp_Offline_Guide::Look_Point_Count; ++n)
    guide.Look_Points.emplace_back(Find_Camp_Station(e, Camp_Points::Numbered(Camp_Points::Look_Point_Prefix, n)));
  // The link back lets the interface send "Guide_Skip" to this object by name.
  gui.Camp_Guide = Object_Ref(o);
  return guide;
}

}  // namespace wh
