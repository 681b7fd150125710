// The cats of the player's household as the adventure maps make and hand
// over them, offered to the camp (which lies below the player's and the
// animals' folders) as its family cat kit. One cat maker serves both.
#pragma once

#include <string>

#include "camp/family/Family_Cat_Kit.h"

namespace wh {

class SP_Family_Cat_Kit final : public Family_Cat_Kit {
 public:
  static constexpr int Player_Layer = 10, Companion_Layer = 0;
  static constexpr float Cat_Radius = 0.25f, Cat_Height = 0.6f;  // [Units: world units]

  void Prepare_Camera(Engine& engine) override;
  Scene_Object* Create_Cat(Engine& engine, Cat_Kind kind, const std::string& cat_template, Vec3 position,
                           Quat rotation) override;
  void Add_Wardrobe(Scene_Object& cat) override;
  void Set_Free_Wandering(Scene_Object& cat) override;
  void Init_Member(Scene_Object& cat, int member) override;
  void Apply_Textures(Manager_DB& hub, Scene_Object& cat, int member, bool skin_only) override;
  void Put_On(Manager_DB& hub, Scene_Object& cat, int worn_model, int member) override;
  void Take_Control(Scene_Object& cat) override;
  void Release_Control(Scene_Object& cat) override;
  void Follow_With_Camera(Engine& engine, Scene_Object& cat) override;
  void Track_On_Minimap(Manager_DB& hub, Scene_Object& cat) override;
  bool Add_Next_Passive_Skill(Scene_Object& holder) override;
  void Set_Player_Input(Scene_Object& cat, bool on) override;
  void Show_Floating_Text(Engine& engine, int style, Vec3 position, const std::string& text) override;
};

// A cat with every part a cat template carries: the character collider, the
// animator, the controller and the stats set-up, the navigation agent, the
// follower (the partner's for the own cat and the partner, the grown
// kitten's for a kitten) and the minimap marker; a companion has the agent
// and follower on and the rest off, tagged `companion_tag`.
Scene_Object* Make_Family_Cat(Engine& engine, Family_Cat_Kit::Cat_Kind kind, const std::string& model,
                              const std::string& name, const std::string& companion_tag, Vec3 position, Quat rotation);

}  // namespace wh
