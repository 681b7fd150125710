// Every window of the three online interfaces, filled as the game fills it,
// in each of the eight languages and at the layout check's three screen
// sizes, measured with the interface font: no widget off the screen, no two
// siblings over each other, no text spilling out of its box. The
// play-throughs reach most of these screens; the battle's result and some
// reward windows only show after long fights, so they are held to it here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/gl/Font_Measure.h"
#include "engine/render/gl/Ui_Renderer.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Layout_Check.h"
#include "game/Game.h"
#include "localisation/Language_Choice.h"
#include "localisation/Language_Texts.h"
#include "localisation/Text_Tables.h"
#include "online/Online_Battle_Server_GUI.h"
#include "online/Online_Battleground_GUI.h"
#include "online/Online_Interface_Screen.h"
#include "online/Online_Peaceful_Server_GUI.h"

namespace wh {
namespace {

// What a window shows when it opens: the texts its owner writes into it.
struct Window_State {
  // Goes only into the problem report. Names repeat between modes ("fight" is in two), and the
  // mode's root name in front of them tells them apart.
  const char* Name;
  // Several states may share a panel, as the heads-up display and the actions do; what Fill writes
  // then makes the difference.
  int Panel;
  // May be empty, for a window that needs no texts of its own. It runs after the panel is shown
  // and before the frame that precedes measuring.
  std::function<void(Online_Interface&)> Fill;
};

// One online interface. Add_Interface hides the concrete component class, so the test can treat
// all three modes through Online_Interface.
struct Mode_Case {
  const char* Root;
  Online_Mode Mode;
  std::function<void(Scene_Object&)> Add_Interface;
  std::vector<Window_State> Windows;
};

// Reads the text when a Fill runs, not when the case list is built: the list needs no engine, and
// the words come out in the language loaded into the interface's own engine.
std::string T(Online_Interface& g, Table table, int row) { return Text(g.Get_Engine(), table, row); }

// The windows every mode has, at the mode's indices.
std::vector<Window_State> Shared_Windows(const Online_Layout_Indices& at) {
  // The fills that need the indices later capture them by value. The battle mode passes a
  // temporary, which is gone by the time its fills run, so a captured reference would dangle.
  return {
      {"heads-up display", Online_Interface::Panel_HUD,
       [](Online_Interface& g) {
         // The largest 32-bit signed number, ten digits, makes the amounts as wide as such a value
         // can be.
         g.Value_Texts[Online_Interface::Value_Coins] = "2147483647";
         g.Value_Texts[Online_Interface::Value_Gems] = "2147483647";
         g.Emotions_Panel_Shown = true;
         g.Add_Friend_Button_Shown = true;
         // The sixteen letters stand in for a player's name between the two translated halves of
         // the sentence.
         g.Set_Label(g.Index.Add_Friend_Prompt, T(g, Table::Texts_Friends, 7) + "Abcdefghijklmnop" + T(g, Table::Texts_Friends, 8));
       }},
      {"actions", Online_Interface::Panel_HUD, [](Online_Interface& g) { g.Actions_Panel_Shown = true; }},
      {"message", Online_Interface::Panel_Message,
       [](Online_Interface& g) {
         g.Set_Label(Online_Interface::Label_Message,
                     T(g, Table::Texts_Friends, 9) + "Abcdefghijklmnop" + T(g, Table::Texts_Friends, 10));
       }},
      {"restricted chat", Online_Interface::Panel_Message,
       [](Online_Interface& g) { g.Set_Label(Online_Interface::Label_Message, T(g, Table::Texts_Chat, 11)); }},
      {"return", Online_Interface::Panel_Return, {}},
      {"loading", Online_Interface::Panel_Loading, {}},
      {"cover", Online_Interface::Panel_Cover, {}},
      {"rules", at.Rules, {}},
      {"player list", at.Player_List,
       [](Online_Interface& g) {
         for (std::size_t k = 0; k < g.Player_List_Names.size(); ++k) {
           g.Player_List_Names[k] = T(g, Table::Texts_Chat, 0) + "- Abcdefghijklmnop";
           // Odd slots take row 145 and even ones row 146, so one pass measures both labels.
           g.Player_List_Mute_Labels[k] = T(g, Table::Texts_Interface, k % 2 ? 145 : 146);
         }
       }},
      {"report", at.Report,
       [at](Online_Interface& g) {
         // The test hides every panel first, so the list that the report stands over has to be
         // shown again here.
         g.Show_Panel(at.Player_List);
         g.Set_Label(at.Report_Question, T(g, Table::Texts_Chat, 9) + "Abcdefghijklmnop ?");
       }},
      {"friend request", at.Friend_Request,
       [at](Online_Interface& g) { g.Set_Label(at.Friend_Question, T(g, Table::Texts_Friends, 13) + "Abcdefghijklmnop"); }},
  };
}

std::vector<Mode_Case> Mode_Cases() {
  std::vector<Mode_Case> cases;
  {
    Mode_Case c{"Online_Peaceful_Server_GUI", Online_Mode::Peaceful,
                [](Scene_Object& o) { o.Add_Component<Online_Peaceful_Server_GUI>(); }, Shared_Windows(Peaceful_Indices)};
    c.Windows.push_back({"market info", Online_Peaceful_Server_GUI::Panel_Market_Info, [](Online_Interface& g) {
                           g.Set_Label(Online_Peaceful_Server_GUI::Label_Market_Info, T(g, Table::Texts_Chat, 7));
                         }});
    c.Windows.push_back({"market reward", Online_Peaceful_Server_GUI::Panel_Market_Reward, [](Online_Interface& g) {
                           g.Set_Label(Online_Peaceful_Server_GUI::Label_Reward_Coins, "2147483647");
                           g.Set_Label(Online_Peaceful_Server_GUI::Label_Reward_Gems, "2147483647");
                         }});
    cases.push_back(std::move(c));
  }
  {
    // This mode uses default-constructed indices, where the other two pass named sets.
    Mode_Case c{"Online_Battle_Server_GUI", Online_Mode::Battle,
                [](Scene_Object& o) { o.Add_Component<Online_Battle_Server_GUI>(); }, Shared_Windows({})};
    c.Windows.push_back({"fight", Online_Interface::Panel_HUD, [](Online_Interface& g) {
                           // The cast holds because this window is listed only in the case whose
                           // Add_Interface adds this class. In another mode's list it would be
                           // undefined behaviour.
                           auto& battle = static_cast<Online_Battle_Server_GUI&>(g);
                           battle.Set_Label(Online_Battle_Server_GUI::Label_Frags, T(g, Table::Texts_Interface, 114) + "2147483647");
                           battle.Set_Label(battle.Index.Healing_Text, T(g, Table::Texts_Interface, 119) + "10");
                           battle.Healing_Indicator_Shown = true;
                           battle.Target_Panel = {true, "Abcdefghijklmnop", "50", "2147483647 / 2147483647", 0.5f};
                         }});
    c.Windows.push_back({"prize", Online_Interface::Panel_Mode_Window, [](Online_Interface& g) {
                           g.Set_Label(Online_Battle_Server_GUI::Label_Prize_Title, T(g, Table::Texts_Quests, 5));
                           g.Set_Label(Online_Battle_Server_GUI::Label_Prize_Coins, "100");
                           g.Set_Label(Online_Battle_Server_GUI::Label_Prize_Gems, "10");
                         }});
    cases.push_back(std::move(c));
  }
  {
    Mode_Case c{"Online_Battleground_GUI", Online_Mode::Battleground,
                [](Scene_Object& o) { o.Add_Component<Online_Battleground_GUI>(); }, Shared_Windows(Battleground_Indices)};
    c.Windows.push_back({"fight", Online_Interface::Panel_HUD, [](Online_Interface& g) {
                           auto& ground = static_cast<Online_Battleground_GUI&>(g);
                           // The interface composes the score texts itself here, instead of the
                           // fill setting labels directly.
                           ground.Update_GUI_Team_Scores(29, 30, 30);
                           ground.Set_Label(ground.Index.Healing_Text, T(g, Table::Texts_Interface, 119) + "10");
                           ground.Healing_Indicator_Shown = true;
                           ground.Target_Panel = {true, "Abcdefghijklmnop", "50", "2147483647 / 2147483647", 0.5f};
                         }});
    // Two windows on the same panel, differing in the result text. The row is captured by value
    // because the fill runs long after this loop has ended.
    for (int row : {122, 123})
      c.Windows.push_back({row == 122 ? "won" : "lost", Online_Interface::Panel_Mode_Window, [row](Online_Interface& g) {
                             g.Set_Label(Online_Battleground_GUI::Label_Result, T(g, Table::Texts_Interface, row));
                             g.Set_Label(Online_Battleground_GUI::Label_Result_Coins, "100");
                             g.Set_Label(Online_Battleground_GUI::Label_Result_Gems, "10");
                             g.Set_Label(Online_Battleground_GUI::Label_Result_Exp, "300");
                             g.Set_Label(Online_Battleground_GUI::Label_Result_Exp_Caption, T(g, Table::Texts_Interface, 134));
                           }});
    cases.push_back(std::move(c));
  }
  return cases;
}


TEST(Online_Windows_Layout, Every_Window_Of_Every_Mode_Holds_In_Every_Language_At_Every_Size) {
  Font_Measure font;
  ASSERT_TRUE(font.Load(Ui_Renderer::Default_Font));
  // Two 16:9 screens and a smaller 4:3 one, so both the shape and the room available change.
  constexpr struct {
    float W, H;
  } sizes[] = {{1280, 720}, {1920, 1080}, {800, 600}};
  // Problems are gathered over all the cases and reported together at the end, so one run shows
  // every window that needs work.
  std::vector<std::string> problems;
  // Each language covers 13 peaceful, 13 battle and 14 battleground windows at three sizes: 40 x 3
  // = 120 layouts.
  for (Language_Id language : All_Languages) {
    for (const Mode_Case& mode : Mode_Cases()) {
      // A fresh engine for each mode and language keeps texts and widget state from carrying over
      // between cases.
      Engine engine;
      Register_Game(engine);
      Game_Texts& texts = Game_Texts::Of(engine);
      // The tables must be filled before the interface is added and stepped, because its first
      // frames already write texts from them.
      Load_Language_Texts(language, false, texts.Tables);
      texts.Filled = true;
      texts.Language = static_cast<std::int32_t>(language);
      Scene_Object& root = engine.Create_Object(mode.Root);
      mode.Add_Interface(root);
      Build_Online_Interface_Screen(engine, root, mode.Mode);
      engine.Step_Frames(3);  // the start-up's texts
      auto& gui = *root.Get_Component<Online_Interface>();
      // Without a bound screen, finding no problems would prove nothing, so the test stops here.
      ASSERT_TRUE(gui.Screen_Bound()) << mode.Root;
      for (const Window_State& window : mode.Windows) {
        // One interface serves all the windows of its mode, so panels left open by the previous
        // window are closed first.
        for (int panel = 0; panel < static_cast<int>(gui.Panel_Shown.size()); ++panel) gui.Hide_Panel(panel);
        // Only these two flags are cleared. Others that a fill sets, such as
        // Healing_Indicator_Shown, are not reset here, so the order of the windows can matter.
        gui.Emotions_Panel_Shown = gui.Actions_Panel_Shown = false;
        // Windows stand over the play view and its heads-up display.
        gui.Show_Panel(Online_Interface::Panel_HUD);
        gui.Show_Panel(window.Panel);
        // Calling an empty std::function would throw, hence the check.
        if (window.Fill) window.Fill(gui);
        // The frame comes after the fill, giving the interface a chance to bring its widgets up to
        // date before they are measured.
        engine.Step_Frames(1);
        UI_Layout layout;
        layout.Set_Text_Measure([&font](std::string_view text) { return font.Width(text); });
        for (const auto& size : sizes) {
          // The engine is not stepped between sizes, so all three measure the same state of the
          // window.
          layout.Compute(engine, size.W, size.H);
          // Each entry names the mode, window, language and size before the widget. The casts to
          // int make the size read 800x600, where std::to_string on a float would give 800.000000.
          for (const UI_Layout_Problem& p : Check_Layout(layout, size.W, size.H))
            problems.push_back(std::string(mode.Root) + " " + window.Name + " " + std::string(Language_Code(language)) + " " +
                               std::to_string(int(size.W)) + "x" + std::to_string(int(size.H)) + ": " + p.Widget +
                               " " + p.What);
        }
      }
    }
  }
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

}  // namespace
}  // namespace wh
