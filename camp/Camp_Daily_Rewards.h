// The camp's house, daily reward, chest, tour and quest giver, with their
// windows, put into the camp scene beside its interface.
#pragma once

namespace wh {

class Camp_Offline_GUI;
class Engine;
class Scene_Object;

void Add_Camp_Daily_Parts(Engine& e, Scene_Object& gui_object, Camp_Offline_GUI& gui);
Scene_Object& Build_Daily_Reward_Window(Engine& e, Scene_Object& gui);

}  // namespace wh
