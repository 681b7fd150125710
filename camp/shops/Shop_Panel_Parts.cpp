/*
 * Changes a shop widget by finding the wanted component on the referenced object, so an object
 * without that component is left alone just like an empty reference.
 */
#include "camp/shops/Shop_Panel_Parts.h"

#include "engine/Scene_Object.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"

namespace wh::shop_parts {
namespace {

template <class T>
T* Part(const Object_Ref& o) {
  return o ? o->Get_Component<T>() : nullptr;
}

}  // namespace

void Set_Text(const Object_Ref& label, const std::string& text) {
  if (auto* t = Part<UI_Text>(label)) t->Text = text;
}

void Set_Text_Colour(const Object_Ref& label, Color colour) {
  if (auto* t = Part<UI_Text>(label)) t->Colour = colour;
}

void Set_Fill(const Object_Ref& bar, float fill) {
  if (auto* image = Part<UI_Image>(bar)) image->Set_Fill_Amount(fill);
}

void Set_Sprite(const Object_Ref& image, const std::string& sprite) {
  if (auto* i = Part<UI_Image>(image)) i->Set_Sprite(sprite);
}

void Show(const Object_Ref& o, bool shown) {
  if (o) o->Set_Active(shown);
}

// Reads the object's own flag; an empty reference counts as not shown.
bool Shown(const Object_Ref& o) { return o && o->Active_Self(); }

}  // namespace wh::shop_parts
