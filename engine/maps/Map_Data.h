// One map's layout as authored in assets/maps/<name>.map: the ground, the
// obstacles, water, trees and houses, the walkable areas, the spawn points,
// the named points (markers, look targets), the trigger volumes and the
// stations, each under its own name. The scene builder reads it (Map_Builder)
// to place colliders, the shapes the window draws and the navigation mesh, so
// a map can change without code.
//
// The file is text, one entry a line; '#' begins a comment:
//   map <Name>                      (letters, digits, '_' and '-': it names the mesh cache)
//   <kind> <Name> key=value key=value ...
// kinds: ground, obstacle, water, tree, house, walkable, spawn, point,
//        trigger, station, animal, pickup, quest_item, prop
//        (water is a trigger volume the animals' mesh leaves out unless
//        navigation=yes; trees and houses are obstacles; an animal is a
//        place with the kind of animal standing there, a pickup and a quest
//        item a place, or a trigger volume with a shape, of what is found
//        there; a prop is decoration, drawn and by itself not solid: no
//        collider, no part of the navigation mesh, so it may stand over or
//        around a station without keeping the cat out of its volume; a prop
//        with solid=yes stands in the way as an obstacle does, and the
//        navigation mesh goes round it unless navigation=no)
// keys:  position=x,y,z (every entry)   rotation=pitch,yaw,roll (degrees)
//        shape=box|sphere|capsule|mesh|height_field (every kind but spawn
//        and point; a station may have one)
//        shape=cylinder|cone (a prop alone; a cylinder stands along y, a cone
//        points up y; a solid one collides as the box of its size)
//        size=x,y,z (box, cylinder, cone)   radius=r (sphere, capsule)   height=h (capsule)
//        vertices=x,y,z,... indices=a,b,c,... (mesh)
//        samples=nx,nz cell=c heights=h,... (height_field)
//        layer=n (physics layer 0..31)   tag=Word   navigation=yes|no
//        solid=yes|no (a prop alone, no unless given: a counter or a post the
//        cat bumps into; a prop standing where a cat walks into a station's
//        volume stays not solid)
//        colour=r,g,b or r,g,b,a (each 0..1) or none: the drawn shape's colour.
//        Ground, obstacles, water, trees and houses are drawn in their kind's
//        colour unless given one (none: not drawn); walkable areas, triggers
//        and stations are drawn only when given one; props in wood unless
//        given one.
//        crown=r,g,b[,a] (a tree's leaves)   roof=r,g,b[,a] (a house's roof)
//        species=Word (an animal, required; the scene checks the word)
//        gives=coins|gems|seeds (a pickup, required)
//        item=0..6 (a quest item, required: which kind of item)
// A missing or unknown key, a broken number or an unknown kind or shape
// fails the whole file with its name and line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Result.h"
#include "engine/navigation/Nav_Mesh.h"
#include "engine/physics/Collider.h"

namespace wh {

enum class Map_Entry_Kind {
  Ground, Obstacle, Walkable, Spawn, Point, Trigger, Station, Water, Tree, House, Animal, Pickup, Quest_Item, Prop
};

// How an entry's shape is drawn: as its collider is, or (a prop) as a
// cylinder or a cone filling the box of its size.
enum class Map_Drawn_Shape { As_Shape, Cylinder, Cone };

const char* Map_Entry_Kind_Name(Map_Entry_Kind kind);

struct Map_Entry {
  Map_Entry_Kind Kind = Map_Entry_Kind::Point;
  std::string Name;
  int Line = 0;
  Vec3 Position;
  Vec3 Euler;  // degrees: pitch, yaw, roll
  Quat Rotation() const { return Quat::Euler(Euler); }
  // A prop's cylinder or cone is kept here as the box of its size.
  std::optional<Collider_Geometry> Shape;
  Map_Drawn_Shape Drawn_As = Map_Drawn_Shape::As_Shape;
  int Layer = 0;
  std::string Tag;
  bool Navigation = true;  // ground and obstacles: seen by the navigation mesh
  // Ground, obstacles, trees, houses and props with solid=yes: a collider
  // that stands in the way.
  bool Solid = false;
  // What an animal, pickup or quest item is: its species, what it gives, its
  // item kind, as the file wrote it; empty for the other kinds.
  std::string Value;
  // Whether the window draws the shape, and in which colours: the main one
  // (a tree's trunk, a house's walls) and the second (its crown, its roof).
  bool Drawn = false;
  Color Colour;
  Color Second_Colour;
};

// The colours an entry of a kind is drawn in unless its line says otherwise.
struct Map_Kind_Colours {
  bool Drawn = false;
  Color Colour;
  Color Second_Colour;
};
Map_Kind_Colours Map_Default_Colours(Map_Entry_Kind kind);

class Map_Data {
 public:
  // Physics layer of the ground unless an entry says otherwise: the layer the
  // animals' downward rays look for.
  static constexpr int Ground_Layer = 9;

  std::string Name;
  std::string File;  // as given to Parse or Load_File, for messages
  int Map_Line = 0;  // the line of the map line, for messages about the whole map
  std::vector<Map_Entry> Entries;

  // A failure says "<file>:<line>: <reason>" (and nothing is logged).
  static Result<Map_Data> Parse(std::string_view text, std::string_view file_name);
  static Result<Map_Data> Load_File(const std::string& path);

  const Map_Entry* Find(std::string_view name) const;
  std::vector<const Map_Entry*> Of_Kind(Map_Entry_Kind kind) const;
  // The triangles of the walkable ground and the obstacles for the navigation mesh.
  Nav_Geometry Navigation_Geometry() const;
};

}  // namespace wh
