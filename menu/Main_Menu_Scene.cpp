// The "01_Main_Menu" scene as the player sees it: the interface object tagged
// "GUI" with its canvas and the ten panels of the menu, every button, toggle,
// slider and field with the names scripts use, and the preview dummy beside
// it. The managers come from the intro; the scene finds them by tag and makes
// them only when a run starts here. The scene's camera frames the dummy
// beside the menu's column, over the menu's own background colour.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/Character_Name_Rules.h"
#include "core/Managers.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/effects/Camera.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Panel.h"
#include "localisation/Text_Tables.h"
#include "menu/Main_Menu.h"
#include "menu/Main_Menu_Layout.h"
#include "player/Cat_Look.h"
#include "player/Cat_Model.h"
#include "player/Player_Inventory_Dummy.h"

namespace wh {
namespace {

constexpr const char* Menu_Title = "Whiskerholt";  // the game's own name, not a text of the tables
constexpr const char* Preview_Template = "Prefabs/Cat/Player_Dummy";
// The rate button's label: the rate-the-game table's "RATE US!".
constexpr int Rate_Game_Row = 6;
// The two gender choices are told apart by their colours and their signs.
constexpr std::array<Color, 2> Gender_Colours{Color{0.55f, 0.75f, 1, 1}, Color{1, 0.7f, 0.85f, 1}};
constexpr std::array<std::string_view, 2> Gender_Sprites{"UI/Gender_Male", "UI/Gender_Female"};
constexpr std::array<const char*, Main_Menu::Panel_Count> Panel_Names{
    "Privacy",  "Loading",  "Main_Buttons",    "Character_Creation", "Message",
    "Quit",     "Settings", "Delete_Question", "Dialog",             "Compensation"};
// [Units: world metres] where the dummy stands in front of the menu's camera
constexpr Vec3 Preview_Place{0, 0, 2};
// [Units: degrees] the dummy turned towards the camera and the menu beside it
constexpr float Preview_Yaw = 245;
// The menu's camera: a long lens looking a little down on the dummy, which
// fills the space right of the column: two thirds of the screen's height,
// unless that space is too narrow for it.
constexpr Color Menu_Background{0.52f, 0.70f, 0.90f, 1};
constexpr float Preview_Field_Of_View = 30;  // [Units: degrees]
constexpr float Preview_Pitch = 8;           // [Units: degrees] downwards
constexpr float Preview_Height_Share = 0.7f;  // of the screen's height
constexpr float Preview_Width_Share = 0.9f;   // of the free space beside the column
constexpr float Preview_Near_Clip = 0.05f;   // [Units: world metres]
// A low round stand under the dummy. [Units: world metres]
constexpr Vec3 Stand_Size{0.6f, 0.03f, 0.6f};
constexpr Color Stand_Colour{0.4f, 0.52f, 0.66f, 1};

// The main camera, placed so that the dummy stands in the middle of the free
// space right of the menu's column, as large as that space allows; placed
// again whenever the screen's shape changes (a 4:3 screen leaves less room
// beside the column than a 21:9 one).
class Preview_Framing : public Component {
 public:
  Preview_Framing(const Scene_Object& cat, Vec3 centre) : Cat_(cat), Centre_(centre) {}

  void Frame() {
    Camera* camera = Get_Component<Camera>();
    if (!camera) return;
    Framed_Width_ = camera->Pixel_Width;
    Framed_Height_ = camera->Pixel_Height;
    const float width = float(camera->Pixel_Width), height = float(camera->Pixel_Height);
    const float column = std::min(UI_Layout::Column_Width, width - 2 * UI_Layout::Padding);
    const float column_right = (width + column) / 2;
    const float room = std::max(width - column_right, 1.0f);
    const float target_x = (column_right + width) / 2;  // [Units: pixels]
    const Quat rotation = Quat::Euler(Preview_Pitch, 0, 0);
    Object().Set_Rotation(rotation);
    // The nearest place from which the box fits the room: as tall as its
    // share of the screen, as wide as its share of the room beside the column.
    float near = 0.1f, far = 100;
    for (int step = 0; step < 40; ++step) {
      const float distance = (near + far) / 2;
      Place_At(*camera, distance, target_x);
      float x0 = width, x1 = 0, y0 = height, y1 = 0;
      bool in_front = true;
      // About the outline of every shape, as the camera there sees it.
      const Scene_Object* cat = Cat_.Get();
      for (const Shape_Renderer* r : cat ? cat->Get_Components_In_Children<Shape_Renderer>(true)
                                         : std::vector<Shape_Renderer*>{}) {
        for (const Vec3& corner : Shape_Corners(*r, true)) {
          const Vec3 at = camera->World_To_Screen_Point(corner);
          in_front = in_front && at.z > camera->Near_Clip;
          x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
        }
      }
      const bool fits = in_front && x1 - x0 <= room * Preview_Width_Share && y1 - y0 <= height * Preview_Height_Share;
      (fits ? far : near) = distance;
    }
    Place_At(*camera, far, target_x);
  }

  void Late_Update() override {
    const Camera* camera = Get_Component<Camera>();
    if (camera && (camera->Pixel_Width != Framed_Width_ || camera->Pixel_Height != Framed_Height_)) Frame();
  }

 private:
  // Back from the box's centre by `distance`, turned so that the centre
  // shows at pixel column `x`.
  void Place_At(const Camera& camera, float distance, float x) {
    const float t = std::tan(camera.Field_Of_View * Deg_To_Rad / 2);
    const float across = (x / float(camera.Pixel_Width) * 2 - 1) * t * camera.Aspect() * distance;
    Object().Set_Position(Centre_ - Object().Rotation() * Vec3{across, 0, distance});
  }

  Object_Ref Cat_;
  Vec3 Centre_;
  int Framed_Width_ = 0, Framed_Height_ = 0;
};

void Frame_Preview(Engine& engine, const Scene_Object& cat) {
  Scene_Object& o = engine.Create_Object("Main_Camera");
  o.Set_Tag(std::string(Camera::Main_Camera_Tag));
  Camera& camera = o.Add_Component<Camera>();
  camera.Field_Of_View = Preview_Field_Of_View;
  camera.Near_Clip = Preview_Near_Clip;
  camera.Background_Color = Menu_Background;
  Vec3 low = Preview_Place, high = Preview_Place + Vec3{0.3f, 0.5f, 0.3f};
  Shape_Bounds(cat, &low, &high);
  o.Add_Component<Preview_Framing>(cat, (low + high) * 0.5f).Frame();
}

class Menu_Builder {
 public:
  Menu_Builder(Engine& engine, Main_Menu& menu, Scene_Object& gui) : Engine_(engine), Menu_(menu), Gui_(gui) {}

  Scene_Object& Object(const std::string& name, Scene_Object& parent) { return Engine_.Create_Object(name, &parent); }

  Scene_Object& Panel(int index, Scene_Object& canvas) {
    Scene_Object& panel = Object(Panel_Names[static_cast<std::size_t>(index)], canvas);
    panel.Add_Component<UI_Panel>();
    panel.Set_Active(false);
    Menu_.Panels[static_cast<std::size_t>(index)] = Object_Ref(panel);
    return panel;
  }

  UI_Text& Label(Scene_Object& parent, int slot, const std::string& name = {}) {
    const Menu_Label* fixed = Main_Menu_Layout::Label(slot);
    std::string object = !name.empty() ? name : fixed ? std::string(fixed->Object_Name) : "Text_" + std::to_string(slot);
    UI_Text& text = Object(object, parent).Add_Component<UI_Text>();
    Menu_.Texts[static_cast<std::size_t>(slot)] = &text;
    return text;
  }

  UI_Button& Button(Scene_Object& parent, const std::string& name, const std::string& handler,
                    Message_Arg argument = {}) {
    Scene_Object& o = Object(name, parent);
    return o.Add_Component<UI_Button>(handler, std::move(argument), Object_Ref(Gui_));
  }

  // A button named after its operation.
  UI_Button& Button(Scene_Object& parent, const std::string& handler) { return Button(parent, handler, handler); }

  UI_Button& Labelled_Button(Scene_Object& parent, const std::string& handler, int slot) {
    UI_Button& b = Button(parent, handler);
    Label(b.Object(), slot);
    return b;
  }

  void Privacy(Scene_Object& canvas) {
    Scene_Object& p = Panel(Main_Menu::Privacy_Panel, canvas);
    Label(p, 16);
    Labelled_Button(p, "Button_Privacy_Policy_Okay", 17);
    Labelled_Button(p, "Button_Personalized_Ads_Disable", 18);
    Labelled_Button(p, "Button_Privacy_Policy_Open", 15);
  }

  void Loading(Scene_Object& canvas) {
    Scene_Object& p = Panel(Main_Menu::Loading_Panel, canvas);
    Scene_Object& backdrop = Object("Image_Loading_Backdrop", p);
    Menu_.Loading_Backdrop = &backdrop.Add_Component<UI_Image>("", Color{0, 0, 0, 0.6f});
    Label(p, Main_Menu::Status_Text, "Text_Status");
    Label(p, 28);
    UI_Button& cancel = Labelled_Button(p, "Button_Cancel_Cloud_Data_Loading", 22);
    cancel.Object().Set_Active(false);
    Menu_.Markers[Main_Menu::Cancel_Loading_Button] = Object_Ref(cancel.Object());
  }

  void Main_Buttons(Scene_Object& canvas) {
    Scene_Object& p = Panel(Main_Menu::Main_Buttons_Panel, canvas);
    Object("Title", p).Add_Component<UI_Text>(Menu_Title);
    Labelled_Button(p, "Button_Play", 2);
    Labelled_Button(p, "Button_Settings_Open", 4);
    UI_Button& del = Labelled_Button(p, "Button_Delete_Data", 3);
    Menu_.Markers[Main_Menu::Delete_Data_Button] = Object_Ref(del.Object());
    UI_Button& services = Labelled_Button(p, "Button_Game_Services_Connect_Disconnect", 30);
    services.Object().Add_Component<UI_Image>("", Color{0.6f, 0.85f, 0.6f, 1});  // turns red when sign-in fails
    Menu_.Markers[Main_Menu::Game_Services_Button] = Object_Ref(services.Object());
    Labelled_Button(p, "Button_Show_Achievements", 23);
    Labelled_Button(p, "Button_Open_FB", 24);
    Labelled_Button(p, "Button_Open_VK", 25);
    UI_Button& more = Labelled_Button(p, "Button_More_Games", 26);
    more.Object().Set_Active(false);
    Menu_.Markers[Main_Menu::Store_Button_A] = Object_Ref(more.Object());
    UI_Button& rate = Button(p, "Button_Rate_Game");
    Object("Text_Rate_Game", rate.Object()).Add_Component<UI_Text>(Text(Engine_, Table::Texts_Rate_Game, Rate_Game_Row));
    rate.Object().Set_Active(false);
    Menu_.Markers[Main_Menu::Store_Button_B] = Object_Ref(rate.Object());
    Label(p, Main_Menu_Layout::Version_Slot, "Text_Version");
    Scene_Object& badges = Object("Cloud_Badges", p);
    badges.Add_Component<UI_Image>();
    badges.Set_Active(false);
    Menu_.Second_Panels[Main_Menu::Cloud_Badge_Group] = Object_Ref(badges);
  }

  void Character_Creation(Scene_Object& canvas) {
    Scene_Object& p = Panel(Main_Menu::Character_Creation_Panel, canvas);
    Label(p, 11);
    for (int g = 0; g < 2; ++g) {
      UI_Button& b = Button(p, "Button_Gender_" + std::to_string(g), "Button_Character_Choose_Gender", g);
      b.Object().Add_Component<UI_Image>(std::string(Gender_Sprites[static_cast<std::size_t>(g)]),
                                         Gender_Colours[static_cast<std::size_t>(g)]);
      Menu_.Gender_Labels[static_cast<std::size_t>(g)] = &Object("Text_Selected", b.Object()).Add_Component<UI_Text>();
    }
    Label(p, 12);
    for (int s = 0; s < Main_Menu::Skin_Choices; ++s) {
      UI_Button& b = Button(p, "Button_Skin_" + std::to_string(s), "Button_Character_Choose_Skin", s);
      // Each choice shows its fur's colour.
      std::string fur = Look_Resource_Path(Look_Category::Skin, s);
      const Look_Texture* texture =
          Engine_.Get_Resources().Has(fur) ? Engine_.Get_Resources().Load<Look_Texture>(fur) : nullptr;
      b.Object().Add_Component<UI_Image>("", texture ? texture->Colour : Color{});
      Menu_.Skin_Labels[static_cast<std::size_t>(s)] = &Object("Text_Selected", b.Object()).Add_Component<UI_Text>();
    }
    Scene_Object& name = Object("Input_Character_Name", p);
    UI_Input_Field& field = name.Add_Component<UI_Input_Field>();
    field.Character_Limit = Character_Name_Rules::Max_Characters;
    Menu_.Name_Field = &field;
    Label(name, 21);
    Labelled_Button(p, "Button_Character_Done", 14);
    Label(Button(p, "Button_Character_Back", "Button_Close", Main_Menu::Character_Creation_Panel).Object(), 13);
  }

  void Message(Scene_Object& canvas) {
    Scene_Object& p = Panel(Main_Menu::Message_Panel, canvas);
    Label(p, Main_Menu::Message_Text, "Text_Message");
    Button(p, "Button_Message_Close", "Button_Close", Main_Menu::Message_Panel);
  }

  void Quit(Scene_Object& canvas) {
    Scene_Object& p = Panel(Main_Menu::Quit_Question_Panel, canvas);
    Label(p, 19);
    Button(p, "Button_Quit");
    Button(p, "Button_Quit_No", "Button_Close", Main_Menu::Quit_Question_Panel);
  }

  void Settings(Scene_Object& canvas) {
    Scene_Object& p = Panel(Main_Menu::Settings_Panel, canvas);
    Label(p, 31);
    constexpr int toggle_labels[Main_Menu::Toggle_Count] = {5, 6, 7, 8, 9, 10, -1};
    for (int i = 0; i < Main_Menu::Toggle_Count; ++i) {
      Scene_Object& o = Object(Main_Menu_Layout::Toggle_Names[static_cast<std::size_t>(i)], p);
      UI_Toggle& toggle = o.Add_Component<UI_Toggle>();
      toggle.Change_Handler = Main_Menu_Layout::Toggle_Handlers[static_cast<std::size_t>(i)];
      toggle.Target = Object_Ref(Gui_);
      Menu_.Toggles[static_cast<std::size_t>(i)] = &toggle;
      if (toggle_labels[i] >= 0) Label(o, toggle_labels[i]);
    }
    Scene_Object& s = Object("Slider_Draw_Distance", p);
    UI_Slider& slider = s.Add_Component<UI_Slider>();
    slider.Min_Value = 30;
    slider.Max_Value = 100;
    slider.Whole_Numbers = true;
    slider.Value = 100;
    slider.Change_Handler = "Slider_Draw_Distance_Change";
    slider.Target = Object_Ref(Gui_);
    Menu_.Draw_Distance_Slider = &slider;
    Label(p, Main_Menu::Draw_Distance_Text, "Text_Draw_Distance");
    Button(p, "Button_Settings_Close", "Button_Close", Main_Menu::Settings_Panel);

    Scene_Object& lock = Object("Parental_Lock", p);
    lock.Add_Component<UI_Panel>();
    lock.Set_Active(false);
    Menu_.Second_Panels[Main_Menu::Parental_Lock_Panel] = Object_Ref(lock);
    Label(lock, Main_Menu::Parental_Lock_Title_Text, "Text_Parental_Lock_Title");
    Scene_Object& password = Object("Input_Parental_Lock_Password", lock);
    UI_Input_Field& field = password.Add_Component<UI_Input_Field>();
    field.Content = Input_Content::Password;
    Menu_.Password_Field = &field;
    Label(lock, Main_Menu::Parental_Lock_Hint_Text);
    Button(lock, "Button_Parental_Lock_Password_Ok");
  }

  void Delete_Question(Scene_Object& canvas) {
    Scene_Object& p = Panel(Main_Menu::Delete_Question_Panel, canvas);
    Label(p, 20);
    Button(p, "Button_Delete_Data_Yes");
    Button(p, "Button_Delete_Data_No", "Button_Close", Main_Menu::Delete_Question_Panel);
  }

  void Dialogs(Scene_Object& canvas) {
    Panel(Main_Menu::Dialog_8_Panel, canvas);
    Scene_Object& p = Panel(Main_Menu::Compensation_Panel, canvas);
    // The loader writes the damaged-save message into the text named "Message".
    Label(p, Main_Menu::Compensation_Text, "Message");
    Button(p, "Button_Claim_Compensation");
  }

  void Preview() {
    Scene_Object* cat = Engine_.Get_Resources().Has(Preview_Template)
                            ? Engine_.Get_Resources().Instantiate(Engine_, Preview_Template, Preview_Place)
                            : nullptr;
    if (!cat) {
      Log::Warning("Main menu: no preview model; a plain one stands in");
      cat = &Build_Cat_Model(Engine_, "Player_Dummy", Cat_Model_Style{});
      cat->Set_Position(Preview_Place);
    }
    cat->Set_Name("Preview_Cat");
    cat->Set_Rotation(Quat::Euler(0, Preview_Yaw, 0));
    cat->Add_Component<Player_Inventory_Dummy>();
    Scene_Object& stand = Engine_.Create_Object("Preview_Stand", cat);
    stand.Set_Local_Position({0, -Stand_Size.y / 2, 0});
    stand.Add_Component<Shape_Renderer>(Shape_Kind::Cylinder, Stand_Size, Stand_Colour);
    Frame_Preview(Engine_, *cat);
    cat->Set_Active(false);
    Menu_.Preview_Cat = Object_Ref(cat);
  }

 private:
  Engine& Engine_;
  Main_Menu& Menu_;
  Scene_Object& Gui_;
};

}  // namespace

void Build_Main_Menu_Scene(Engine& engine) {
  // The managers come from the intro; only a run started here makes them.
  Ensure_Managers(engine);
  Scene_Object& gui = engine.Create_Object("Main_Menu_GUI");
  gui.Set_Tag(std::string(GUI_Tag));
  Main_Menu& menu = gui.Add_Component<Main_Menu>();
  Menu_Builder build(engine, menu, gui);
  Scene_Object& canvas = build.Object("Canvas", gui);
  canvas.Add_Component<UI_Canvas>();
  build.Privacy(canvas);
  build.Loading(canvas);
  build.Main_Buttons(canvas);
  build.Character_Creation(canvas);
  build.Message(canvas);
  build.Quit(canvas);
  build.Settings(canvas);
  build.Delete_Question(canvas);
  build.Dialogs(canvas);
  build.Preview();
}

}  // namespace wh
