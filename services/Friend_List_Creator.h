// The camp's friend-list window: one row per friend slot, in slot order,
// under the object that carries this component. A row shows the friend's
// name and state: "ONLINE" in green with its join and delete buttons usable,
// "OFFLINE" in red with only delete usable, or "FREE SLOT" with no buttons.
// Each row's buttons pass the row's slot number to the camp interface.
#pragma once

#include <string>
#include <vector>

#include "core/Call_Record.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object_Ref.h"
#include "engine/Scene_Object.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {

class Friend_List_Creator : public Component {
 public:
  static constexpr int Status_Online = 1, Status_Offline = 2;
  static constexpr Color Online_Colour{0.1f, 0.75f, 0.2f, 1}, Offline_Colour{0.85f, 0.15f, 0.1f, 1};
  static constexpr const char* Connect_Handler = "Button_Friend_List_Friend_Connect";
  static constexpr const char* Delete_Handler = "Button_Friend_List_Friend_Delete";
  static constexpr const char* Free_Id = "0";

  // Where the buttons send their calls (the camp interface); its own object when unset.
  Object_Ref Buttons_Target;
  // The row objects in the order they were made (the friends' rows in slot
  // order, then the free ones); an entry is empty once its row was deleted.
  std::vector<Object_Ref> Friend_Rows;

  // Adds a row at the end of the list. Status 1 online, 2 offline, anything
  // else a free slot; `row` is the slot the row's buttons pass on.
  void Button_Create(const std::string& id, const std::string& name, int status, int row) {
    Calls.Add("Button_Create " + id + " " + name + " " + std::to_string(status) + " " + std::to_string(row));
    // A friend is known by an id; a row without one joins and deletes nobody.
    if ((status == Status_Online || status == Status_Offline) && (id.empty() || id == Free_Id)) {
      Log::Warning("Friend list: a friend row without an id is shown as a free slot");
      status = 0;
    }
    Scene_Object& o = Get_Engine().Create_Object("Friend_Row_" + std::to_string(Friend_Rows.size()), &Object());
    o.Add_Component<UI_Panel>();
    const bool free_slot = status != Status_Online && status != Status_Offline;
    auto& name_text = Get_Engine().Create_Object("Text_Name", &o).Add_Component<UI_Text>(free_slot ? "" : name);
    name_text.Rich_Text = false;  // a friend's name is shown as written
    auto& state = Get_Engine().Create_Object("Text_Status", &o).Add_Component<UI_Text>(
        Text(Get_Engine(), Table::Texts_Friends, status == Status_Online ? 1 : status == Status_Offline ? 2 : 3));
    if (status == Status_Online) state.Colour = Online_Colour;
    if (status == Status_Offline) state.Colour = Offline_Colour;
    if (!free_slot) {
      Object_Ref target = Buttons_Target ? Buttons_Target : Object_Ref(Object());
      Scene_Object& join = Get_Engine().Create_Object("Button_Join", &o);
      join.Add_Component<UI_Button>(Connect_Handler, row, target).Interactable = status == Status_Online;
      Get_Engine().Create_Object("Text", &join).Add_Component<UI_Text>(Text(Get_Engine(), Table::Texts_Friends, 5));
      Scene_Object& remove = Get_Engine().Create_Object("Button_Delete", &o);
      remove.Add_Component<UI_Button>(Delete_Handler, row, target);
      Get_Engine().Create_Object("Text", &remove).Add_Component<UI_Text>(Text(Get_Engine(), Table::Texts_Friends, 6));
    }
    Friend_Rows.push_back(Object_Ref(o));
  }

  // The row at `row` in the list goes; the others keep their places.
  void Delete_Row(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= Friend_Rows.size()) return;
    if (Scene_Object* o = Friend_Rows[static_cast<std::size_t>(row)].Get()) Get_Engine().Destroy(o);
    Friend_Rows[static_cast<std::size_t>(row)] = Object_Ref();
  }

  void Clear_Rows() {
    for (Object_Ref& r : Friend_Rows)
      if (Scene_Object* o = r.Get()) Get_Engine().Destroy(o);
    Friend_Rows.clear();
  }

  Call_Record Calls;
};

}  // namespace wh
