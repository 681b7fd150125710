/*
 * Creates the widget tree that an online interface draws into: a canvas on the given root, the
 * main panel with the controls used during play, then the hidden windows. A small builder makes
 * the objects, file-local functions use it to fill one area apiece, and the entry function picks
 * the parts by mode and sets their order. The builder is gone once building ends; the interface
 * finds its widgets by name and path, so renaming or re-parenting one here breaks that link.
 * Buttons and fields hold just a handler name and a reference to the root.
 */
#include "online/Online_Interface_Screen.h"

#include <string>

#include "engine/Engine.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/UI_Scroll_View.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"
#include "online/Online_Interface.h"

namespace wh {
namespace {

// Builds under one root; every button calls its operation on the root.
struct Screen_Builder {
  Engine& E;
  // Both the parent of the windows and the target of button and field handlers, so it has to be
  // the object that carries the interface.
  Scene_Object& Root;

  Scene_Object& Panel(const std::string& name, Scene_Object& parent, bool shown = true) {
    Scene_Object& o = E.Create_Object(name, &parent);
    o.Add_Component<UI_Panel>();
    o.Set_Active(shown);
    return o;
  }
  // Inside this struct the name hides the free function that reads the text tables, so callers
  // look captions up first and pass them in as strings.
  UI_Text& Text(const std::string& name, Scene_Object& parent, const std::string& text = {}) {
    return E.Create_Object(name, &parent).Add_Component<UI_Text>(text);
  }
  // A text that shows what other players chose (their names, their lines):
  // drawn as written, never read as markup.
  UI_Text& Plain_Text(const std::string& name, Scene_Object& parent) {
    UI_Text& t = Text(name, parent);
    t.Rich_Text = false;
    return t;
  }
  // A button with words ("Text" under it) or, without a caption, its icon.
  Scene_Object& Button(const std::string& name, Scene_Object& parent, const std::string& handler,
                       const std::string& caption = {}, Message_Arg arg = {}) {
    Scene_Object& o = E.Create_Object(name, &parent);
    o.Add_Component<UI_Button>(handler, std::move(arg), Object_Ref(&Root));
    // The child exists just for a non-empty caption. A single space is enough to create it, which
    // gives a button whose words are written later a text to write into.
    if (!caption.empty()) Text("Text", o, caption);
    return o;
  }
  void Image(const std::string& name, Scene_Object& parent, const std::string& sprite = {}) {
    E.Create_Object(name, &parent).Add_Component<UI_Image>(sprite);
  }
  // A field that tells the root its text under `handler`; its label is the hint.
  void Field(const std::string& name, Scene_Object& parent, const std::string& handler) {
    Scene_Object& o = E.Create_Object(name, &parent);
    auto& field = o.Add_Component<UI_Input_Field>();
    field.Change_Handler = handler;
    field.Target = Object_Ref(&Root);
    Text("Text", o);
  }
  // A window of the interface, hidden until the interface shows it.
  Scene_Object& Window(const std::string& name) { return Panel(name, Root, false); }
};

std::string Interface_Text(Engine& engine, int row) { return Text(engine, Table::Texts_Interface, row); }

void Build_Card_And_Wallet(Screen_Builder& b, Scene_Object& hud) {
  // The name is drawn in the player's name colour, which may be as light as its card.
  b.Text("Text_Name", hud).Keep_Readable = true;
  for (const char* name : {"Text_Health", "Text_Experience"}) b.Text(name, hud);
  b.Image("Bar_Health", hud);
  b.Image("Bar_Experience", hud);
  // Four icons, k = 0 to 3, as many as the interface has food bonus flags; k = 2 gives
  // "Food_Bonus_2" with the sprite "UI/Food_2".
  for (int k = 0; k < 4; ++k) b.Image("Food_Bonus_" + std::to_string(k), hud, "UI/Food_" + std::to_string(k));
  for (const char* name : {"Text_Coins", "Text_Gems", "Text_VIP"}) b.Text(name, hud);
  b.Button("Button_Return", hud, "Button_Back");
  b.Button("Button_Player_List_Open", hud, "Button_Player_List_Open", Interface_Text(b.E, 147));
}

void Build_Emotions_And_Actions(Screen_Builder& b, Scene_Object& hud) {
  // The space makes the "Text" child without visible words; an empty caption would leave no text
  // under the button.
  b.Button("Button_Emotions", hud, "Button_Emotions_Panel_Show", " ");
  b.Button("Button_Actions", hud, "Button_Actions_Panel_Show", " ");
  Scene_Object& emotions = b.Panel("Emotions_Panel", hud, false);
  // Emotions count from 0 and k is the argument the handler receives, so the number in the name
  // and the number sent must stay the same.
  for (int k = 0; k < Online_Screen::Emotion_Buttons; ++k)
    b.Button("Button_Emotion_" + std::to_string(k), emotions, "Button_Emotion_Show", {}, k);
  b.Button("Button_Close", emotions, "Button_Emotions_Panel_Hide");
  Scene_Object& actions = b.Panel("Actions_Panel", hud, false);
  // Actions count from 1 and include the last number, unlike the emotions above; starting at 0
  // would send the handler a different action for each button.
  for (int k = 1; k <= Online_Screen::Action_Buttons; ++k)
    b.Button("Button_Action_" + std::to_string(k), actions, "Button_Action_Show", {}, k);
  b.Button("Button_Close", actions, "Button_Actions_Panel_Hide");
}

// The chat window (its lines, newest last, and the line input) and, apart
// from it, the controls the parental lock hides with it: the show/hide
// button and the speech balloon's input.
void Build_Chat(Screen_Builder& b, Scene_Object& hud) {
  Scene_Object& chat = b.Panel("Chat_Window", hud);
  Scene_Object& lines = b.E.Create_Object("Chat_Lines", &chat);
  // The scroll view sits on the lines' own parent, so the input field and the send button stay in
  // place while the lines scroll.
  lines.Add_Component<UI_Scroll_View>();
  for (int k = 0; k < Online_Screen::Chat_Line_Widgets; ++k) {
    // A line is drawn in its sender's name colour, which may be as dark as the window.
    UI_Text& line = b.Plain_Text("Text_Line_" + std::to_string(k), lines);
    line.Keep_Readable = true;
    // A fixed set of lines is made once and starts hidden, so unused lines take no part in the
    // window until there is text for them.
    line.Object().Set_Active(false);
  }
  // Being a child of the chat window, this text disappears with it when the chat is hidden.
  b.Text("Text_Players_Online", chat);
  b.Field("Input_Chat", chat, "Chat_Input_Changed");
  b.Button("Button_Chat_Send", chat, "Button_Chat_Send");
  Scene_Object& controls = b.Panel("Chat_Controls", hud);
  // Placed outside the chat window on purpose: inside it, the button would vanish with the window
  // and could not bring it back.
  b.Button("Button_Chat_Show_Hide", controls, "Button_Chat_Show_Hide", " ");
  b.Field("Input_Bubble", controls, "Bubble_Input_Changed");
  b.Button("Button_Chat_Bubble_Send", controls, "Button_Chat_Bubble_Send");
}

void Build_Fight_Parts(Screen_Builder& b, Scene_Object& hud, Online_Mode mode) {
  b.Button("Button_Attack", hud, "Button_Attack");
  b.Text("Text_Frags", hud);
  Scene_Object& healing = b.Panel("Healing", hud, false);
  // Battle shows healing as words and the battleground as an icon; the panel around them has the
  // same name in both, so it can be shown or hidden the same way.
  if (mode == Online_Mode::Battle)
    b.Text("Text_Healing", healing);
  else
    b.Image("Icon_Healing", healing, "UI/Health");
  Scene_Object& target = b.Panel("Target_Panel", hud, false);
  b.Plain_Text("Text_Target_Name", target);
  b.Text("Text_Target_Level", target);
  b.Image("Bar_Target_Health", target);
  b.Text("Text_Target_Health", target);
}

void Build_Team_Scores(Screen_Builder& b, Scene_Object& hud) {
  Scene_Object& scores = b.Panel("Team_Scores", hud);
  // The team number goes in the middle of the names: team 1 gets "Text_Team_1_Name", "Bar_Team_1"
  // and "Text_Team_1_Score".
  for (int team = 0; team < 2; ++team) {
    const std::string t = std::to_string(team);
    b.Text("Text_Team_" + t + "_Name", scores);
    b.Image("Bar_Team_" + t, scores);
    b.Text("Text_Team_" + t + "_Score", scores);
  }
}

void Build_Player_List(Screen_Builder& b) {
  Scene_Object& list = b.Window("Player_List_Window");
  b.Text("Text_Title", list);
  b.Button("Button_Back", list, "Button_Back");
  Scene_Object& rows = b.Panel("Rows", list);
  // The row count is the constant that also sizes the interface's name and mute label arrays, so
  // row k and slot k always match. Rows start hidden.
  for (int k = 0; k < Online_Interface::Player_List_Rows; ++k) {
    Scene_Object& row = b.Panel("Row_" + std::to_string(k), rows, false);
    b.Plain_Text("Text_Name", row);
    // The row number travels as the button's argument and reaches the handler as the slot, so one
    // handler serves the whole list.
    b.Button("Button_Mute", row, "Button_Player_Mute_Unmute", Interface_Text(b.E, 145), k);
    b.Button("Button_Report", row, "Button_Player_Report", Text(b.E, Table::Texts_Chat, 10), k);
  }
  // Made after the player list, so the question stands over the list it was opened from.
  Scene_Object& report = b.Window("Report_Window");
  b.Plain_Text("Text_Question", report);
  b.Button("Button_Player_Report_Yes", report, "Button_Player_Report_Yes", Text(b.E, Table::Texts_Chat, 10));
  b.Button("Button_Report_No", report, "Button_Back");
}

void Build_Mode_Windows(Screen_Builder& b, Online_Mode mode) {
  // Makes a hidden window with a title, coins and gems, and returns it so that the caller can add
  // what its mode needs. The title's name is a parameter because the battleground uses a different
  // one.
  auto reward_window = [&](const std::string& name, const std::string& title_name) -> Scene_Object& {
    Scene_Object& w = b.Window(name);
    b.Text(title_name, w);
    b.Text("Text_Coins", w);
    b.Text("Text_Gems", w);
    return w;
  };
  switch (mode) {
    case Online_Mode::Peaceful: {
      Scene_Object& info = b.Window("Market_Info_Window");
      b.Text("Text_Info", info);
      b.Button("Button_OK", info, "Button_Back");
      // The window and its three texts are built while the arguments are evaluated, so the OK
      // button becomes the last child. It goes through the same back operation as the other
      // closing buttons, which keeps the closing of a reward in one place.
      b.Button("Button_OK", reward_window("Market_Reward_Window", "Text_Title"), "Button_Back");
      break;
    }
    case Online_Mode::Battle: b.Button("Button_OK", reward_window("Prize_Window", "Text_Title"), "Button_Back"); break;
    case Online_Mode::Battleground: {
      Scene_Object& result = reward_window("Result_Window", "Text_Result");
      // Experience is shown in this mode's result alone, so its two texts are added here and not
      // in the shared helper.
      b.Text("Text_Experience", result);
      b.Text("Text_Experience_Caption", result);
      b.Button("Button_OK", result, "Button_Back");
      break;
    }
  }
}

}  // namespace

// Call it once for a root, before the interface looks up its widgets at the start of the scene. A
// second call would add another canvas and a second set of objects with the same names, making the
// lookup by name ambiguous.
void Build_Online_Interface_Screen(Engine& engine, Scene_Object& root, Online_Mode mode) {
  root.Add_Component<UI_Canvas>(Online_Screen::Canvas_Order);
  Screen_Builder b{engine, root};
  // Created first, so the windows that follow as its siblings stand over it.
  Scene_Object& hud = b.Panel("Main_HUD", root);
  Build_Card_And_Wallet(b, hud);
  // Battle and the battleground both get the fight parts, the battleground adds team scores, and
  // the peaceful server gets neither.
  if (mode != Online_Mode::Peaceful) Build_Fight_Parts(b, hud, mode);
  if (mode == Online_Mode::Battleground) Build_Team_Scores(b, hud);
  Build_Emotions_And_Actions(b, hud);
  Build_Chat(b, hud);
  // Shown by the local cat's watch while another player's cat is near.
  Scene_Object& add_friend = b.Button("Button_Add_Friend", hud, "Button_Add_Player_To_Friend_List", " ");
  // This pointer is used without a check, which holds because the space caption above made the
  // button's text child. Markup is turned off since the words can include another player's name.
  add_friend.Get_Component_In_Children<UI_Text>(true)->Rich_Text = false;
  add_friend.Set_Active(false);

  Build_Mode_Windows(b, mode);
  Build_Player_List(b);
  Scene_Object& rules = b.Window("Rules_Window");
  // The rules text hangs under a scrolling object of its own, so a long text scrolls while the
  // accept and decline buttons stay in reach.
  Scene_Object& rules_text = engine.Create_Object("Rules_Scroll", &rules);
  rules_text.Add_Component<UI_Scroll_View>();
  b.Text("Text_Rules", rules_text);
  b.Button("Button_Online_Rules_Accept", rules, "Button_Online_Rules_Accept", Text(engine, Table::Texts_Main_Menu, 39));
  b.Button("Button_Online_Rules_Decline", rules, "Button_Online_Rules_Decline", Text(engine, Table::Texts_Main_Menu, 18));
  Scene_Object& request = b.Window("Friend_Request_Window");
  b.Plain_Text("Text_Question", request);
  b.Button("Button_Friend_Request_Accept", request, "Button_Friend_Request_Accept");
  b.Button("Button_Friend_Request_Decline", request, "Button_Friend_Request_Decline");
  Scene_Object& back = b.Window("Return_Window");
  b.Text("Text_Title", back);
  b.Text("Text_Question", back);
  b.Button("Button_Return_To_Camp", back, "Button_Return_To_Camp");
  // Staying is the same operation as going back, so no handler of its own is needed.
  b.Button("Button_Stay", back, "Button_Back");
  // Last, so they stand over every window.
  b.Text("Text_Cover", b.Window("Cover"));
  Scene_Object& message = b.Window("Message_Window");
  b.Plain_Text("Text_Message", message);
  b.Button("Button_OK", message, "Button_Back", "OK");
  // Created after the message window, so loading covers an open message too.
  b.Text("Text_Loading", b.Window("Loading_Window"));
}

}  // namespace wh
