// The camp's scenes, registered by name on the engine, and the names under
// which the camp map places its stations and points.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace wh {

class Engine;
class Map_Data;
class Scene_Object;

// "03_Camp_Offline".
void Register_Camp_Scenes(Engine& engine);
// Builds the camp into the current scene from its map: the interface with
// every window, the station triggers and the environment.
void Set_Up_Camp_Scene(Engine& engine, const Map_Data& map);

// The stations of the camp map: each is a trigger volume that the station's
// trigger component is put on when the camp is built.
namespace Camp_Stations {
inline constexpr std::string_view Portal = "Portal", Online = "Online", Coins_Shop = "Coins_Shop",
                                  Gems_Shop = "Gems_Shop", Exchange = "Exchange", Leaderboard = "Leaderboard",
                                  Helper = "Helper", Quest_Giver = "Quest_Giver", Barbershop = "Barbershop",
                                  Exp_Shop = "Exp_Shop", Family = "Family", Campfire = "Campfire",
                                  Trainer = "Trainer", Builder = "Builder", Name_Coloring = "Name_Coloring",
                                  Daily_Chest = "Daily_Chest";
// The wardrobe stalls, in the order of the shop's categories: headwear,
// glasses, collars, costumes, footwear, trails, backpacks.
inline constexpr std::array<std::string_view, 7> Stalls = {"Stall_Headwear", "Stall_Glasses",  "Stall_Collars",
                                                           "Stall_Costumes", "Stall_Footwear", "Stall_Trails",
                                                           "Stall_Backpacks"};
inline constexpr std::array<std::string_view, 21> All = {
    Portal,      Online,    Coins_Shop, Gems_Shop,  Exchange,  Leaderboard, Helper,    Quest_Giver,
    Barbershop,  Exp_Shop,  Family,     Campfire,   Trainer,   Builder,     Name_Coloring,
    Stalls[0],   Stalls[1], Stalls[2],  Stalls[3],  Stalls[4], Stalls[5]};
// Farm beds "Farm_Bed_0" to "Farm_Bed_7" are stations too.
inline constexpr int Farm_Bed_Count = 8;
inline constexpr std::string_view Farm_Bed_Prefix = "Farm_Bed_";
}  // namespace Camp_Stations

// Points of the camp map, each a name and a number from 0 (the tour's from 1).
namespace Camp_Points {
inline constexpr int House_Part_Count = 14, Station_Label_Count = 21, Walk_Point_Count = 5, Look_Point_Count = 4;
inline constexpr std::string_view House_Part_Prefix = "House_Part_";           // 0 to 13, in build order
inline constexpr std::string_view House_Construction_Site = "House_Construction_Site";
inline constexpr std::string_view Station_Label_Prefix = "Station_Label_";     // 0 to 20
inline constexpr std::string_view Walk_Point_Prefix = "Guide_Walk_Point_";     // 1 to 5
inline constexpr std::string_view Look_Point_Prefix = "Guide_Look_Point_";     // 1 to 4
inline constexpr std::string_view Player_Spawn = "Player_Spawn";
std::string Numbered(std::string_view prefix, int n);
}  // namespace Camp_Points

// The station or point of the camp scene under that name; null, with one log
// line naming it, when the camp map left it out. Called while the camp is
// built, by the camp and by each station's owner.
Scene_Object* Find_Camp_Station(Engine& engine, std::string_view name);

}  // namespace wh
