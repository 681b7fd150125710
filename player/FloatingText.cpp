/*
 * Shows short texts from one pool per style and records them for the whole engine. Awake claims
 * the shared instance, Start finds a projection and fills the pools, and Show passes a request to
 * InitializeScriptableText, which picks a free text, places it and lets its component animate it.
 * An inactive object is a free one: the component switches its object off when the animation ends,
 * and no other list of free texts exists.
 */
#include "player/FloatingText.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/effects/Camera.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_World_Anchor.h"
#include "engine/ui/Widgets.h"
#include "player/FloatingTextComponent.h"

namespace wh {
namespace {

// Per engine: the scene's shared instance and the texts shown since the
// driver last looked. Kept as an engine service so that it outlives scenes.
struct Floating_Text_Shared {
  Component_Ref<FloatingText> Instance;
  bool Keep_Shown = true;
  std::deque<Shown_Floating_Text> Shown;
};

// The first call creates the service, so the static functions work before any FloatingText exists.
Floating_Text_Shared& Shared(Engine& engine) {
  if (auto* s = engine.Service<Floating_Text_Shared>()) return *s;
  auto s = std::make_shared<Floating_Text_Shared>();
  engine.Provide<Floating_Text_Shared>(s);
  return *s;
}

}  // namespace

Vec3 Floating_Text_Camera::Project(Vec3 world) const {
  if (!World_To_Screen) return {world.x, world.y, 1};
  return World_To_Screen(world);
}

Scene_Object& Build_Floating_Text_Object(Engine& engine, Scene_Object& holder) {
  Scene_Object& root = engine.Create_Object("Floating_Text", &holder);
  Scene_Object& text = engine.Create_Object("Text", &root);
  text.Add_Component<UI_Text>();
  Scene_Object& icon = engine.Create_Object("Icon", &root);
  icon.Add_Component<UI_Image>().Set_Enabled(false);
  root.Add_Component<UI_World_Anchor>();
  // Added after the children and the anchor, because this component looks them up on its object
  // and below it.
  root.Add_Component<FloatingTextComponent>();
  return root;
}

// The instance is taken as soon as the text object exists, so that a caller
// starting in the same frame as the scene already finds it.
void FloatingText::Awake() {
  Floating_Text_Shared& shared = Shared(Get_Engine());
  if (!shared.Instance) shared.Instance = this;
}

// Without a projection of its own the scene's main camera places the texts.
void FloatingText::Start() {
  if (!targetCamera.World_To_Screen) {
    if (Camera* main = Camera::Main(Get_Engine())) {
      Main_Camera_ = main;
      targetCamera.Screen_Size = {static_cast<float>(main->Pixel_Width), static_cast<float>(main->Pixel_Height)};
      // Each text copies this projection when it is initialised, and it captures this component,
      // which must therefore outlive the texts using it. The camera is looked up again on each
      // call; once it is gone, points fall back to depth 1.
      targetCamera.World_To_Screen = [this](Vec3 world) {
        Camera* camera = Main_Camera_.Get();
        return camera ? camera->World_To_Screen_Point(world) : Vec3{world.x, world.y, 1};
      };
    }
  }
  Make_Pools();
}

void FloatingText::On_Destroy() {
  Floating_Text_Shared& shared = Shared(Get_Engine());
  // Just the holder gives up the claim, so destroying a second FloatingText leaves the first one
  // reachable.
  if (shared.Instance.Get() == this) shared.Instance.Reset();
}

// The styles' icons are plain stand-in textures until the game has its art;
// an icon the resources already know is left as it is.
void FloatingText::Register_Icons(Engine& engine) const {
  constexpr int Icon_Texture_Size = 64;  // [Units: px]
  Resources& resources = engine.Get_Resources();
  for (const Floating_Text_Style& s : textTypeList)
    if (s.Use_Icon && !s.Icon_Sprite.empty() && !resources.Has(s.Icon_Sprite))
      resources.Register(s.Icon_Sprite, Texture_Asset{s.Icon_Sprite, Icon_Texture_Size, Icon_Texture_Size});
}

void FloatingText::Make_Pools() {
  // Reached from Start or from the first text asked for, whichever comes earlier. Later calls stop
  // here, so textTypeList must not grow afterwards: a new style would pass the range check but
  // have no pool.
  if (Pools_Made_) return;
  Pools_Made_ = true;
  Engine& engine = Get_Engine();
  Register_Icons(engine);
  Pools_.resize(textTypeList.size());
  for (std::size_t i = 0; i < textTypeList.size(); ++i) {
    Pool& pool = Pools_[i];
    pool.Holder = &engine.Create_Object(textTypeList[i].Name + "_Parent", &Object());
    // Grow_Pool does not switch a new text off; the advance stock is switched off here so that it
    // counts as free.
    for (int n = 0; n < poolSize; ++n) Grow_Pool(pool).Set_Active(false);
  }
}

Scene_Object& FloatingText::Grow_Pool(Pool& pool) {
  Scene_Object* holder = pool.Holder.Get();
  Scene_Object& made = objectToPool(Get_Engine(), holder ? *holder : Object());
  // Both lists grow together, so one index names the same text in each. The component entry is
  // added even if the template made none.
  pool.Objects.emplace_back(&made);
  pool.Components.emplace_back(made.Get_Component<FloatingTextComponent>());
  return made;
}

FloatingTextComponent* FloatingText::InitializeScriptableText(int style, Vec3 position, std::string_view shown) {
  if (style < 0 || style >= static_cast<int>(textTypeList.size())) {
    Log::Warning("Floating text: style " + std::to_string(style) + " is not one of the " +
                 std::to_string(textTypeList.size()) + " styles; \"" + std::string(shown) + "\" not shown");
    return nullptr;
  }
  Make_Pools();
  Pool& pool = Pool_Of(style);
  FloatingTextComponent* free_text = nullptr;
  // Takes the first inactive text. Entries whose object is gone or whose component is missing are
  // passed over.
  for (std::size_t i = 0; i < pool.Objects.size() && !free_text; ++i) {
    Scene_Object* o = pool.Objects[i].Get();
    if (o && !o->Active_Self()) free_text = pool.Components[i].Get();
  }
  if (!free_text) {
    // Every text of this style is showing: the pool grows by one.
    Scene_Object& made = Grow_Pool(pool);
    // With four texts all showing, a fifth is made and stays in the pool for later use.
    free_text = made.Get_Component<FloatingTextComponent>();
  }
  if (!free_text) {
    Log::Error("Floating text: the text template has no FloatingTextComponent");
    return nullptr;
  }
  const Floating_Text_Style& s = textTypeList[static_cast<std::size_t>(style)];
  Random& rng = Get_Engine().Rng();
  // Spread is drawn anew for each text: at y 2 with offset 1 and a range of -0.5 to 0.5, it starts
  // between 2.5 and 3.5. Depth z is unchanged. A screen-fixed style ignores this place and uses
  // its own screen position.
  Vec3 at = position + Vec3{s.Offset.x + rng.Range_Float(s.Random_Min.x, s.Random_Max.x),
                            s.Offset.y + rng.Range_Float(s.Random_Min.y, s.Random_Max.y), 0};
  free_text->Initialize(s, at, shown, targetCamera);

  Floating_Text_Shared& shared = Shared(Get_Engine());
  if (shared.Keep_Shown) {
    // Room is made before adding: at 256 entries the oldest goes, and the new one brings the list
    // back to 256. Requests that failed above are not recorded.
    if (shared.Shown.size() >= Shown_Limit) shared.Shown.pop_front();
    shared.Shown.push_back({style, s.Name, std::string(shown), position});
  }
  return free_text;
}

FloatingText* FloatingText::Instance(Engine& engine) { return Shared(engine).Instance.Get(); }

bool FloatingText::Show(Engine& engine, int style, Vec3 position, std::string_view text) {
  FloatingText* instance = Instance(engine);
  if (!instance) {
    Log::Warning("Floating text: this scene has none; \"" + std::string(text) + "\" not shown");
    return false;
  }
  return instance->InitializeScriptableText(style, position, text) != nullptr;
}

void FloatingText::Keep_Shown(Engine& engine, bool keep) {
  Floating_Text_Shared& shared = Shared(engine);
  shared.Keep_Shown = keep;
  // Clears at once, so a later Take_Shown does not return texts from before the switch.
  if (!keep) shared.Shown.clear();
}

std::vector<Shown_Floating_Text> FloatingText::Take_Shown(Engine& engine) {
  Floating_Text_Shared& shared = Shared(engine);
  std::vector<Shown_Floating_Text> out(shared.Shown.begin(), shared.Shown.end());
  shared.Shown.clear();
  return out;
}

// If the scene already has an instance, the new component does not replace it, and Show keeps
// using the earlier one.
FloatingText& Add_Floating_Text(Engine& engine) {
  return engine.Create_Object("Floating_Text").Add_Component<FloatingText>();
}

}  // namespace wh
