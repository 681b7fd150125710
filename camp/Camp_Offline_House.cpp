/*
 * Puts the house's parts and site into the camp, shows what is built, and lets the camp interface
 * sell the next phase. Add_Camp_House gathers the map's objects and hides the parts; Start and
 * Show_Built_Parts then bring back those whose stored flag is 1. Opening the window and pressing
 * its button both read those flags through Manager_Cats_House, and the count of built parts picks
 * the next phase's price. A purchase changes the scene, the flags and the wallet together and then
 * saves. Add_Camp_House has to run for the button to reach the scene's parts, since it sets the
 * interface's House.
 */
#include "camp/Camp_Offline_House.h"

#include <array>
#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Scenes.h"
#include "camp/Camp_Window_Parts.h"
#include "camp/family/Manager_Cats_House.h"
#include "core/Hub_Links.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

constexpr const char* House_Window_Name = "House_Window";
// The window's texts: 0 to 3 the amounts held against the next phase's
// price, 4 the build button's caption, 5 the progress, 6 and 7 captions.
constexpr int Progress_Text = 5, Build_Caption = 4;
constexpr Color Enough_Colour{0, 1, 0, 1};
constexpr Color Short_Colour{1, 1, 1, 1};

// What each part looks like where the map places it: the floor, the lower
// and upper walls, the roof, the door, a window and the two fence posts.
// [Units: world units]
constexpr std::array<Vec3, Camp_Offline_House::Phase_Count> Part_Sizes{{
    {4.5f, 0.2f, 4.5f}, {0.3f, 1.2f, 4.5f}, {0.3f, 1.2f, 4.5f}, {4.5f, 1.2f, 0.3f}, {4.5f, 1.2f, 0.3f},
    {0.3f, 1.2f, 4.5f}, {0.3f, 1.2f, 4.5f}, {4.5f, 1.2f, 0.3f}, {4.5f, 1.2f, 0.3f}, {5.2f, 0.4f, 5.2f},
    {1.0f, 1.6f, 0.2f}, {0.2f, 0.8f, 1.0f}, {0.3f, 1.0f, 0.3f}, {0.3f, 1.0f, 0.3f},
}};
constexpr Color Wood_Colour{0.55f, 0.38f, 0.22f, 1}, Roof_Colour{0.62f, 0.2f, 0.16f, 1};
constexpr Vec3 Site_Size{1.6f, 1.0f, 1.6f};
constexpr Color Site_Colour{0.85f, 0.7f, 0.3f, 1};
// Index into Part_Sizes: after the floor (0), four lower walls (1 to 4) and four upper walls (5 to
// 8) comes the roof.
constexpr int Roof_Part = 9;

std::string Part_Object_Name(int phase) { return Camp_Points::Numbered(Camp_Points::House_Part_Prefix, phase); }

// Null both without a hub and without a house manager, so callers need only one test.
Manager_Cats_House* House_Manager(Manager_DB* hub) { return hub ? hub->Manager_Cats_House.Get() : nullptr; }

std::string Progress_Line(Engine& engine, int built, int parts) {
  return Text(engine, Table::Texts_Builder, 1) + std::to_string(built) + "/" + std::to_string(parts);
}

}  // namespace

Manager_DB* Camp_Offline_House::Find_Hub() {
  // Looked up on first use and kept; while no hub is found each call tries again, and the result
  // can still be null.
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  return Hub.Get();
}

void Camp_Offline_House::Start() {
  Manager_Cats_House* house = House_Manager(Find_Hub());
  // Fitting comes first, so that the completeness test below and the routine started at the end
  // read the list as fitted.
  if (house) house->Fit_To_Part_Count();
  if (house && house->Is_Complete()) Set_Shown(Builder_Object, false);
  for (int p = 0; p < Phase_Count; ++p) {
    const House_Phase_Price& price = Phase_Prices[static_cast<std::size_t>(p)];
    Price_Coins[static_cast<std::size_t>(p)] = price.Coins;
    Price_Gems[static_cast<std::size_t>(p)] = price.Gems;
    Price_Resource_1[static_cast<std::size_t>(p)] = price.Resource_1;
    Price_Resource_2[static_cast<std::size_t>(p)] = price.Resource_2;
  }
  Start_Routine(Show_Built_Parts());
}

// One part a frame, so a finished house does not cost the camp's first
// frame fourteen activations at once; parts not built cost no frame.
Routine Camp_Offline_House::Show_Built_Parts() {
  // Lets the camp's first frame pass before any part is switched on.
  co_await Wait_End_Of_Frame();
  for (std::size_t p = 0; p < House_Part_Objects.size(); ++p) {
    // Fetched anew for each part, because the routine sleeps between frames and a pointer kept
    // across a wait could go stale. A part bought meanwhile has its flag set by the time its turn
    // comes and is merely shown again.
    const Manager_Cats_House* house = House_Manager(Find_Hub());
    // The skip stands before the wait, so flags 1, 0, 1 take two further frames, not three.
    if (!house || p >= house->House_Parts.size() || house->House_Parts[p] != 1) continue;
    co_await Wait_End_Of_Frame();
    Set_Shown(House_Part_Objects[p], true);
  }
}

Camp_Offline_House& Add_Camp_House(Engine& e, Camp_Offline_GUI& gui) {
  Scene_Object& o = e.Create_Object("Camp_Offline_House");
  auto& house = o.Add_Component<Camp_Offline_House>();
  // The build button finds this component through the reference.
  gui.House = Object_Ref(o);
  Scene_Object* site = Find_Camp_Station(e, Camp_Points::House_Construction_Site);
  // A site that already has a renderer keeps its own look. The offset lifts the box by half its
  // height, 0.5 for a height of 1.0, so that it stands on the site's origin instead of being sunk
  // halfway into it.
  if (site && !site->Get_Component<Shape_Renderer>())
    site->Add_Component<Shape_Renderer>(Shape_Kind::Box, Site_Size, Site_Colour).Offset = {0, Site_Size.y / 2, 0};
  house.Builder_Object = Object_Ref(site);
  for (int p = 0; p < Camp_Offline_House::Phase_Count; ++p) {
    Scene_Object* part = Find_Camp_Station(e, Part_Object_Name(p));
    if (part) {
      if (!part->Get_Component<Shape_Renderer>())
        part->Add_Component<Shape_Renderer>(Shape_Kind::Box, Part_Sizes[static_cast<std::size_t>(p)],
                                            p == Roof_Part ? Roof_Colour : Wood_Colour);
      // Hidden here whether built or not; the stored flags decide later which parts return.
      part->Set_Active(false);
    }
    // Added even when the map has no such part, because the position in this list is the phase
    // number; leaving a gap out would shift every later part by one.
    house.House_Part_Objects.emplace_back(part);
  }
  return house;
}

Scene_Object& Build_House_Window(Engine& e, Scene_Object& gui_object, Camp_Offline_GUI& gui) {
  Scene_Object& window = Camp_Window(e, gui_object, House_Window_Name);
  Camp_Label(e, window, "Text_Title", Text(e, Table::Texts_Camp_Labels, 21));
  const std::string captions[Camp_Offline_GUI::House_Text_Count] = {
      "", "", "", "", "", "", Text(e, Table::Texts_Builder, 2), Text(e, Table::Texts_Builder, 3)};
  for (int i = 0; i < Camp_Offline_GUI::House_Text_Count; ++i) {
    // The build caption is the text inside the button, so it gets no label of its own; its slot is
    // filled once the button exists.
    if (i == Build_Caption) continue;
    gui.House_Texts[static_cast<std::size_t>(i)] =
        Object_Ref(Camp_Label(e, window, "House_Text_" + std::to_string(i), captions[i]).Object());
  }
  Scene_Object& build = Camp_Button(e, window, "Button_House_Build", gui_object, "Button_House_Build",
                                    Text(e, Table::Texts_Builder, 0));
  gui.House_Texts[Build_Caption] = Object_Ref(build.Find_Child("Text"));
  Camp_Button(e, window, "Button_Back", gui_object, "Button_Back", "");
  gui.Panels[Camp_Panel::House] = Object_Ref(window);
  return window;
}

// --- the camp interface's share ---------------------------------------------

void Camp_Offline_GUI::Fill_House_Labels(int phase) {
  Manager_DB* hub = Hub_.Get();
  const Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  // A finished house passes 14 here, one past the last price, and the labels stay as they were.
  if (!inventory || phase < 0 || phase >= Camp_Offline_House::Phase_Count) return;
  const House_Phase_Price& price = Camp_Offline_House::Phase_Prices[static_cast<std::size_t>(phase)];
  const int prices[4] = {price.Coins, price.Gems, price.Resource_1, price.Resource_2};
  // Same order as the prices above: entry i of both arrays belongs to label i.
  const int currencies[4] = {Manager_Inventory::Coins, Manager_Inventory::Gems, Manager_Inventory::Building_Resource_1,
                             Manager_Inventory::Building_Resource_2};
  for (int i = 0; i < 4; ++i) {
    const int held = inventory->Currencies[static_cast<std::size_t>(currencies[i])];
    const Object_Ref& label = House_Texts[static_cast<std::size_t>(i)];
    Set_Label(label, std::to_string(held) + "/" + std::to_string(prices[i]));
    // Holding exactly the price is enough, as in the button's own test. With 250 coins and 30 gems
    // at phase 0 the labels read "250/200" in the enough colour and "30/40" in the short one.
    Set_Label_Colour(label, held >= prices[i] ? Enough_Colour : Short_Colour);
  }
}

void Camp_Offline_GUI::Open_House_Window() {
  Bind();
  const Manager_Cats_House* house = House_Manager(Hub_.Get());
  // Leaves before any panel is switched, so the main interface is not hidden without a window to
  // replace it.
  if (!house) return;
  Show_Panel(Camp_Panel::Main_Interface, false);
  Show_Panel(Camp_Panel::House, true);
  // Serves as the number shown and as the index of the next phase: with 3 parts built, phase 3 is
  // next. This relies on parts being built in order without gaps.
  const int built = house->Built_Parts();
  Set_Label(House_Texts[Progress_Text], Progress_Line(Get_Engine(), built, static_cast<int>(house->House_Parts.size())));
  Fill_House_Labels(built);
}

// The phase comes from the stored flags, which a visit has shown in full
// only some frames after it began.
void Camp_Offline_GUI::Button_House_Build() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  Manager_Cats_House* house = House_Manager(hub);
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!house || !inventory) return;
  const int parts = static_cast<int>(house->House_Parts.size());
  const int phase = house->Built_Parts();
  // Checks the flag list and the price table separately, since both are indexed by phase below.
  if (phase >= parts || phase >= Camp_Offline_House::Phase_Count) return;
  const House_Phase_Price& price = Camp_Offline_House::Phase_Prices[static_cast<std::size_t>(phase)];
  auto& wallet = inventory->Currencies;
  // All four amounts are compared before anything changes, so a purchase never takes only part of
  // its price.
  if (wallet[Manager_Inventory::Coins] < price.Coins || wallet[Manager_Inventory::Gems] < price.Gems ||
      wallet[Manager_Inventory::Building_Resource_1] < price.Resource_1 ||
      wallet[Manager_Inventory::Building_Resource_2] < price.Resource_2)
    return;
  // May be null when the scene has no house; the phase is still paid for and stored, and only the
  // showing is left out.
  Camp_Offline_House* scene_house = House ? House->Get_Component<Camp_Offline_House>() : nullptr;
  if (scene_house && static_cast<std::size_t>(phase) < scene_house->House_Part_Objects.size())
    Set_Shown(scene_house->House_Part_Objects[static_cast<std::size_t>(phase)], true);
  house->House_Parts[static_cast<std::size_t>(phase)] = 1;
  wallet[Manager_Inventory::Coins] -= price.Coins;
  wallet[Manager_Inventory::Gems] -= price.Gems;
  wallet[Manager_Inventory::Building_Resource_1] -= price.Resource_1;
  wallet[Manager_Inventory::Building_Resource_2] -= price.Resource_2;
  Set_Label(House_Texts[Progress_Text], Progress_Line(Get_Engine(), phase + 1, parts));
  // The last phase, 13 of 14, takes away the site and returns to the main interface instead of
  // showing a next price.
  if (phase + 1 == parts) {
    if (scene_house) Set_Shown(scene_house->Builder_Object, false);
    Show_Panel(Camp_Panel::Main_Interface, true);
    Show_Panel(Camp_Panel::House, false);
    if (auto* achievements = hub->Find_Link<Achievement_Progress>())
      achievements->Increase_Achievement_Progress(Camp_Offline_House::Builder_Achievement, 1);
  } else {
    // Runs after the payment, so the labels compare the reduced wallet with the next price: 500
    // coins before phase 0 become "300/300" for phase 1.
    Fill_House_Labels(phase + 1);
  }
  // Comes last, once flag, wallet and achievement have all been changed.
  hub->Save_Data(true);
}

}  // namespace wh
