// A cat's look: two fur layers from the barbershop (skin, eyes) and seven
// categories of worn items from the camp shops. Every look element is an index
// within its category; this file holds the rules that turn an index into the
// resource it loads, and where that resource goes on the cat.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wh {

enum class Look_Category { Skin, Eyes, Costume, Footwear, Headwear, Glasses, Collar, Trail, Backpack };
inline constexpr int Look_Category_Count = 9;

// A texture category sets one layer of the cat's material (index 0 is the
// bare layer and loads like any other); an object category places a model on
// the cat (index 0 means nothing is worn).
enum class Look_Kind { Texture, Object };

// Where an object category's model is placed.
enum class Attach_Point { None, Head, Eyes, Neck, Root, Back };

struct Look_Category_Info {
  Look_Category Category;
  std::string_view Name;    // "headwear", for log lines and the catalogue
  Look_Kind Kind;
  std::string_view Prefix;  // the resource path without the index
  Attach_Point Point;       // None for the texture categories
  std::string_view Texture_Property;  // the material layer of a texture category
  int Item_Count;           // indices 0 .. Item_Count-1 exist
};

// Object templates live under this folder of the resources.
inline constexpr std::string_view Templates_Root = "Prefabs/";

// The material layers of every cat model, by property name.
inline constexpr std::string_view Skin_Property = "_MainTex";
inline constexpr std::string_view Eyes_Property = "_EyesTex";
inline constexpr std::string_view Costume_Property = "_CostumeTex";
inline constexpr std::string_view Footwear_Property = "_FootwearTex";

const Look_Category_Info& Look_Info(Look_Category category);
const std::array<Look_Category, Look_Category_Count>& All_Look_Categories();
std::optional<Look_Category> Look_Category_Named(std::string_view name);

// The category's prefix followed by the index in decimal ("Skins/Cat_Skin_3").
std::string Look_Resource_Path(Look_Category category, int index);

// The index as the cat wears it: an index outside the category's items reads
// as 0, with one log line naming whose look it was.
int Checked_Look_Index(Look_Category category, int index, std::string_view whose);

// The attachment points, by their paths below a cat model's root.
inline constexpr std::string_view Head_Point_Path =
    "cu_cat_spine_joint/cu_cat_spine1_joint/cu_cat_spine2_joint/cu_cat_spine3_joint/cu_cat_neck_joint/"
    "cu_cat_neck2_joint/cu_cat_head_joint/headTransform";
inline constexpr std::string_view Eyes_Point_Path =
    "cu_cat_spine_joint/cu_cat_spine1_joint/cu_cat_spine2_joint/cu_cat_spine3_joint/cu_cat_neck_joint/"
    "cu_cat_neck2_joint/cu_cat_head_joint/eyesTransform";
// The live cats wear a collar on the neck joint itself, the menu's dummy on a
// point below it.
inline constexpr std::string_view Neck_Joint_Path =
    "cu_cat_spine_joint/cu_cat_spine1_joint/cu_cat_spine2_joint/cu_cat_spine3_joint/cu_cat_neck_joint";
inline constexpr std::string_view Neck_Point_Path =
    "cu_cat_spine_joint/cu_cat_spine1_joint/cu_cat_spine2_joint/cu_cat_spine3_joint/cu_cat_neck_joint/"
    "neckTransform";
inline constexpr std::string_view Back_Point_Path =
    "cu_cat_spine_joint/cu_cat_spine1_joint/cu_cat_spine2_joint/backpackTransform";

// A 32-bit identifier of a material property name, the same for the same
// name in every run.
std::int32_t Texture_Property_Id(std::string_view property_name);

// The nine look values of one cat.
struct Cat_Look {
  int Skin = 0, Eyes = 0, Costume = 0, Footwear = 0, Headwear = 0, Glasses = 0, Collar = 0, Trail = 0,
      Backpack = 0;
  int& operator[](Look_Category category);
  int operator[](Look_Category category) const;
  bool operator==(const Cat_Look&) const = default;
};

// Who wears a look: the values the family state calls the controlled
// character (0 the own cat, 1 the partner, 2 to 4 the kittens of slots 0 to 2).
enum class Wearer : int { Own_Cat = 0, Partner = 1, Kitten_1 = 2, Kitten_2 = 3, Kitten_3 = 4 };
// None for a value outside 0 to 4.
std::optional<Wearer> Wearer_From_Controlled(int controlled_character);
std::string Wearer_Name(Wearer wearer);

}  // namespace wh
