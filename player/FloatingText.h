// The rising texts of a scene (damage numbers, "Dodged!", "+25" coins): one
// FloatingText per scene keeps a pool of ready texts for each of the sixteen
// styles and hands out a free one for every InitializeScriptableText. Texts
// go back to their pool when their animation ends; a pool that runs dry grows
// by one. Callers reach the scene's one instance through Instance().
//
// Every text shown is also noted per engine (the newest few hundred), so the
// headless driver can list the texts since its last look (`print floating`).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"
#include "player/Floating_Text_Style.h"

namespace wh {

class Camera;
class FloatingTextComponent;

// Turns a world position into a screen point (x, y in pixels, z the depth in
// front of the camera; negative behind it). Without a projection a text sits
// at depth 1 and never hides, as in a headless run with no camera.
struct Floating_Text_Camera {
  std::function<Vec3(Vec3 world)> World_To_Screen;
  Vec2 Screen_Size{1280, 720};  // [Units: px]
  Vec3 Project(Vec3 world) const;
};

// Builds one pooled text object (text, icon and the animating component)
// under `holder`.
using Floating_Text_Template = std::function<Scene_Object&(Engine&, Scene_Object& holder)>;
Scene_Object& Build_Floating_Text_Object(Engine& engine, Scene_Object& holder);

// A text that was shown, as the driver prints it.
struct Shown_Floating_Text {
  int Style = 0;
  std::string Style_Name;
  std::string Text;
  Vec3 Position;  // where it was asked for, before offset and spread
};

class FloatingText : public Component {
 public:
  struct Pool {
    Object_Ref Holder;  // "<style name>_Parent"
    std::vector<Object_Ref> Objects;
    std::vector<Component_Ref<FloatingTextComponent>> Components;
  };

  Floating_Text_Camera targetCamera;
  int poolSize = 4;  // texts made in advance per style [Limit: >= 0]
  Floating_Text_Template objectToPool = Build_Floating_Text_Object;
  std::vector<Floating_Text_Style> textTypeList = Default_Floating_Text_Styles();

  void Awake() override;
  void Start() override;
  void On_Destroy() override;

  // Shows `text` in style `style` at `position` plus the style's offset and
  // spread. Null (and a log line) for a style outside the list.
  FloatingTextComponent* InitializeScriptableText(int style, Vec3 position, std::string_view text);

  const std::vector<Pool>& Pools() const { return Pools_; }

  // The scene's shared instance: the first one that started while none was
  // alive. Null when there is none.
  static FloatingText* Instance(Engine& engine);
  // InitializeScriptableText on the shared instance; false (and a log line)
  // when the scene has none or the style is outside the list.
  static bool Show(Engine& engine, int style, Vec3 position, std::string_view text);

  // Whether shown texts are noted for Take_Shown (on unless switched off, as a
  // windowed game with no script may do).
  static void Keep_Shown(Engine& engine, bool keep);
  // The texts shown since the last call, oldest first; clears the list.
  static std::vector<Shown_Floating_Text> Take_Shown(Engine& engine);
  // Texts kept for Take_Shown at most; older ones are dropped. [Units: texts]
  static constexpr std::size_t Shown_Limit = 256;

 private:
  void Make_Pools();
  void Register_Icons(Engine& engine) const;
  Scene_Object& Grow_Pool(Pool& pool);
  Pool& Pool_Of(int style) { return Pools_[static_cast<std::size_t>(style)]; }
  std::vector<Pool> Pools_;
  Component_Ref<Camera> Main_Camera_;
  bool Pools_Made_ = false;
};

// Adds a FloatingText to a new object of the current scene.
FloatingText& Add_Floating_Text(Engine& engine);

}  // namespace wh
