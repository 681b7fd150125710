// Interfaces laid out from their files: a widget with a rectangle stands where
// its anchors, pivot, offset and size put it on any screen, scaled by the
// shorter side; one without stays in the flowed column; a bad line costs only
// its own widget, with one log line naming the file and the line.
#include "engine/ui/UI_Layout_File.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <utility>

#include "Ui_Fixture.h"
#include "support/Scratch_Dir.h"
#include "engine/Log.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Layout.h"

namespace wh {
namespace {

using testing_support::Scratch_Dir;
using testing_support::Ui_Scene;

struct Layout_File_Scene : Ui_Scene {
  // The fixture's tree: Canvas (root) / Panel / Button_Play, plus a coin count.
  Layout_File_Scene() {
    engine.Create_Object("Label", &Play).Add_Component<UI_Text>("PLAY");
    Coins = &engine.Create_Object("Text_Coins", &Canvas).Add_Component<UI_Text>("120");
    engine.Get_Resources().Register("UI/Icons/Coin", Texture_Asset{"UI/Icons/Coin", 64, 64});
  }
  void Use(std::string_view text) {
    auto file = UI_Layout_File::Parse(text, "ui/test.ui");
    ASSERT_TRUE(file);
    auto files = std::make_shared<UI_Layout_Files>();
    files->Files.push_back(std::move(*file));
    Use(files);
  }
  void Use(std::shared_ptr<const UI_Layout_Files> files) {
    engine.Get_Resources().Register(std::string(UI_Layout_Files::Resource_Path), std::move(files));
  }
  UI_Box Box(float w, float h, const UI_Widget& widget) {
    UI_Layout layout;
    layout.Compute(engine, w, h);
    const UI_Box* box = layout.Box_Of(widget);
    return box ? *box : UI_Box{-1, -1, -1, -1};
  }
  UI_Text* Coins = nullptr;
};

void Expect_Box(const UI_Box& b, float x, float y, float w, float h) {
  EXPECT_NEAR(b.X, x, 0.01f);
  EXPECT_NEAR(b.Y, y, 0.01f);
  EXPECT_NEAR(b.W, w, 0.01f);
  EXPECT_NEAR(b.H, h, 0.01f);
}

// Layout files written into a folder of their own (name, text) and loaded
// from it as the game loads assets/ui/.
struct Layout_Folder {
  explicit Layout_Folder(std::initializer_list<std::pair<const char*, std::string>> files) {
    for (const auto& [name, text] : files) std::ofstream(Dir.File(name)) << text;
    Files = std::make_shared<UI_Layout_Files>(UI_Layout_Files::Load_Folder(Dir.Path()));
  }
  // Where the fixture's panel and its button stand on a 1280x720 screen laid
  // out by these files: both tests below give them these rectangles.
  void Expect_Panel_At_300x200_And_Button_At_100x40() const {
    Layout_File_Scene s;
    s.Use(Files);
    Expect_Box(s.Box(1280, 720, s.Panel_Widget), 0, 0, 300, 200);
    Expect_Box(s.Box(1280, 720, s.Button), 0, 0, 100, 40);
  }
  Scratch_Dir Dir;
  std::shared_ptr<UI_Layout_Files> Files;
};

TEST(Ui_Layout_File, Rectangles_Hang_From_Their_Anchors_And_Scale_By_The_Shorter_Side) {
  Layout_File_Scene s;
  s.Use(
      "interface Canvas\n"
      "widget Text_Coins anchor=1,0 offset=-20,10 size=160,40 icon=UI/Icons/Coin\n"
      "widget Panel anchor=0,0,1,1 size=-100,-50\n");
  // Top right, inside the corner: the pivot defaults to the anchor's point.
  Expect_Box(s.Box(1280, 720, *s.Coins), 1280 - 20 - 160, 10, 160, 40);
  // 1920x1080 is 1.5 times the reference; 800x600 scales by 600/720.
  Expect_Box(s.Box(1920, 1080, *s.Coins), 1920 - 30 - 240, 15, 240, 60);
  const float k = 600.0f / 720;
  Expect_Box(s.Box(800, 600, *s.Coins), 800 - (20 + 160) * k, 10 * k, 160 * k, 40 * k);
  // Stretched anchors: the parent's span less the margins, centred on the pivot.
  Expect_Box(s.Box(1280, 720, s.Panel_Widget), 50, 25, 1180, 670);
  // The button without an entry flows in its panel's column, inside the panel.
  const UI_Box play = s.Box(1280, 720, s.Button);
  EXPECT_GE(play.X, 50);
  EXPECT_LE(play.X + play.W, 1230);
  EXPECT_NEAR(play.H, UI_Layout::Button_Height, 0.01f);
}

TEST(Ui_Layout_File, A_Text_With_An_Icon_Is_Set_After_It_And_Shrinks_Before_It_Overflows) {
  Layout_File_Scene s;
  s.Use(
      "interface Canvas\n"
      "widget Text_Coins anchor=0,0 size=100,24 icon=UI/Icons/Coin text=title wrap=no\n");
  s.Coins->Text = "123456";
  UI_Layout layout;
  layout.Set_Text_Measure([](std::string_view t) { return float(t.size()) * 10; });
  layout.Compute(s.engine, 1280, 720);
  const UI_Layout_Item* item = layout.Item_Of(*s.Coins);
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->Icon);
  Expect_Box(item->Icon_Box, 0, 0, 24, 24);
  Expect_Box(item->Text_Box, 24, 0, 76, 24);
  // Six digits at the title size (28 px: 93 px wide) do not fit 76 px; at
  // the small size (14 px: 47 px, one line of 19 px) they do.
  EXPECT_FLOAT_EQ(item->Text_Px, UI_Layout::Small_Px);
  EXPECT_TRUE(layout.Text_Fits("123456", item->Text_Px, item->Text_Box, false));
}

// A button's price with its coin: the label's own icon stands at the start
// of the label's box inside the button, its words after it; a label without
// one draws none, and a button's own icon stays the button's.
TEST(Ui_Layout_File, A_Label_Inside_A_Button_Draws_Its_Own_Icon_Before_Its_Words) {
  struct Case {
    const char* What;
    const char* Lines;
    bool Label_Icon, Button_Icon;
    UI_Box Text_Box;
  };
  const Case cases[] = {
      {"the label's own", "widget Panel/Button_Play/Label anchor=0,0 offset=10,20 size=160,40 icon=UI/Icons/Coin\n", true,
       false, {50, 20, 120, 40}},
      {"none", "widget Panel/Button_Play/Label anchor=0,0 offset=10,20 size=160,40\n", false, false, {10, 20, 160, 40}},
      {"the button's", "widget Panel/Button_Play anchor=0,0 size=200,100 icon=UI/Icons/Coin\n", false, true,
       {100, 0, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Layout_File_Scene s;
    const bool button_line = std::string_view(c.Lines).find("Panel/Button_Play ") != std::string_view::npos;
    s.Use(std::string("interface Canvas\nwidget Panel anchor=0,0 size=400,300\n") +
          (button_line ? "" : "widget Panel/Button_Play anchor=0,0 size=200,100\n") + c.Lines);
    UI_Text& label = *s.Play.Find_Child("Label")->Get_Component<UI_Text>();
    UI_Layout layout;
    layout.Compute(s.engine, 1280, 720);
    const UI_Layout_Item* text = nullptr;
    for (const UI_Layout_Item& item : layout.Items())
      if (item.Widget == &label && item.Is_Label) text = &item;
    const UI_Layout_Item* button = layout.Item_Of(s.Button);
    ASSERT_TRUE(text);
    ASSERT_TRUE(button);
    EXPECT_EQ(text->Icon != nullptr, c.Label_Icon);
    EXPECT_EQ(button->Icon != nullptr, c.Button_Icon);
    if (c.Label_Icon) Expect_Box(text->Icon_Box, 10, 20, 40, 40);
    Expect_Box(text->Text_Box, c.Text_Box.X, c.Text_Box.Y, c.Text_Box.W, c.Text_Box.H);
  }
}

struct Bad_Line {
  const char* Name;
  const char* Line;
  const char* Fragment;  // of the log line, after "ui/test.ui:2: "
};

class Ui_Layout_File_Bad_Line : public testing::TestWithParam<Bad_Line> {};

TEST_P(Ui_Layout_File_Bad_Line, Is_One_Log_Line_And_Its_Widget_Flows) {
  const Bad_Line& c = GetParam();
  Layout_File_Scene s;
  const UI_Box flowed = s.Box(1280, 720, *s.Coins);
  Log_Capture log;
  s.Use(std::string("interface Canvas\n") + c.Line + "\nwidget Panel anchor=0,0 size=300,200\n");
  EXPECT_EQ(log.Count("ui/test.ui:2: "), 1u) << c.Name;
  EXPECT_TRUE(log.Contains(c.Fragment)) << c.Name;
  // The widget of the bad line stands where the flow puts it; the next line holds.
  const UI_Box coins = s.Box(1280, 720, *s.Coins);
  EXPECT_NEAR(coins.X, flowed.X, 0.01f) << c.Name;
  EXPECT_NEAR(coins.W, flowed.W, 0.01f) << c.Name;
  Expect_Box(s.Box(1280, 720, s.Panel_Widget), 0, 0, 300, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ui_Layout_File_Bad_Line,
    testing::Values(Bad_Line{"bad number", "widget Text_Coins anchor=1,0 size=160,4O", "size \"160,4O\""},
                    Bad_Line{"not a number at all", "widget Text_Coins anchor=x,y size=1,1", "anchor"},
                    Bad_Line{"too few numbers", "widget Text_Coins anchor=1 size=1,1", "anchor takes 2 numbers"},
                    Bad_Line{"anchor out of range", "widget Text_Coins anchor=1.5,0 size=1,1", "outside 0..1"},
                    Bad_Line{"infinite size", "widget Text_Coins anchor=0,0 size=inf,1", "not a list of numbers"},
                    Bad_Line{"huge offset", "widget Text_Coins anchor=0,0 size=1,1 offset=1e9,0", "outside"},
                    Bad_Line{"missing size", "widget Text_Coins anchor=1,0", "needs size="},
                    Bad_Line{"missing anchor", "widget Text_Coins size=160,40", "needs anchor="},
                    Bad_Line{"unknown key", "widget Text_Coins anchor=1,0 size=1,1 colur=#fff", "unknown key \"colur\""},
                    Bad_Line{"bad colour", "widget Text_Coins anchor=1,0 size=1,1 panel=grey-ish", "not a colour"},
                    Bad_Line{"bad word", "widget Text_Coins anchor=1,0 size=1,1 text=huge", "title|body|small"},
                    Bad_Line{"no key", "widget Text_Coins anchor", "is not key=value"},
                    Bad_Line{"unknown line", "button Text_Coins anchor=1,0 size=1,1", "unknown line"},
                    Bad_Line{"path without names", "widget Panel//Text_Coins anchor=1,0 size=1,1", "not a widget path"}),
    [](const testing::TestParamInfo<Bad_Line>& info) {
      std::string name = info.param.Name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Ui_Layout_File, An_Entry_Naming_No_Widget_Is_Logged_Once_And_The_Rest_Is_Used) {
  Layout_File_Scene s;
  Log_Capture log;
  s.Use(
      "interface Canvas\n"
      "widget Panel/Button_Ply anchor=0,0 size=10,10\n"
      "widget Alert_Button_* anchor=0,0 size=10,10\n"
      "widget Panel anchor=0,0 size=300,200\n");
  Expect_Box(s.Box(1280, 720, s.Panel_Widget), 0, 0, 300, 200);
  s.Box(1920, 1080, s.Panel_Widget);
  EXPECT_EQ(log.Count("ui/test.ui:2: no widget Canvas/Panel/Button_Ply"), 1u);
  // A pattern may match widgets that come later (an alert's buttons): never logged.
  EXPECT_FALSE(log.Contains("ui/test.ui:3"));
}

TEST(Ui_Layout_File, A_File_Without_Its_Interface_Line_Is_Refused_And_A_Repeated_Path_Keeps_The_First) {
  Log_Capture log;
  EXPECT_FALSE(UI_Layout_File::Parse("widget Panel anchor=0,0 size=1,1\n", "ui/none.ui"));
  EXPECT_TRUE(log.Contains("ui/none.ui: has no interface line"));
  auto file = UI_Layout_File::Parse(
      "interface Canvas over_play\nwidget Panel anchor=0,0 size=1,1\nwidget Panel anchor=1,1 size=2,2\n", "ui/twice.ui");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->Over_Play);
  ASSERT_EQ(file->Entries.size(), 1u);
  EXPECT_EQ(file->Entries[0].Line, 2);
  EXPECT_TRUE(log.Contains("ui/twice.ui:3: Panel is laid out already on line 2"));
}

TEST(Ui_Layout_File, A_Row_Shares_Its_Width_And_A_Pattern_Matches_Every_Name_It_Begins) {
  Layout_File_Scene s;
  Scene_Object& row = s.engine.Create_Object("Choices", &s.Canvas);
  UI_Button* buttons[3];
  for (int i = 0; i < 3; ++i)
    buttons[i] = &s.engine.Create_Object("Choice_" + std::to_string(i), &row).Add_Component<UI_Button>();
  s.Use(
      "interface Canvas\n"
      "widget Choices anchor=0,1 size=320,60 flow=row spacing=10 padding=0\n"
      "widget Choices/Choice_* text=small\n");
  for (int i = 0; i < 3; ++i)
    Expect_Box(s.Box(1280, 720, *buttons[i]), float(i) * 110, 720 - 60 + 5, 100, UI_Layout::Button_Height);
  UI_Layout layout;
  layout.Compute(s.engine, 1280, 720);
  ASSERT_TRUE(layout.Entry_Of(buttons[2]->Object()));
  EXPECT_EQ(layout.Entry_Of(buttons[2]->Object())->Style.Text_Size, UI_Text_Size::Small);
}

// A screen whose window has a file of its own: both files lay it out, the
// window's file may mark the screen as drawn over play, and a path that both
// lay out keeps the first file's rectangle.
TEST(Ui_Layout_File, The_Files_Of_One_Interface_Join_And_The_First_Holds_A_Path_Both_Lay_Out) {
  Log_Capture log;
  const Layout_Folder folder{
      {"a-screen.ui", "interface Canvas\nwidget Panel anchor=0,0 size=300,200\n"},
      {"b-window.ui",
       "interface Canvas over_play\nwidget Panel anchor=1,1 size=10,10\nwidget Panel/Button_Play anchor=0,0 "
       "size=100,40\n"},
      {"c-other.ui", "interface Other\nwidget Panel anchor=1,1 size=20,20\n"}};
  const UI_Layout_Files& files = *folder.Files;
  ASSERT_EQ(files.Files.size(), 3u);
  EXPECT_TRUE(log.Contains("ui/b-window.ui:2: Panel is laid out already in ui/a-screen.ui:2; the first one holds"));
  EXPECT_TRUE(files.For_Interface("Canvas")->Over_Play);
  EXPECT_FALSE(files.For_Interface("Other")->Over_Play);
  folder.Expect_Panel_At_300x200_And_Button_At_100x40();
}

// The modes of one screen share a file: each root named on the interface
// line is laid out by it and joins that root's own files; one mode's file
// lays out only its own root.
TEST(Ui_Layout_File, A_File_Shared_By_Several_Roots_Lays_Out_Each) {
  Log_Capture log;
  const Layout_Folder folder{
      {"a-shared.ui", "interface Other Canvas Third over_play\nwidget Panel anchor=0,0 size=300,200\n"},
      {"b-own.ui", "interface Canvas\nwidget Panel/Button_Play anchor=0,0 size=100,40\n"}};
  const UI_Layout_Files& files = *folder.Files;
  ASSERT_EQ(files.Files.size(), 4u);
  for (const char* root : {"Other", "Canvas", "Third"}) {
    ASSERT_NE(files.For_Interface(root), nullptr) << root;
    EXPECT_TRUE(files.For_Interface(root)->Over_Play) << root;
    EXPECT_NE(files.For_Interface(root)->Find("Panel"), nullptr) << root;
  }
  EXPECT_EQ(files.For_Interface("Third")->Find("Panel/Button_Play"), nullptr);
  EXPECT_FALSE(log.Contains("laid out already"));
  folder.Expect_Panel_At_300x200_And_Button_At_100x40();
}

TEST(Ui_Layout_File, An_Interface_Line_Without_A_Root_Is_Refused) {
  Log_Capture log;
  EXPECT_FALSE(UI_Layout_File::Parse("interface\nwidget Panel anchor=0,0 size=1,1\n", "ui/bare.ui"));
  EXPECT_TRUE(log.Contains("ui/bare.ui:1: the interface line is"));
}

}  // namespace
}  // namespace wh
