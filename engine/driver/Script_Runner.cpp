/*
 * Carries out a parsed script against a running engine, one command after another. Execute sends
 * each command to an added handler or to a built-in branch; the larger ones go on to the Do_
 * methods, which look objects up by name, act on them and step frames where the game needs time to
 * react. A failed command prints a FAIL line and raises Failures_, and the script goes on, so one
 * run can report several failures. Object pointers hold only until the next frame is stepped,
 * because the game may destroy objects or change the scene, so code that steps looks them up again
 * or holds references.
 */
#include "engine/driver/Script_Runner.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

float To_Float(const std::string& s) { return std::strtof(s.c_str(), nullptr); }

std::string Format_Float(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string Format_Position(Vec3 p) {
  return Format_Float(p.x) + " " + Format_Float(p.y) + " " + Format_Float(p.z);
}

// Store values print as they are stored; floats in their shortest exact form.
std::string Value_Text(const Key_Value_Store::Value& v) {
  if (auto i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto f = std::get_if<float>(&v)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
    return buf;
  }
  return std::get<std::string>(v);
}

}  // namespace

// typeid on the reference gives the object's actual class, not Component. The readable name is cut
// after its last `::`, so `wh::UI_Text` becomes `UI_Text`, the form a script uses. If the name
// cannot be demangled, the raw one is used.
std::string Component_Type_Name(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                  std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

Script_Runner::Script_Runner(Engine& engine, std::ostream& out) : Engine_(engine), Out_(out) {
  // Lines logged before the runner existed are left out of the first `print log`.
  Log_Mark_ = Log::Last_Sequence();
}

// Registering a name again replaces both its spec and its handler. The two are stored under the
// same name and must stay in step.
void Script_Runner::Register_Command(const std::string& name, Script_Command_Spec spec, Command_Handler handler) {
  Specs_[name] = std::move(spec);
  Handlers_[name] = std::move(handler);
}

void Script_Runner::Register_Print(const std::string& kind, Command_Handler handler) {
  Prints_[kind] = std::move(handler);
}

void Script_Runner::Print(const std::string& line) {
  Out_ << line << '\n';
  // Flushed line by line, so that what was printed is already out if a later command ends the
  // program.
  Out_.flush();
}

void Script_Runner::Fail(int line, const std::string& what) {
  ++Failures_;
  // What failed may quote a widget's text or a stored value: a few lines at most.
  Print("FAIL line " + std::to_string(line) + ": " + Quote_Bounded(what, 3 * Max_Quoted_Bytes));
}

// The command must have at least one argument; it is compared with `found` exactly, case and
// blanks included.
void Script_Runner::Expect_Line(const Script_Command& c, const std::string& found) {
  if (found != c.Args[0]) Fail(c.Line, "expected \"" + c.Args[0] + "\", found \"" + found + "\"");
}

// Failures_ is not reset here, so a second Run on the same runner returns the sum of both.
int Script_Runner::Run(const Script& script) {
  for (const Script_Command& c : script.Commands()) Execute(c);
  return Failures_;
}

// Looked up on each call and never kept, since a scene change can replace the player. Without a
// configured tag there is no player, and the commands that need one fail.
Scene_Object* Script_Runner::Player() {
  return Hooks_.Player_Tag.empty() ? nullptr : Engine_.Find_With_Tag(Hooks_.Player_Tag);
}

// Falls back on a scan of all live objects by name or full path when the engine's own lookup finds
// nothing. With several matches the first one wins.
Scene_Object* Script_Runner::Find_Any(const std::string& name) {
  if (Scene_Object* o = Engine_.Find(name)) return o;
  for (Scene_Object* o : Engine_.Live_Objects())
    if (o->Name() == name || o->Path() == name) return o;
  return nullptr;
}

// The key may be a name, a tag or a component's class name. An object that fits in several ways is
// still listed once, so callers can rely on the number of results.
std::vector<Scene_Object*> Script_Runner::Matching(const std::string& key) {
  std::vector<Scene_Object*> out;
  for (Scene_Object* o : Engine_.Live_Objects()) {
    if (!o->Active_In_Hierarchy() || o->Destroy_Pending()) continue;
    bool match = o->Name() == key || o->Tag() == key;
    for (auto& c : o->Components())
      if (!match && Component_Type_Name(*c) == key) match = true;
    if (match) out.push_back(o);
  }
  return out;
}

// `found` tells an empty text from a missing widget. The object's own text comes first, then an
// input field, then a text below it; the field must come before the children, or a label under it
// could answer instead of what was typed.
std::string Script_Runner::Widget_Text(const std::string& name, bool* found) {
  *found = false;
  Scene_Object* o = Find_Any(name);
  if (!o) return {};
  if (auto* t = o->Get_Component<UI_Text>()) {
    *found = true;
    return t->Text;
  }
  if (auto* f = o->Get_Component<UI_Input_Field>()) {
    *found = true;
    return f->Text;
  }
  if (auto* t = o->Get_Component_In_Children<UI_Text>(true)) {  // a button's label
    *found = true;
    return t->Text;
  }
  return {};
}

// `found` tells a stored empty string from a missing key or an absent store.
std::string Script_Runner::Store_Text(const std::string& key, bool* found) {
  *found = false;
  auto* store = Engine_.Service<Key_Value_Store>();
  if (!store) return {};
  const Key_Value_Store::Value* v = store->Find(key);
  if (!v) return {};
  *found = true;
  return Value_Text(*v);
}

void Script_Runner::Execute(const Script_Command& c) {
  const auto& a = c.Args;
  Input& input = Engine_.Get_Input();
  // Handlers come before the built-in branches, so an added command can take over a built-in name.
  if (auto it = Handlers_.find(c.Name); it != Handlers_.end()) {
    it->second(c);
  } else if (c.Name == "step") {
    Engine_.Step_Frames(std::atoi(a[0].c_str()));
  } else if (c.Name == "wait") {
    Engine_.Step_Seconds(std::strtod(a[0].c_str(), nullptr));
  } else if (c.Name == "stick") {
    input.Set_Left_Stick({To_Float(a[0]), To_Float(a[1])});
  } else if (c.Name == "look") {
    input.Set_Right_Stick({To_Float(a[0]), To_Float(a[1])});
  } else if (c.Name == "press") {
    input.Press(a[0]);
  } else if (c.Name == "release") {
    input.Release(a[0]);
  } else if (c.Name == "tap") {
    input.Tap(a[0]);
    // Runs one frame so that the game can react to the tap before the next command. At a target
    // rate of 30 the step is 1/30 s.
    Engine_.Step_Frame(1.0f / static_cast<float>(Engine_.Time().Target_Frame_Rate));
  } else if (c.Name == "click") {
    Do_Click(c);
  } else if (c.Name == "type") {
    Scene_Object* o = Engine_.Find(a[0]);
    auto* field = o ? o->Get_Component<UI_Input_Field>() : nullptr;
    // Fails both when there is no field and when the field itself refuses the text; slide and
    // toggle work the same way.
    if (!field || !field->Type_Text(a[1])) Fail(c.Line, "type " + a[0] + ": no usable input field");
  } else if (c.Name == "slide") {
    Scene_Object* o = Engine_.Find(a[0]);
    auto* slider = o ? o->Get_Component<UI_Slider>() : nullptr;
    if (!slider || !slider->Set_By_Player(To_Float(a[1]))) Fail(c.Line, "slide " + a[0] + ": no usable slider");
  } else if (c.Name == "toggle") {
    Scene_Object* o = Engine_.Find(a[0]);
    auto* toggle = o ? o->Get_Component<UI_Toggle>() : nullptr;
    if (!toggle || !toggle->Set_By_Player(a[1] == "on")) Fail(c.Line, "toggle " + a[0] + ": no usable toggle");
  } else if (c.Name == "teleport") {
    Scene_Object* p = Player();
    if (!p) Fail(c.Line, "teleport: no player");
    else p->Set_Position({To_Float(a[0]), To_Float(a[1]), To_Float(a[2])});
  } else if (c.Name == "enter") {
    Do_Enter(c);
  } else if (c.Name == "approach") {
    Do_Approach(c);
  } else if (c.Name == "date") {
    if (Hooks_.Set_Server_Date) Hooks_.Set_Server_Date(a[0]);
    else Fail(c.Line, "date: this build serves no date endpoint");
  } else if (c.Name == "load") {
    // The game's own scene entry is used when it is set, otherwise the engine's.
    bool asked = Hooks_.Load_Scene ? Hooks_.Load_Scene(a[0]) : Engine_.Load_Scene(a[0]);
    if (!asked) {
      Fail(c.Line, "load " + a[0] + ": the scene was refused");
      return;
    }
    // Waits for both conditions: loading must be over and the wanted scene active. The frame limit
    // keeps a load that never finishes from hanging the script; the test after the loop reports
    // it.
    for (int i = 0; i < Max_Wait_Frames && (Engine_.Is_Loading() || Engine_.Active_Scene() != a[0]); ++i)
      Engine_.Step_Frames(1);
    if (Engine_.Active_Scene() != a[0]) Fail(c.Line, "load " + a[0] + ": still in " + Engine_.Active_Scene());
  } else if (c.Name == "print") {
    Do_Print(c);
  } else if (c.Name == "expect") {
    Do_Expect(c);
  }
}

// A button matches by handler, object name or path, and exactly one must remain. With three `Buy`
// buttons whose arguments are 1, 2 and 3, `click Buy` fails and lists their paths, while `click
// Buy 2` presses the second.
void Script_Runner::Do_Click(const Script_Command& c) {
  const std::string& name = c.Args[0];
  std::vector<UI_Button*> matches;
  for (UI_Button* b : Engine_.Find_Components<UI_Button>()) {
    if (!b->Usable()) continue;
    bool by_handler = b->Handler == name;
    bool by_name = b->Object().Name() == name || b->Object().Path() == name;
    if (!by_handler && !by_name) continue;
    if (c.Args.size() == 2) {
      const Message_Arg& arg = b->Argument;
      std::string text;
      // Arguments are compared as text, and a float is written with two decimals, so 0.5 is
      // matched by `0.50`.
      if (auto i = std::get_if<int>(&arg)) text = std::to_string(*i);
      else if (auto s = std::get_if<std::string>(&arg)) text = *s;
      else if (auto f = std::get_if<float>(&arg)) text = Format_Float(*f);
      else if (auto bo = std::get_if<bool>(&arg)) text = *bo ? "true" : "false";
      if (text != c.Args[1]) continue;
    }
    matches.push_back(b);
  }
  std::string what = "click " + name + (c.Args.size() == 2 ? " " + c.Args[1] : "");
  if (matches.empty()) {
    Fail(c.Line, what + ": no visible, interactable button");
  } else if (matches.size() > 1) {
    std::string paths;
    for (UI_Button* b : matches) paths += " " + b->Object().Path();
    Fail(c.Line, what + ": " + std::to_string(matches.size()) + " buttons match:" + paths);
  } else {
    matches[0]->Click();
  }
}

void Script_Runner::Do_Enter(const Script_Command& c) {
  const std::string& name = c.Args[0];
  Scene_Object* player = Player();
  auto targets = Matching(name);
  std::vector<Scene_Object*> named;
  for (Scene_Object* o : targets)
    if (o->Name() == name) named.push_back(o);
  // An exact name outranks a tag or class name: if one object is called `Door` and two others are
  // tagged `Door`, only the first is the target.
  if (!named.empty()) targets = named;
  if (!player || targets.size() != 1) {
    Fail(c.Line, "enter " + name + ": " + (!player ? "no player" : std::to_string(targets.size()) + " matches"));
    return;
  }
  Scene_Object* trigger = targets[0];
  // Held as a reference because the frames below may destroy the trigger; testing it afterwards
  // tells whether it still exists.
  Object_Ref trigger_ref(trigger);
  // A component that notes the enter call on the trigger's object.
  struct Enter_Watch : Component {
    bool Entered = false;
    void On_Trigger_Enter(Scene_Object&) override { Entered = true; }
  };
  // The watch sits on the trigger's own object, so it hears the same enter call as the game's
  // components there.
  auto& watch = trigger->Add_Component<Enter_Watch>();
  Component_Ref<Enter_Watch> watch_ref(&watch);
  player->Set_Position(trigger->Position());
  int frames = 0;
  // Gives up after a tenth of Max_Wait_Frames. It also stops when the watch is gone, since nothing
  // could report the entry any more.
  while (frames < Max_Wait_Frames / 10 && watch_ref && !watch_ref->Entered) {
    Engine_.Step_Frames(1);
    ++frames;
    // Puts the player back on the trigger after each frame, as either may have moved. The player
    // is fetched again because the earlier pointer may be stale by now.
    if (Scene_Object* p = Player(); p && trigger_ref) p->Set_Position(trigger_ref->Position());
  }
  // Must be read before the watch is destroyed below. Removing the watch keeps repeated `enter`
  // commands from piling up components on the trigger.
  bool entered = watch_ref && watch_ref->Entered;
  bool gone = !trigger_ref;  // the trigger may destroy itself or load a scene
  if (watch_ref) Engine_.Destroy(watch_ref.Get());
  if (!entered && !gone) Fail(c.Line, "enter " + name + ": the trigger never saw the player");
}

// Moves the player to one unit from the nearest match, on the side it came from, and turns it to
// face the match. With the player at (5, 2, 0) and the match at (1, 0, 0), `away` flattens to (4,
// 0, 0) and the player lands at (2, 0, 0).
void Script_Runner::Do_Approach(const Script_Command& c) {
  const std::string& name = c.Args[0];
  Scene_Object* player = Player();
  if (!player) {
    Fail(c.Line, "approach " + name + ": no player");
    return;
  }
  Scene_Object* best = nullptr;
  float best_d = std::numeric_limits<float>::max();
  for (Scene_Object* o : Matching(name)) {
    // The player can match the key itself and would win at distance 0.
    if (o == player) continue;
    float d = Distance(o->Position(), player->Position());
    if (d < best_d) {
      best_d = d;
      best = o;
    }
  }
  if (!best) {
    // Finding nothing is printed but not counted as a failure, unlike a missing player.
    Print("approach " + name + ": none");
    return;
  }
  Vec3 target = best->Position();
  Vec3 away = player->Position() - target;
  away.y = 0;
  // Straight above or below the target no horizontal direction is left to normalize, so a fixed
  // one is used.
  if (away.Length_Squared() < 1e-6f) away = Vec3{0, 0, -1};
  player->Set_Position(target + away.Normalized());
  Vec3 look = target;
  // Looking at a point on the player's own height turns it without tilting it.
  look.y = player->Position().y;
  player->Look_At(look);
}

void Script_Runner::Do_Print(const Script_Command& c) {
  const auto& a = c.Args;
  const std::string& what = a[0];
  if (what == "scene") {
    Print("scene " + Engine_.Active_Scene());
  } else if (what == "text") {
    bool found = false;
    std::string t = Widget_Text(a[1], &found);
    Print("text " + a[1] + ": " + (found ? t : "(none)"));
  } else if (what == "store") {
    bool found = false;
    std::string t = Store_Text(a[1], &found);
    Print("store " + a[1] + ": " + (found ? t : "(none)"));
  } else if (what == "save") {
    bool found = false;
    std::string t = Store_Text(Hooks_.Save_Key, &found);
    Print("save: " + (found ? t : "(none)"));
  } else if (what == "player") {
    Scene_Object* p = Player();
    if (!p) Print("player: none");
    else if (Hooks_.Describe_Player) Print("player: " + Hooks_.Describe_Player(*p));
    else Print("player: " + p->Name() + " at " + Format_Position(p->Position()));
  } else if (what == "count") {
    Print("count " + a[1] + ": " + std::to_string(Engine_.Find_All_With_Tag(a[1]).size()));
  } else if (what == "objects") {
    // Goes through all live objects, so inactive ones are listed too and marked as such.
    for (Scene_Object* o : Engine_.Live_Objects())
      if (o->Tag() == a[1])
        Print("object " + o->Name() + " " + Format_Position(o->Position()) + " " +
              (o->Active_In_Hierarchy() ? "active" : "inactive"));
  } else if (what == "widgets") {
    for (UI_Widget* w : Engine_.Find_Components<UI_Widget>())
      if (w->Visible()) Print("widget " + w->Object().Path() + ": " + w->Describe());
  } else if (what == "log") {
    for (const Log_Line& l : Log::Lines_Since(Log_Mark_))
      Print(std::string("log ") + Log_Level_Name(l.Level) + ": " + l.Text);
    // Moves the mark on, so the next `print log` shows only newer lines.
    Log_Mark_ = Log::Last_Sequence();
  } else if (auto it = Prints_.find(what); it != Prints_.end()) {
    it->second(c);
  } else {
    Fail(c.Line, "print " + what + ": nothing of that name to print");
  }
}

void Script_Runner::Do_Expect(const Script_Command& c) {
  const auto& a = c.Args;
  const std::string& what = a[0];
  if (what == "scene") {
    if (Engine_.Active_Scene() != a[1])
      Fail(c.Line, "expected scene " + a[1] + ", found " + Engine_.Active_Scene());
  } else if (what == "text") {
    bool found = false;
    std::string t = Widget_Text(a[1], &found);
    if (!found) Fail(c.Line, "expected text of " + a[1] + " \"" + a[2] + "\", found no text widget");
    else if (t != a[2]) Fail(c.Line, "expected text of " + a[1] + " \"" + a[2] + "\", found \"" + t + "\"");
  } else if (what == "store") {
    bool found = false;
    std::string t = Store_Text(a[1], &found);
    // A missing key fails even when the expected value is empty.
    if (!found || t != a[2])
      Fail(c.Line, "expected store " + a[1] + " \"" + a[2] + "\", found " + (found ? "\"" + t + "\"" : "(none)"));
  } else if (what == "count") {
    std::size_t n = Engine_.Find_All_With_Tag(a[1]).size();
    if (std::to_string(n) != a[2])
      Fail(c.Line, "expected count " + a[1] + " " + a[2] + ", found " + std::to_string(n));
  } else if (what == "visible" || what == "hidden") {
    Scene_Object* o = Engine_.Find(a[1]);
    // An object that is not found counts as hidden, so `expect hidden` also passes for a name that
    // does not exist. A found object without a widget counts as visible.
    bool visible = o != nullptr;
    if (o)
      if (auto* w = o->Get_Component<UI_Widget>()) visible = w->Visible();
    if ((what == "visible") != visible)
      Fail(c.Line, "expected " + a[1] + " " + what + ", found it " + (visible ? "visible" : "hidden"));
  } else if (what == "log") {
    bool seen = false;
    // Reads from 0 and not from Log_Mark_, so an earlier `print log` does not hide lines from this
    // check.
    for (const Log_Line& l : Log::Lines_Since(0))
      if (l.Text.find(a[1]) != std::string::npos) seen = true;
    if (!seen) Fail(c.Line, "expected a log line with \"" + a[1] + "\", found none");
  }
}

}  // namespace wh
