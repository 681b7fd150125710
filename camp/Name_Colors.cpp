#include "camp/Name_Colors.h"

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

// Index 1 to 12. The halves are the decimal 0.498 itself, and the yellow is
// 235/255 and 4/255, not a pure yellow.
constexpr Color Palette[] = {
    {1, 1, 1, 1},      {1, 0, 0, 1},      {0, 1, 0, 1},       {0, 0, 1, 1},
    {0, 1, 1, 1},      {1, 0, 1, 1},      {1, 0.92156863f, 0.015686275f, 1},
    {0, 0, 0, 1},      {0, 0.498f, 1, 1}, {0.498f, 0, 1, 1},  {1, 0.498f, 0, 1},
    {0, 0.498f, 0, 1},
};
constexpr Color Dark_Grey{0.196f, 0.196f, 0.196f, 1};
constexpr Color White{1, 1, 1, 1};

}  // namespace

Color Name_Color_Of(int index, Name_Palette variant) {
  if (index >= 1 && index <= static_cast<int>(std::size(Palette))) return Palette[index - 1];
  return variant == Name_Palette::Interface ? Dark_Grey : White;
}

std::optional<int> Controlled_Name_Color_Index(const Manager_DB& hub) {
  const Manager_Cats_Family* f = hub.Manager_Cats_Family.Get();
  const int controlled = f ? f->Controlled_Character : 0;
  if (controlled == 0) {
    const Manager_Character* c = hub.Manager_Character.Get();
    return c ? std::optional<int>(c->Name_Color) : std::nullopt;
  }
  if (!f) return std::nullopt;
  if (controlled == 1) return f->Partner_Name_Color;
  if (controlled >= 2 && controlled <= 4) return f->Kitten_Name_Colors[static_cast<std::size_t>(controlled - 2)];
  return std::nullopt;
}

void Color_Controlled_Name(const Manager_DB& hub, std::initializer_list<UI_Text*> labels) {
  const std::optional<int> index = Controlled_Name_Color_Index(hub);
  if (!index) return;
  const Color colour = Name_Color_Of(*index, Name_Palette::Interface);
  for (UI_Text* label : labels)
    if (label) {
      label->Colour = colour;
      // White or yellow on a light card, black on a dark one: the layout halos it.
      label->Keep_Readable = true;
    }
}

}  // namespace wh
