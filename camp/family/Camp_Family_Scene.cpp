/*
 * Adds the family to a camp whose map and interface already exist. Set_Up_Camp_Family puts the
 * spawner on the spawn point, creates the window component on its own object, builds the window's
 * pages through Builder, and then links component, camp interface and station trigger to one
 * another. Object and handler names are the contract with Camp_Offline_Cats_Family: it finds
 * elements by path and answers buttons by message name, so a name changed here must change there
 * too.
 */
#include "camp/family/Camp_Family_Scene.h"

#include <string>
#include <string_view>

#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Camp_Offline_Cats_Family.h"
#include "camp/family/Camp_Offline_Spawner_Family.h"
#include "camp/family/Manager_Cats_Family.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

namespace N = Family_Window_Names;

// Where the household arrives and the family's station, as the camp map names them.
constexpr std::string_view Spawn_Point = "Player_Spawn";
// The name of the map object that receives the family trigger; without it the window is built but
// has no station to open it.
constexpr std::string_view Family_Station = "Family";
// The family window draws over the camp's interface and takes its clicks first.
constexpr int Family_Window_Sort_Order = 5;
constexpr std::string_view Confirm = "OK";

// Small factory for the window's parts. All buttons made by one Builder send their message to the
// same Target, which is why the back button needs a second Builder.
struct Builder {
  Engine& E;
  Scene_Object& Target;  // the object whose component answers the buttons

  Scene_Object& Page(Scene_Object& window, std::string_view name) {
    Scene_Object& o = E.Create_Object(std::string(name), &window);
    o.Add_Component<UI_Panel>();
    // Pages start hidden, and the window component shows the one it needs through Show_Page.
    o.Set_Active(false);
    return o;
  }
  void Label(Scene_Object& parent, std::string_view name, const std::string& text = {}) {
    // Names come from players: shown as typed, never read as markup.
    E.Create_Object(std::string(name), &parent).Add_Component<UI_Text>(text).Rich_Text = false;
  }
  Scene_Object& Button(Scene_Object& parent, const std::string& name, std::string_view handler,
                       const std::string& caption, Message_Arg arg = {}) {
    Scene_Object& o = E.Create_Object(name, &parent);
    o.Add_Component<UI_Button>(std::string(handler), std::move(arg), Object_Ref(&Target));
    // An empty caption creates no "Text" child, so a later Set_Text on that path would find
    // nothing to write to.
    if (!caption.empty()) Label(o, "Text", caption);
    return o;
  }
  void Icon_Button(Scene_Object& parent, std::string_view name, std::string_view handler) {
    Scene_Object& o = Button(parent, std::string(name), handler, {});
    // The image sits on the button object itself, so Set_Icon reaches it by the button's own path.
    // It starts with icon 0, which stands for an unlocked state until the page is filled.
    o.Add_Component<UI_Image>(std::string(Camp_Offline_Cats_Family::XP_Lock_Icons[0]));
  }
  void Bar(Scene_Object& parent, std::string_view name) {
    // The image is made without a sprite name; Set_Bar later changes nothing but its fill amount.
    E.Create_Object(std::string(name), &parent).Add_Component<UI_Image>();
  }
  void Field(Scene_Object& parent, std::string_view name) {
    Scene_Object& o = E.Create_Object(std::string(name), &parent);
    auto& field = o.Add_Component<UI_Input_Field>();
    field.Character_Limit = 16;
    field.Content = Input_Content::Name;
    // Created without words, and under exactly this name, because Set_Placeholder writes to the
    // field's path plus "/Placeholder".
    Label(o, "Placeholder");
  }
};

void Build_Overview(Builder& b, Scene_Object& window) {
  using Family = Manager_Cats_Family;
  Scene_Object& page = b.Page(window, N::Overview);
  b.Label(page, "Text_Family_Title");
  b.Button(page, "Button_Cats_Family_Change_Name", "Button_Cats_Family_Change_Name", Text(b.E, Table::Texts_Interface, 135));
  b.Label(page, "Text_Own_Name");
  b.Label(page, "Text_Partner_Name");
  b.Button(page, "Button_Cats_Family_Partner_Info", "Button_Cats_Family_Partner_Info", Text(b.E, Table::Texts_Interface, 127));
  // The slot number goes into the object name, which Slot_Name rebuilds later, and into the
  // button's argument. Three buttons can so share one handler: a press on
  // Button_Adopt_Info_And_Reward_2 arrives as the argument 2.
  for (int s = 0; s < Family::Kitten_Slots; ++s) {
    b.Label(page, "Text_Kitten_Name_" + std::to_string(s));
    b.Button(page, "Button_Adopt_Info_And_Reward_" + std::to_string(s), "Button_Adopt_Info_And_Reward",
             Text(b.E, Table::Texts_Interface, 10), s);
  }
  // Play as: the own cat, the partner, the kittens; each with its selection mark.
  const int captions[] = {153, 154, 155, 155, 155};
  // The member number indexes captions directly: 0 is the own cat, 1 the partner, and 2 to 4 the
  // kittens with the same caption. The array has five entries, so a further member needs a further
  // caption.
  for (int c = Family::Own_Cat; c <= Family::Last_Kitten; ++c) {
    Scene_Object& play = b.Button(page, "Button_Choose_Character_To_Control_" + std::to_string(c),
                                  "Button_Choose_Character_To_Control", Text(b.E, Table::Texts_Interface, captions[c]), c);
    Scene_Object& mark = b.E.Create_Object("Mark_" + std::to_string(c), &page);
    mark.Add_Component<UI_Image>(std::string(Camp_Offline_Cats_Family::Selection_Mark));
    // Stays hidden until Button_Choose_Character_To_Control shows the mark of the chosen member.
    mark.Set_Active(false);
    // The own cat can be chosen from the start. The other buttons appear when Update_Family_Panel
    // finds the member, or at once after an adoption.
    if (c != Family::Own_Cat) play.Set_Active(false);
  }
  b.Button(page, "Button_Cats_Family_Upgrade", "Button_Cats_Family_Upgrade", Text(b.E, Table::Texts_Interface, 12));
}

void Build_Pages(Builder& b, Scene_Object& window) {
  Build_Overview(b, window);
  Scene_Object& name_entry = b.Page(window, N::Name_Entry);
  b.Field(name_entry, "Family_Name_Input");
  b.Button(name_entry, "Button_Create_Family", "Button_Create_Family", std::string(Confirm));

  Scene_Object& adoption = b.Page(window, N::Adoption);
  b.Field(adoption, "Kitten_Name_Input");
  b.Button(adoption, "Button_Adopt_Kitten_OK", "Button_Adopt_Kitten_OK", std::string(Confirm));

  Scene_Object& kitten = b.Page(window, N::Kitten);
  for (std::string_view name : {"Text_Kitten_Name", "Text_Kitten_Level", "Text_Kitten_Exp"}) b.Label(kitten, name);
  b.Bar(kitten, "Bar_Kitten_Exp");
  b.Icon_Button(kitten, "Button_Kitten_Lock_Unlock_XP", "Button_Kitten_Lock_Unlock_XP");
  b.Label(kitten, "Text_Let_Go_Question", Text(b.E, Table::Texts_Interface, 20));
  b.Label(kitten, "Text_Reward_Title", Text(b.E, Table::Texts_Interface, 21));
  for (std::string_view name : {"Text_Reward_Coins", "Text_Reward_Gems", "Text_Reward_VIP"}) b.Label(kitten, name);
  b.Button(kitten, "Button_Let_Go_Kitten", "Button_Let_Go_Kitten", std::string(Confirm));

  Scene_Object& partner = b.Page(window, N::Partner);
  for (std::string_view name : {"Text_Partner_Name", "Text_Partner_Level", "Text_Partner_Exp"}) b.Label(partner, name);
  b.Bar(partner, "Bar_Partner_Exp");
  b.Icon_Button(partner, "Button_Partner_Lock_Unlock_XP", "Button_Partner_Lock_Unlock_XP");
  b.Button(partner, "Button_Partner_Change_Name", "Button_Partner_Change_Name", Text(b.E, Table::Texts_Interface, 22));
  b.Label(partner, "Text_Rename_Price");
  b.Button(partner, "Button_Partner_Get_Rid_Of", "Button_Partner_Get_Rid_Of", Text(b.E, Table::Texts_Interface, 140));

  Scene_Object& rename = b.Page(window, N::Partner_Rename);
  b.Field(rename, "Partner_Name_Input");
  b.Button(rename, "Button_Partner_Change_Name_OK", "Button_Partner_Change_Name_OK", std::string(Confirm));

  // One notice page serves the partner's and the kittens' experience lock; each handler writes the
  // text before showing it.
  Scene_Object& notice = b.Page(window, N::Lock_Notice);
  b.Label(notice, "Text_Exp_Lock");
}

}  // namespace

void Set_Up_Camp_Family(Engine& engine, Scene_Object& gui) {
  // A missing spawn point is logged but doesn't end the set-up: the window is still built, and its
  // code copes with having no spawner.
  if (Scene_Object* spawn = engine.Find(Spawn_Point))
    spawn->Add_Component<Camp_Offline_Spawner_Family>();
  else
    Log::Error("The camp map has no \"" + std::string(Spawn_Point) + "\"; nobody is placed in the camp");

  // The window's buttons speak to the window component, which lives on an
  // object that stays active while the window is closed.
  Scene_Object& owner = engine.Create_Object("Camp_Offline_Cats_Family", &gui);
  Camp_Offline_Cats_Family& family = owner.Add_Component<Camp_Offline_Cats_Family>();
  // Created without a parent and given its own canvas, unlike the owner object, which hangs below
  // the camp interface.
  Scene_Object& window = engine.Create_Object(std::string(N::Window));
  window.Add_Component<UI_Canvas>(Family_Window_Sort_Order);
  Builder b{engine, owner};
  b.Label(window, "Text_Title", Text(engine, Table::Texts_Camp_Labels, 1));
  // The way back is the camp's one back chain.
  Builder{engine, gui}.Button(window, "Button_Back", "Button_Back", {});
  Build_Pages(b, window);
  // Until this link is set the component finds no page or element, since every path starts at
  // Window.
  family.Window = Object_Ref(&window);
  if (auto* camp = gui.Get_Component<Camp_Offline_GUI>()) {
    // The interface gets the owner, not the window, because the owner carries the component. Bind
    // follows the assignment so that it can already see the link.
    camp->Family_Window = Object_Ref(&owner);
    camp->Bind();
  }

  Scene_Object* station = engine.Find(Family_Station);
  if (!station) {
    Log::Warning("The camp map has no \"" + std::string(Family_Station) + "\" station; the family window is not reached");
    return;
  }
  auto& trigger = station->Add_Component<Trigger_Camp_Offline_Cats_Family>();
  // The link runs both ways: the trigger opens the window when the player walks in, and the window
  // calls the trigger to refill itself after a family is founded.
  trigger.Window = &family;
  family.Family_Trigger = &trigger;
}

}  // namespace wh
