// The quest giver of the camp and its window: walking into the giver opens
// the story quest on one side (story, rewards, a free change and the claim)
// and the day's quest on the other (goal and progress, rewards, a change paid
// for by a video and the claim). The sign over the giver says whether a quest
// waits to be taken (!) or handed in (?).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Camp_Offline_GUI;
class Engine;
class Scene_Object;

// On the quest giver: the sign over it.
class Camp_Offline_Quests : public Component {
 public:
  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  Object_Ref Quest_Sign;
  // The sign as the quests stand when the camp opens.
  void Start() override;
  // Shown or hidden, with the sign's picture ("UI/Question_Mark") when given.
  void Show_Sign(bool shown, const char* sprite = nullptr);
  const std::string& Sign_Sprite() const { return Sprite_; }

 private:
  std::string Sprite_;
};

// The giver's volume: the player's cat walking in opens the quest window.
class Trigger_Camp_Offline_Quests : public Component {
 public:
  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  Object_Ref Quest_Giver_Animator;  // the giver's animated body; may be empty
  void Start() override;
  void On_Trigger_Enter(Scene_Object& other) override;
};

// The quest giver at the map's station "Quest_Giver" (none when the map has
// no such station) and the quest window, an interface of its own.
void Add_Camp_Quest_Giver(Engine& e, Camp_Offline_GUI& gui);
Scene_Object& Build_Quest_Window(Engine& e, Scene_Object& gui_object, Camp_Offline_GUI& gui);

}  // namespace wh
