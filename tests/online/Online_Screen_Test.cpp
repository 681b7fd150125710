// The online interfaces as the player sees them: every window and text of
// each mode has its widget, the state of a frame is what the widgets show,
// and the screen's buttons and fields reach the interface's operations.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Online_Presence_Fixture.h"
#include "camp/Name_Colors.h"
#include "core/Manager_Inventory.h"
#include "camp/shops/Camp_Offline_Barbershop.h"
#include "engine/ui/UI_Contrast.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Layout_File.h"
#include "engine/ui/Widgets.h"
#include "online/Online_Battle_Server_GUI.h"
#include "online/Online_Battleground_GUI.h"
#include "online/Online_Chat.h"
#include "online/Online_Peaceful_Server_GUI.h"

namespace wh {
namespace {

using namespace online_testing;

constexpr double Limit_S = 60;  // [Units: s, real time]

class Online_Screen_Test : public Online_Presence_Test {
 protected:
  Online_Game& Enter(const std::string& scene, const std::string& user = "user-a") {
    Online_Game& g = New_Game(user, "Tom");
    g.Enter_Camp();
    EXPECT_TRUE(Go_Online(g, scene));
    EXPECT_TRUE(Pump([&] { return Player_Initialization_MP::Local_Cat(*g.engine) && !Gui(g).Is_Shown(Online_Interface::Panel_Cover); },
                     Limit_S));
    return g;
  }
  static Online_Interface& Gui(Online_Game& g) { return *g.engine->Find_Component<Online_Interface>(); }
  static Scene_Object* Widget(Online_Game& g, const std::string& path) { return Gui(g).Object().Find_Child(path); }
  static bool Shown(Online_Game& g, const std::string& path) {
    Scene_Object* o = Widget(g, path);
    return o && o->Active_In_Hierarchy();
  }
  static std::string Text_Of(Online_Game& g, const std::string& path) {
    Scene_Object* o = Widget(g, path);
    const UI_Text* t = o ? o->Get_Component<UI_Text>() : nullptr;
    return t ? t->Text : "<none>";
  }
  // A press of the button, and the frame that draws what it did.
  static bool Click(Online_Game& g, const std::string& path) {
    Scene_Object* o = Widget(g, path);
    UI_Button* b = o ? o->Get_Component<UI_Button>() : nullptr;
    if (!b || !b->Click()) return false;
    g.engine->Step_Frames(1);
    return true;
  }
};

// Each mode's windows by index, as its tables number them: showing one in
// the interface shows its widget at the next frame and hiding it hides it.
TEST_F(Online_Screen_Test, Every_Window_Of_Each_Mode_Is_Drawn_While_It_Is_Shown) {
  struct Case {
    const char* Scene;
    std::vector<std::pair<int, const char*>> Windows;
  };
  const Case cases[] = {
      {"05_Beach_Online_Peaceful",
       {{0, "Loading_Window"}, {1, "Message_Window"}, {3, "Return_Window"}, {5, "Market_Info_Window"},
        {6, "Market_Reward_Window"}, {7, "Player_List_Window"}, {8, "Rules_Window"}, {9, "Report_Window"},
        {10, "Friend_Request_Window"}}},
      {"05_Beach_Online_Battle",
       {{0, "Loading_Window"}, {1, "Message_Window"}, {3, "Return_Window"}, {5, "Prize_Window"},
        {6, "Player_List_Window"}, {7, "Rules_Window"}, {8, "Report_Window"}, {9, "Friend_Request_Window"}}},
      {"05_Beach_Online_Battleground",
       {{0, "Loading_Window"}, {1, "Message_Window"}, {3, "Return_Window"}, {5, "Result_Window"},
        {6, "Player_List_Window"}, {7, "Rules_Window"}, {8, "Report_Window"}, {9, "Friend_Request_Window"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Scene);
    Online_Game& g = Enter(c.Scene, std::string("user-") + c.Scene);
    Online_Interface& gui = Gui(g);
    ASSERT_TRUE(gui.Screen_Bound());
    // The first visit opens the rules over a hidden HUD.
    EXPECT_TRUE(Shown(g, "Rules_Window"));
    EXPECT_FALSE(Shown(g, "Main_HUD"));
    EXPECT_FALSE(Shown(g, "Cover"));
    for (int panel = 0; panel < static_cast<int>(gui.Panel_Shown.size()); ++panel) gui.Hide_Panel(panel);
    gui.Show_Panel(Online_Interface::Panel_HUD);
    for (const auto& [index, path] : c.Windows) {
      SCOPED_TRACE(path);
      gui.Show_Panel(index);
      g.engine->Step_Frames(1);
      EXPECT_TRUE(Shown(g, path));
      gui.Hide_Panel(index);
      g.engine->Step_Frames(1);
      EXPECT_FALSE(Shown(g, path));
    }
    EXPECT_TRUE(Shown(g, "Main_HUD"));
  }
}

// What the start-up writes stands in the widgets, in the game's language
// tables' words: the hints in the inputs, the buttons' captions, the wallet.
TEST_F(Online_Screen_Test, The_Start_Up_Texts_And_The_Wallet_Are_Drawn) {
  Online_Game& g = Enter("05_Beach_Online_Battle");
  g.engine->Step_Frames(3);
  EXPECT_EQ(Text_Of(g, "Main_HUD/Chat_Window/Input_Chat/Text"), "Enter text for chat window...");
  EXPECT_EQ(Text_Of(g, "Main_HUD/Chat_Controls/Input_Bubble/Text"), "Enter text for speech balloon...");
  EXPECT_EQ(Text_Of(g, "Main_HUD/Button_Emotions/Text"), "EMOTIONS");
  EXPECT_EQ(Text_Of(g, "Main_HUD/Chat_Controls/Button_Chat_Show_Hide/Text"), "HIDE CHAT");
  EXPECT_EQ(Text_Of(g, "Main_HUD/Text_Frags"), "FRAGS: 0");
  EXPECT_EQ(Text_Of(g, "Return_Window/Text_Question"), "Are you sure you want to return to the camp?");
  EXPECT_EQ(Text_Of(g, "Main_HUD/Text_Coins"), std::to_string(g.Hub()->Manager_Inventory->Currencies[Manager_Inventory::Coins]));
  EXPECT_EQ(Text_Of(g, "Main_HUD/Chat_Window/Text_Players_Online"), "Players Online: 1");
  EXPECT_NE(Text_Of(g, "Rules_Window/Rules_Scroll/Text_Rules").find("WARNING"), std::string::npos);
  // The name is drawn in the steered member's colour.
  const auto* name = Widget(g, "Main_HUD/Text_Name")->Get_Component<UI_Text>();
  EXPECT_EQ(name->Colour, Gui(g).Name_Color);
  EXPECT_EQ(Text_Of(g, "Main_HUD/Text_Name"), Gui(g).Value_Texts[Online_Interface::Value_Name]);
}

// The screen's buttons reach the interface: the rules' accept shows the HUD,
// the way back asks and stays, the chat's show/hide hides the window and
// says so, a typed line goes out and leaves the field empty.
TEST_F(Online_Screen_Test, The_Buttons_And_Fields_Reach_The_Interface) {
  // Each press in turn, and what stands shown or hidden after it.
  struct Press {
    const char* Button;
    std::vector<std::pair<const char*, bool>> Shown_After;
    const char* Text_Path = nullptr;  // a text that reads Text after the press
    const char* Text = nullptr;
    const char* Resting = nullptr;  // a button that may not be pressed after it
  };
  const Press presses[] = {
      {"Rules_Window/Button_Online_Rules_Accept", {{"Main_HUD", true}, {"Rules_Window", false}}},
      {"Main_HUD/Button_Return", {{"Return_Window", true}}},
      {"Return_Window/Button_Stay", {{"Return_Window", false}}},
      {"Main_HUD/Chat_Controls/Button_Chat_Show_Hide", {{"Main_HUD/Chat_Window", false}},
       "Main_HUD/Chat_Controls/Button_Chat_Show_Hide/Text", "SHOW CHAT"},
      {"Main_HUD/Chat_Controls/Button_Chat_Show_Hide", {{"Main_HUD/Chat_Window", true}}},
      {"Main_HUD/Button_Emotions", {{"Main_HUD/Emotions_Panel", true}}},
      {"Main_HUD/Emotions_Panel/Button_Emotion_1", {{"Main_HUD/Emotions_Panel", false}}, nullptr, nullptr,
       "Main_HUD/Emotions_Panel/Button_Emotion_4"},
      {"Main_HUD/Button_Actions", {{"Main_HUD/Emotions_Panel", false}, {"Main_HUD/Actions_Panel", true}}},
  };
  Online_Game& g = Enter("05_Beach_Online_Peaceful");
  for (const Press& p : presses) {
    SCOPED_TRACE(p.Button);
    ASSERT_TRUE(Click(g, p.Button));
    for (const auto& [path, shown] : p.Shown_After) EXPECT_EQ(Shown(g, path), shown) << path;
    if (p.Text_Path) EXPECT_EQ(Text_Of(g, p.Text_Path), p.Text);
    if (p.Resting) EXPECT_FALSE(Widget(g, p.Resting)->Get_Component<UI_Button>()->Interactable) << p.Resting;
  }

  auto* field = Widget(g, "Main_HUD/Chat_Window/Input_Chat")->Get_Component<UI_Input_Field>();
  ASSERT_TRUE(field->Type_Text("hello"));
  EXPECT_EQ(Gui(g).Chat_Input, "hello");
  ASSERT_TRUE(Click(g, "Main_HUD/Chat_Window/Button_Chat_Send"));
  EXPECT_EQ(field->Text, "");
  // The send button rests while its countdown runs, and then serves again.
  auto* send = Widget(g, "Main_HUD/Chat_Window/Button_Chat_Send")->Get_Component<UI_Button>();
  EXPECT_FALSE(send->Interactable);
  EXPECT_TRUE(Pump([&] { return send->Interactable; }, 20));
  ASSERT_TRUE(Pump([&] { return Text_Of(g, "Main_HUD/Chat_Window/Chat_Lines/Text_Line_0") == "Tom: hello"; }));
  EXPECT_TRUE(Shown(g, "Main_HUD/Chat_Window/Chat_Lines/Text_Line_0"));
  EXPECT_FALSE(Shown(g, "Main_HUD/Chat_Window/Chat_Lines/Text_Line_1"));
}

// Each kept line is drawn in its sender's name colour, an index the palette
// has not as the plain lines are, and never as markup.
TEST_F(Online_Screen_Test, Chat_Lines_Are_Drawn_In_Their_Colours_And_Never_As_Markup) {
  Online_Game& g = Enter("05_Beach_Online_Peaceful");
  Gui(g).Button_Online_Rules_Accept();
  Online_Chat* chat = g.engine->Find_Component<Online_Chat>();
  ASSERT_NE(chat, nullptr);
  chat->Chat_Lines = {"Player Kit has joined the game", "Tom: hi", "Kit: <color=red>x</color>", "Odd: colour"};
  chat->Chat_Line_Colors = {0, 2, 3, 13};
  g.engine->Step_Frames(1);
  const std::string lines = "Main_HUD/Chat_Window/Chat_Lines/Text_Line_";
  auto line = [&](int k) { return Widget(g, lines + std::to_string(k))->Get_Component<UI_Text>(); };
  EXPECT_EQ(line(0)->Colour, line(3)->Colour);
  EXPECT_EQ(line(1)->Colour, Name_Color_Of(2, Name_Palette::Interface));
  EXPECT_EQ(line(2)->Colour, Name_Color_Of(3, Name_Palette::Interface));
  EXPECT_EQ(line(2)->Plain_Text(), "Kit: <color=red>x</color>");
  EXPECT_TRUE(Shown(g, lines + "3"));
  EXPECT_FALSE(Shown(g, lines + "4"));
  // The window holds all the chat keeps.
  chat->Chat_Lines.assign(Online_Chat::Max_Lines, "line");
  chat->Chat_Line_Colors.assign(Online_Chat::Max_Lines, 0);
  g.engine->Step_Frames(1);
  for (std::size_t k = 0; k < Online_Chat::Max_Lines; ++k) EXPECT_TRUE(Shown(g, lines + std::to_string(k))) << k;
}

// The player list shows a row for each listed player and no empty rows,
// each name as written; its mute button's label follows the interface's.
TEST_F(Online_Screen_Test, The_Player_List_Shows_Only_Its_Filled_Rows) {
  Online_Game& g = Enter("05_Beach_Online_Battle");
  Online_Interface& gui = Gui(g);
  gui.Button_Online_Rules_Accept();
  gui.Player_List_Names[0] = "Player - Kit";
  gui.Player_List_Mute_Labels[0] = "UNMUTE";
  gui.Show_Panel(gui.Index.Player_List);
  g.engine->Step_Frames(1);
  EXPECT_TRUE(Shown(g, "Player_List_Window/Rows/Row_0"));
  EXPECT_EQ(Text_Of(g, "Player_List_Window/Rows/Row_0/Text_Name"), "Player - Kit");
  EXPECT_EQ(Text_Of(g, "Player_List_Window/Rows/Row_0/Button_Mute/Text"), "UNMUTE");
  EXPECT_FALSE(Shown(g, "Player_List_Window/Rows/Row_1"));
  // A name is shown as the player chose it, markup and all.
  gui.Player_List_Names[1] = "Player - <color=red>Max</color>";
  g.engine->Step_Frames(1);
  EXPECT_EQ(Widget(g, "Player_List_Window/Rows/Row_1/Text_Name")->Get_Component<UI_Text>()->Plain_Text(),
            "Player - <color=red>Max</color>");
  // Its back button closes it as the back key does.
  ASSERT_TRUE(Click(g, "Player_List_Window/Button_Back"));
  EXPECT_FALSE(Shown(g, "Player_List_Window"));
  EXPECT_TRUE(Shown(g, "Main_HUD"));
}

// A safe zone switches the attack button off; the battleground's scores and
// bars follow the score handler's news.
TEST_F(Online_Screen_Test, The_Fight_Parts_Follow_The_Zone_And_The_Scores) {
  Online_Game& g = Enter("05_Beach_Online_Battleground");
  auto& gui = static_cast<Online_Battleground_GUI&>(Gui(g));
  gui.Button_Online_Rules_Accept();
  gui.Attack_Button_Enabled = false;
  gui.Update_GUI_Team_Scores(3, 15, 30);
  g.engine->Step_Frames(2);
  EXPECT_FALSE(Widget(g, "Main_HUD/Button_Attack")->Get_Component<UI_Button>()->Interactable);
  EXPECT_EQ(Text_Of(g, "Main_HUD/Team_Scores/Text_Team_0_Name"), "Red Team");
  EXPECT_EQ(Text_Of(g, "Main_HUD/Team_Scores/Text_Team_1_Score"), "15");
  EXPECT_FLOAT_EQ(Widget(g, "Main_HUD/Team_Scores/Bar_Team_1")->Get_Component<UI_Image>()->Fill_Amount(), 0.5f);
  gui.Attack_Button_Enabled = true;
  g.engine->Step_Frames(1);
  EXPECT_TRUE(Widget(g, "Main_HUD/Button_Attack")->Get_Component<UI_Button>()->Interactable);
}

}  // namespace
}  // namespace wh

namespace wh {
namespace {

// Every name colour reads on the panel it is drawn on, as the game's own
// layout files lay the chat window and the name card out: a colour as dark
// as the chat window (black, blue) or as light as the card (white, yellow)
// gets a halo of the other tone. The colour itself, and the index the chat
// keeps and the peers sent, stay as they were.
TEST_F(Online_Screen_Test, Every_Name_Colour_Reads_On_The_Chat_Window_And_The_Name_Card) {
  Online_Game& g = Enter("05_Beach_Online_Peaceful");
  Gui(g).Button_Online_Rules_Accept();
  auto files = std::make_shared<UI_Layout_Files>(UI_Layout_Files::Load_Folder(std::string(WH_SOURCE_DIR) + "/assets/ui"));
  g.engine->Get_Resources().Register(std::string(UI_Layout_Files::Resource_Path),
                                     std::shared_ptr<const UI_Layout_Files>(files));
  Online_Chat* chat = g.engine->Find_Component<Online_Chat>();
  ASSERT_NE(chat, nullptr);

  UI_Layout layout;
  const auto drawn = [&](const std::string& path) -> const UI_Layout_Item* {
    const UI_Widget* w = Widget(g, path)->Get_Component<UI_Text>();
    for (const UI_Layout_Item& item : layout.Items())
      if (item.Widget == w) return &item;
    return nullptr;
  };
  // The letters read on what is around them: the panel, or the halo drawn
  // around them, which itself reads on the panel.
  const auto reads = [&](const UI_Layout_Item& item) {
    const std::optional<Color> panel = layout.Panel_Behind(item.Widget->Object());
    if (!panel) return false;
    const Color text = static_cast<const UI_Text*>(item.Widget)->Colour;
    if (!item.Halo) return Contrast_Ratio(text, *panel) >= Readable_Contrast;
    return Contrast_Ratio(text, *item.Halo) >= Halo_Letter_Contrast &&
           Contrast_Ratio(*item.Halo, *panel) >= Readable_Contrast;
  };
  const std::string line_path = "Main_HUD/Chat_Window/Chat_Lines/Text_Line_0";
  for (int index = 0; index <= Camp_Offline_Barbershop::Last_Offered_Name_Color; ++index) {
    SCOPED_TRACE(testing::Message() << "colour " << index);
    chat->Chat_Lines = {"Kit: hello"};
    chat->Chat_Line_Colors = {index};
    Gui(g).Name_Color = Name_Color_Of(index, Name_Palette::Interface);
    g.engine->Step_Frames(1);
    layout.Compute(*g.engine, 1280, 720);
    const UI_Layout_Item* line = drawn(line_path);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(reads(*line));
    EXPECT_EQ(static_cast<const UI_Text*>(line->Widget)->Colour, Name_Color_Of(index, Name_Palette::Over_Head));
    EXPECT_EQ(chat->Chat_Line_Colors, std::deque<int>{index});
    const UI_Layout_Item* name = drawn("Main_HUD/Text_Name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(reads(*name));
    // Black (8) in the chat is drawn black, with a light halo.
    if (index == 8) {
      ASSERT_TRUE(line->Halo.has_value());
      EXPECT_GT(Relative_Luminance(*line->Halo), 0.8f);
    }
  }
}

}  // namespace
}  // namespace wh
