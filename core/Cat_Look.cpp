/*
 * Holds one table row per look category and answers questions about categories from it: resource
 * paths, index limits, material layers and attachment points. Cat_Look maps the same categories to
 * its nine fields, so code can loop over All_Look_Categories and read or write a look without
 * naming fields. The remaining functions turn controlled-character numbers into wearers and
 * property names into ids.
 */
#include "core/Cat_Look.h"

#include "engine/Log.h"

namespace wh {
namespace {

// The item counts are the lengths of the inventory's ownership lists.
constexpr std::array<Look_Category_Info, Look_Category_Count> Categories{{
    {Look_Category::Skin, "skin", Look_Kind::Texture, "Skins/Cat_Skin_", Attach_Point::None, Skin_Property, 21},
    {Look_Category::Eyes, "eyes", Look_Kind::Texture, "Eyes/Cat_Eyes_", Attach_Point::None, Eyes_Property, 20},
    {Look_Category::Costume, "costume", Look_Kind::Texture, "Costumes/Costume_", Attach_Point::None,
     Costume_Property, 28},
    {Look_Category::Footwear, "footwear", Look_Kind::Texture, "Footwear/Footwear_", Attach_Point::None,
     Footwear_Property, 22},
    {Look_Category::Headwear, "headwear", Look_Kind::Object, "Prefabs/Headwear/Headwear_", Attach_Point::Head, {},
     33},
    {Look_Category::Glasses, "glasses", Look_Kind::Object, "Prefabs/Glasses/Glasses_", Attach_Point::Eyes, {}, 32},
    {Look_Category::Collar, "collar", Look_Kind::Object, "Prefabs/Collars/Collar_", Attach_Point::Neck, {}, 32},
    {Look_Category::Trail, "trail", Look_Kind::Object, "Prefabs/Trails/Trail_", Attach_Point::Root, {}, 32},
    {Look_Category::Backpack, "backpack", Look_Kind::Object, "Prefabs/Backpacks/Backpack_", Attach_Point::Back, {},
     32},
}};

// The order in which callers of All_Look_Categories visit the categories.
constexpr std::array<Look_Category, Look_Category_Count> Category_Order{
    Look_Category::Skin,     Look_Category::Eyes,    Look_Category::Costume,
    Look_Category::Footwear, Look_Category::Headwear, Look_Category::Glasses,
    Look_Category::Collar,   Look_Category::Trail,   Look_Category::Backpack};

}  // namespace

// The enum value is the row number, with no range check: Collar is 6 and must stay the seventh
// row. A category added to the enum needs its row at the same place, or the later ones read their
// neighbour's data.
const Look_Category_Info& Look_Info(Look_Category category) { return Categories[static_cast<int>(category)]; }

const std::array<Look_Category, Look_Category_Count>& All_Look_Categories() { return Category_Order; }

// The match is exact, so "Headwear" with a capital finds nothing.
std::optional<Look_Category> Look_Category_Named(std::string_view name) {
  for (const Look_Category_Info& info : Categories)
    if (info.Name == name) return info.Category;
  return std::nullopt;
}

// The index is not checked here; pass it through Checked_Look_Index first.
std::string Look_Resource_Path(Look_Category category, int index) {
  return std::string(Look_Info(category).Prefix) + std::to_string(index);
}

int Checked_Look_Index(Look_Category category, int index, std::string_view whose) {
  const Look_Category_Info& info = Look_Info(category);
  // With 33 headwear items, 32 is kept, while 33 and -1 both become 0.
  if (index >= 0 && index < info.Item_Count) return index;
  Log::Warning("Look of " + std::string(whose) + ": " + std::string(info.Name) + " " + std::to_string(index) +
               " is not an item (0 to " + std::to_string(info.Item_Count - 1) + "); 0 is worn instead");
  return 0;
}

int& Cat_Look::operator[](Look_Category category) {
  switch (category) {
    case Look_Category::Skin: return Skin;
    case Look_Category::Eyes: return Eyes;
    case Look_Category::Costume: return Costume;
    case Look_Category::Footwear: return Footwear;
    case Look_Category::Headwear: return Headwear;
    case Look_Category::Glasses: return Glasses;
    case Look_Category::Collar: return Collar;
    case Look_Category::Trail: return Trail;
    case Look_Category::Backpack: break;
  }
  return Backpack;
}

// The cast shares the switch above; the value is only read and returned as a copy, so a const look
// stays unchanged.
int Cat_Look::operator[](Look_Category category) const { return const_cast<Cat_Look&>(*this)[category]; }

std::optional<Wearer> Wearer_From_Controlled(int controlled_character) {
  // The bounds must follow the Wearer enum: 4 is the last kitten, 5 gives none.
  if (controlled_character < 0 || controlled_character > 4) return std::nullopt;
  return static_cast<Wearer>(controlled_character);
}

std::int32_t Texture_Property_Id(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : name) {
    // The cast keeps bytes above 0x7F from being sign-extended, which would change the hash. The
    // multiplication wraps at 32 bits by design, and ids may be negative: an empty name gives
    // -2128831035.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

std::string Wearer_Name(Wearer wearer) {
  switch (wearer) {
    case Wearer::Own_Cat: return "the own cat";
    case Wearer::Partner: return "the partner";
    // Names count from 1 while slots count from 0: Kitten_1 has value 2 and prints as "kitten 1".
    default: return "kitten " + std::to_string(static_cast<int>(wearer) - 1);
  }
}

}  // namespace wh
