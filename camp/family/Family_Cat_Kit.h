// What the camp's family asks of a cat that only the player's and the
// animals' folders know how to do: make one from its template with every part
// a cat carries, dress it from a member's stored look, hand it the player's
// control or leave it to wander round its home. The camp sits below those
// folders, so it asks through this one small interface; the game provides
// the kit as an engine service.
#pragma once

#include <string>

#include "engine/Math.h"

namespace wh {

class Engine;
class Manager_DB;
class Scene_Object;

class Family_Cat_Kit {
 public:
  enum class Cat_Kind { Own, Partner, Kitten };
  // The worn models dressed one a frame after the textures: headwear,
  // glasses, collar, trail, backpack.
  static constexpr int Worn_Model_Count = 5;

  virtual ~Family_Cat_Kit() = default;

  // The camera rig that follows the steered cat, in place of a still
  // camera the scene may have; nothing when the scene has the rig already.
  virtual void Prepare_Camera(Engine& engine) = 0;
  // A cat of a template at a place: the own cat ready to be steered, the
  // partner and a kitten ready to follow. Null when it cannot be made.
  virtual Scene_Object* Create_Cat(Engine& engine, Cat_Kind kind, const std::string& cat_template, Vec3 position,
                                   Quat rotation) = 0;
  // The wardrobe that holds the cat's worn items.
  virtual void Add_Wardrobe(Scene_Object& cat) = 0;
  // The cat's follower wanders round where it stands and follows nobody.
  virtual void Set_Free_Wandering(Scene_Object& cat) = 0;
  // The steered cat's stats set-up for a member (0 own cat, 1 partner, 2 to 4 kittens).
  virtual void Init_Member(Scene_Object& cat, int member) = 0;
  // The four textures of a member's stored look; only the skin when asked.
  virtual void Apply_Textures(Manager_DB& hub, Scene_Object& cat, int member, bool skin_only) = 0;
  // One worn model of a member's stored look (0 to Worn_Model_Count - 1);
  // index 0 wears nothing.
  virtual void Put_On(Manager_DB& hub, Scene_Object& cat, int worn_model, int member) = 0;
  // The cat the player steers: its tag and layer, controller on, agent and
  // follower off, its character collider on, its minimap marker hidden.
  virtual void Take_Control(Scene_Object& cat) = 0;
  // Back to its follower, free-wandering: untagged on layer 0, controller
  // and character collider off, agent and follower on, marker shown.
  virtual void Release_Control(Scene_Object& cat) = 0;
  virtual void Follow_With_Camera(Engine& engine, Scene_Object& cat) = 0;
  virtual void Track_On_Minimap(Manager_DB& hub, Scene_Object& cat) = 0;
  // Adds the next of the passive skills the holder lacks; false once it has all.
  virtual bool Add_Next_Passive_Skill(Scene_Object& holder) = 0;
  // Whether the steered cat reads the player's input (the camp's tour walks
  // it while off); nothing else of it changes.
  virtual void Set_Player_Input(Scene_Object& cat, bool on) = 0;
  // A rising text ("+400" in the coins' style) at a place of the scene.
  virtual void Show_Floating_Text(Engine& engine, int style, Vec3 position, const std::string& text) = 0;
};

// The kit of the running game; null when the game provides none (the camp
// then places no cat, and says so once).
Family_Cat_Kit* Find_Family_Cat_Kit(Engine& engine);

}  // namespace wh
