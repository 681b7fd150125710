/*
 * Turns the text of a map into a list of checked entries, and turns those entries into triangles
 * for the navigation mesh. Load_File reads a file and hands its text to Parse, which goes line by
 * line: Split cuts a line into words, the Kinds table picks the kind, and Parse_Entry checks the
 * keys and calls Parse_Shape for the collider. Line_Parser turns values into numbers; its Fail
 * throws a Parse_Error that Parse catches, so the first bad line ends the parse and no half-read
 * map comes out. Kinds, Shapes and Common_Keys decide which keys a line may carry.
 */
#include "engine/maps/Map_Data.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace wh {
namespace {

// Load_File checks this, and a file of exactly 67,108,864 bytes still passes; Parse called
// directly has no such limit.
constexpr std::size_t Max_Map_Bytes = 64u << 20;  // a map file larger than this is refused
// It also caps nx * nz of a height field at 4,194,304, which keeps that product well inside an
// int.
constexpr std::size_t Max_List = 4u << 20;         // numbers in one list (mesh vertices, heights)

// The window's colours of each kind. [Units: linear 0..1]
constexpr Color Grass{0.45f, 0.62f, 0.3f, 1}, Stone{0.55f, 0.45f, 0.35f, 1}, Water{0.2f, 0.45f, 0.75f, 0.6f},
    Bark{0.42f, 0.3f, 0.18f, 1}, Leaves{0.22f, 0.5f, 0.22f, 1}, Walls{0.86f, 0.79f, 0.64f, 1},
    Roof_Tiles{0.6f, 0.22f, 0.16f, 1}, Planks{0.62f, 0.46f, 0.3f, 1};

// One row of the Kinds table. Shape says whether shape= is refused, may be given or must be given.
// The defaults are copied into the entry before its keys are read, so a key on the line wins over
// them.
struct Kind_Info {
  const char* Word;
  Map_Entry_Kind Kind;
  enum { None, Optional, Required } Shape;
  int Default_Layer;
  bool Default_Navigation;
  Map_Kind_Colours Colours;
  const char* Second_Colour_Key;  // null: the kind is drawn in one colour
  const char* Value_Key;          // null: the kind has no value of its own
  // Decoration: takes the drawn-only shapes; not solid unless solid=yes, and
  // navigation= means something only on a solid one.
  bool Drawn_Only = false;
};
// The kinds that always stand in the way.
bool Solid_Kind(Map_Entry_Kind kind) {
  return kind == Map_Entry_Kind::Ground || kind == Map_Entry_Kind::Obstacle || kind == Map_Entry_Kind::Tree ||
         kind == Map_Entry_Kind::House;
}
// Rows are filled by position, so the order of the fields in Kind_Info matters here. A new
// Map_Entry_Kind needs a row too: without one Parse knows no word for it and Info answers with the
// first row, ground.
constexpr Kind_Info Kinds[] = {
    {"ground", Map_Entry_Kind::Ground, Kind_Info::Required, Map_Data::Ground_Layer, true, {true, Grass, Grass}, nullptr, nullptr},
    {"obstacle", Map_Entry_Kind::Obstacle, Kind_Info::Required, 0, true, {true, Stone, Stone}, nullptr, nullptr},
    {"walkable", Map_Entry_Kind::Walkable, Kind_Info::Required, Map_Data::Ground_Layer, true, {}, nullptr, nullptr},
    {"spawn", Map_Entry_Kind::Spawn, Kind_Info::None, 0, true, {}, nullptr, nullptr},
    {"point", Map_Entry_Kind::Point, Kind_Info::None, 0, true, {}, nullptr, nullptr},
    {"trigger", Map_Entry_Kind::Trigger, Kind_Info::Required, 0, true, {}, nullptr, nullptr},
    {"station", Map_Entry_Kind::Station, Kind_Info::Optional, 0, true, {}, nullptr, nullptr},
    {"water", Map_Entry_Kind::Water, Kind_Info::Required, 0, false, {true, Water, Water}, nullptr, nullptr},
    {"tree", Map_Entry_Kind::Tree, Kind_Info::Required, 0, true, {true, Bark, Leaves}, "crown", nullptr},
    {"house", Map_Entry_Kind::House, Kind_Info::Required, 0, true, {true, Walls, Roof_Tiles}, "roof", nullptr},
    {"animal", Map_Entry_Kind::Animal, Kind_Info::None, 0, true, {}, nullptr, "species"},
    {"pickup", Map_Entry_Kind::Pickup, Kind_Info::Optional, 0, true, {}, nullptr, "gives"},
    {"quest_item", Map_Entry_Kind::Quest_Item, Kind_Info::Optional, 0, true, {}, nullptr, "item"},
    {"prop", Map_Entry_Kind::Prop, Kind_Info::Required, 0, false, {true, Planks, Planks}, nullptr, nullptr, true},
};

// What a pickup may give, and the quest item kinds.
constexpr const char* Pickup_Gifts[] = {"coins", "gems", "seeds"};
// item= runs from 0 to one below this, so 6 passes and 7 fails.
constexpr int Quest_Item_Kinds = 7;

const Kind_Info& Info(Map_Entry_Kind kind) {
  for (const Kind_Info& k : Kinds)
    if (k.Kind == kind) return k;
  return Kinds[0];
}

// Each shape word: the collider it makes (a drawn-only shape: the box of its
// size), how it is drawn, and the keys it takes besides the common ones.
struct Shape_Info {
  Collider_Shape Shape;
  Map_Drawn_Shape Drawn_As;
  std::set<std::string> Keys;
};
// Built on the first call and never changed after, so the pointer Parse_Entry keeps to a shape's
// Keys stays valid. std::less<> lets find take a string_view without first making a string.
const std::map<std::string, Shape_Info, std::less<>>& Shapes() {
  static const std::map<std::string, Shape_Info, std::less<>> shapes{
      {"box", {Collider_Shape::Box, Map_Drawn_Shape::As_Shape, {"size"}}},
      {"sphere", {Collider_Shape::Sphere, Map_Drawn_Shape::As_Shape, {"radius"}}},
      {"capsule", {Collider_Shape::Capsule, Map_Drawn_Shape::As_Shape, {"radius", "height"}}},
      {"mesh", {Collider_Shape::Mesh, Map_Drawn_Shape::As_Shape, {"vertices", "indices"}}},
      {"height_field", {Collider_Shape::Height_Field, Map_Drawn_Shape::As_Shape, {"samples", "cell", "heights"}}},
      {"cylinder", {Collider_Shape::Box, Map_Drawn_Shape::Cylinder, {"size"}}},
      {"cone", {Collider_Shape::Box, Map_Drawn_Shape::Cone, {"size"}}},
  };
  return shapes;
}

// Accepted on an entry of every kind at the key check, though a later step may still refuse one,
// as it does colour= on an entry without a shape.
const std::set<std::string, std::less<>> Common_Keys{"position", "rotation", "shape",     "layer",
                                                     "tag",      "navigation", "colour"};

// Carries a finished message from the check that failed up to the catch in Parse, which turns it
// into a Failure.
struct Parse_Error {
  std::string Text;
};

// Holds the place of one line so that a bad value is reported with it. The file name is viewed,
// not copied, so the text behind it must outlive the parser; Parse makes a new one for each line
// that has words.
class Line_Parser {
 public:
  Line_Parser(std::string_view file, int line) : File_(file), Line_(line) {}

  // Callers lean on this never returning: they use an iterator or a number right after the check,
  // with no else. A message reads like "cave.map:12: layer must be 0..31".
  [[noreturn]] void Fail(const std::string& why) const {
    throw Parse_Error{std::string(File_) + ":" + std::to_string(Line_) + ": " + why};
  }

  float Number(std::string_view key, std::string_view text) const {
    float v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it cannot use, so p != end catches "1.5m". It also
    // reads "inf" and "nan", which the isfinite test turns away, so the range checks of the
    // callers never meet a NaN.
    if (text.empty() || ec != std::errc() || p != end || !std::isfinite(v))
      Fail("\"" + std::string(text) + "\" is not a number in " + std::string(key));
    return v;
  }
  int Integer(std::string_view key, std::string_view text) const {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // "2.5" stops at the dot and fails, and a number too large for an int fails through ec.
    if (text.empty() || ec != std::errc() || p != end)
      Fail("\"" + std::string(text) + "\" is not a whole number in " + std::string(key));
    return v;
  }
  std::vector<float> Numbers(std::string_view key, std::string_view text) const {
    std::vector<float> out;
    std::size_t start = 0;
    // Each pass takes the piece up to the next comma. "1,,2" and "1,2," both yield an empty piece,
    // which Number refuses, so a returned list has no gaps and holds at least one number.
    while (true) {
      std::size_t comma = text.find(',', start);
      out.push_back(Number(key, text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
      if (out.size() > Max_List) Fail(std::string(key) + " has too many numbers");
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    return out;
  }
  Vec3 Vector(std::string_view key, std::string_view text) const {
    std::vector<float> v = Numbers(key, text);
    if (v.size() != 3) Fail(std::string(key) + " needs three numbers x,y,z");
    return {v[0], v[1], v[2]};
  }
  // r,g,b or r,g,b,a, each from 0 to 1.
  Color Colour(std::string_view key, std::string_view text) const {
    std::vector<float> v = Numbers(key, text);
    if (v.size() != 3 && v.size() != 4) Fail(std::string(key) + " needs three or four numbers r,g,b[,a] from 0 to 1");
    for (float c : v)
      if (c < 0 || c > 1) Fail(std::string(key) + " takes numbers from 0 to 1, not " + Format(c));
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
  }
  // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000".
  static std::string Format(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }
  float Positive(std::string_view key, std::string_view text) const {
    float v = Number(key, text);
    if (v <= 0) Fail(std::string(key) + " must be above zero");
    return v;
  }

 private:
  std::string_view File_;
  int Line_;
};

// The words are views into the line, so they last only as long as the text given to Parse;
// Parse_Entry copies what it keeps.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of a line leave start equal to i, and without this test they would add an
    // empty word.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Builds the collider for a shape word that Parse_Entry has already found in Shapes(), so the
// lookup below is not checked again. A cylinder or a cone comes through the Box case, because its
// row names that collider.
Collider_Geometry Parse_Shape(const Line_Parser& p, std::string_view shape_word,
                              const std::map<std::string, std::string, std::less<>>& keys) {
  auto need = [&](const char* key) -> const std::string& {
    auto it = keys.find(key);
    if (it == keys.end()) p.Fail("a " + std::string(shape_word) + " needs " + key + "=");
    return it->second;
  };
  switch (Shapes().find(shape_word)->second.Shape) {
    case Collider_Shape::Box: {
      Vec3 size = p.Vector("size", need("size"));
      if (size.x <= 0 || size.y <= 0 || size.z <= 0) p.Fail("size must be above zero on every axis");
      return Collider_Geometry::Box(size);
    }
    case Collider_Shape::Sphere: return Collider_Geometry::Sphere(p.Positive("radius", need("radius")));
    case Collider_Shape::Capsule: {
      float r = p.Positive("radius", need("radius"));
      float h = p.Positive("height", need("height"));
      // The height includes the round ends: with radius 0.5 a height of 1 passes, with no straight
      // part left, and 0.9 fails.
      if (h < 2 * r) p.Fail("a capsule's height must be at least twice its radius");
      return Collider_Geometry::Capsule(r, h);
    }
    case Collider_Shape::Mesh: {
      std::vector<float> v = p.Numbers("vertices", need("vertices"));
      if (v.size() % 3 != 0) p.Fail("vertices needs three numbers a vertex");
      std::vector<Vec3> vertices;
      for (std::size_t i = 0; i < v.size(); i += 3) vertices.push_back({v[i], v[i + 1], v[i + 2]});
      std::vector<int> indices;
      const std::string& text = need("indices");
      std::size_t start = 0;
      while (true) {
        std::size_t comma = text.find(',', start);
        std::string_view one(text.data() + start, (comma == std::string::npos ? text.size() : comma) - start);
        int index = p.Integer("indices", one);
        // The sign is tested before the cast, which would turn -1 into a huge unsigned number.
        // Nine numbers in vertices make three vertices, so index 2 passes and 3 fails.
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
          p.Fail("indices names vertex " + std::to_string(index) + " of " + std::to_string(vertices.size()));
        indices.push_back(index);
        if (indices.size() > Max_List) p.Fail("indices has too many numbers");
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      if (indices.size() % 3 != 0) p.Fail("indices needs three a triangle");
      return Collider_Geometry::Mesh(std::move(vertices), std::move(indices));
    }
    case Collider_Shape::Height_Field: {
      std::vector<float> samples = p.Numbers("samples", need("samples"));
      // The numbers arrive as floats, so floor tells whether they are whole. Bounding them here,
      // before the casts below, keeps nx and nz within an int. samples=3,2 then asks for exactly
      // six heights.
      if (samples.size() != 2 || samples[0] != std::floor(samples[0]) || samples[1] != std::floor(samples[1]) ||
          samples[0] < 2 || samples[1] < 2 || samples[0] * samples[1] > static_cast<float>(Max_List))
        p.Fail("samples needs two whole numbers nx,nz of at least 2");
      float cell = p.Positive("cell", need("cell"));
      std::vector<float> heights = p.Numbers("heights", need("heights"));
      int nx = static_cast<int>(samples[0]), nz = static_cast<int>(samples[1]);
      if (heights.size() != static_cast<std::size_t>(nx) * static_cast<std::size_t>(nz))
        p.Fail("heights needs " + std::to_string(nx * nz) + " numbers, has " + std::to_string(heights.size()));
      return Collider_Geometry::Height_Field(nx, nz, cell, std::move(heights));
    }
  }
  p.Fail("unknown shape");
}

// Fills an entry from the kind's defaults, then from the keys in a fixed order, whatever their
// order on the line. Later steps read what earlier ones set: colour= needs the shape, and
// navigation= needs solid= to be settled. Keep that order when adding a key.
Map_Entry Parse_Entry(const Line_Parser& p, const Kind_Info& kind, const std::vector<std::string_view>& tokens,
                      int line) {
  Map_Entry e;
  e.Kind = kind.Kind;
  e.Line = line;
  e.Layer = kind.Default_Layer;
  e.Navigation = kind.Default_Navigation;
  e.Drawn = kind.Colours.Drawn;
  e.Colour = kind.Colours.Colour;
  e.Second_Colour = kind.Colours.Second_Colour;
  // A word with '=' in second place means the name was left out, so "spawn position=0,0,0" gets
  // this message instead of becoming an entry named "position=0,0,0".
  if (tokens.size() < 2 || tokens[1].find('=') != std::string_view::npos)
    p.Fail("a " + std::string(kind.Word) + " needs a name before its keys");
  e.Name = std::string(tokens[1]);
  std::map<std::string, std::string, std::less<>> keys;
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    // Only the first '=' splits, so a value may hold others. An empty value such as tag= gets
    // through here and is refused by the step that reads that key.
    std::size_t eq = tokens[i].find('=');
    if (eq == std::string_view::npos || eq == 0) p.Fail("\"" + std::string(tokens[i]) + "\" is not key=value");
    std::string key(tokens[i].substr(0, eq));
    if (!keys.emplace(key, std::string(tokens[i].substr(eq + 1))).second) p.Fail("key " + key + " is given twice");
  }
  // Every key must belong to the entry's kind or its shape.
  const std::set<std::string>* shape_keys = nullptr;
  std::string shape_word;
  if (auto it = keys.find("shape"); it != keys.end()) {
    shape_word = it->second;
    auto shape = Shapes().find(shape_word);
    if (shape == Shapes().end()) p.Fail("unknown shape \"" + shape_word + "\"");
    if (shape->second.Drawn_As != Map_Drawn_Shape::As_Shape && !kind.Drawn_Only)
      p.Fail("a " + shape_word + " is only drawn, never solid: only a prop may have one");
    shape_keys = &shape->second.Keys;
    e.Drawn_As = shape->second.Drawn_As;
  }
  // Runs before the position is looked for, so a misspelt "positon=" is reported as an unknown key
  // and not as a missing position. It also refuses a key of another shape, such as radius= on a
  // box.
  for (const auto& [key, value] : keys)
    if (!Common_Keys.count(key) && !(shape_keys && shape_keys->count(key)) &&
        !(kind.Second_Colour_Key && key == kind.Second_Colour_Key) && !(kind.Value_Key && key == kind.Value_Key) &&
        !(kind.Drawn_Only && key == "solid"))
      p.Fail("unknown key \"" + key + "\" for " + std::string(kind.Word) + " \"" + e.Name + "\"" +
             (shape_word.empty() ? "" : " (a " + shape_word + ")"));

  auto position = keys.find("position");
  if (position == keys.end()) p.Fail(std::string(kind.Word) + " \"" + e.Name + "\" needs position=");
  e.Position = p.Vector("position", position->second);
  if (auto it = keys.find("rotation"); it != keys.end()) e.Euler = p.Vector("rotation", it->second);
  if (kind.Shape == Kind_Info::Required && !shape_keys)
    p.Fail(std::string(kind.Word) + " \"" + e.Name + "\" needs shape=");
  if (kind.Shape == Kind_Info::None && shape_keys) p.Fail("a " + std::string(kind.Word) + " has no shape");
  if (shape_keys) e.Shape = Parse_Shape(p, shape_word, keys);
  if (auto it = keys.find("layer"); it != keys.end()) {
    e.Layer = p.Integer("layer", it->second);
    if (e.Layer < 0 || e.Layer > 31) p.Fail("layer must be 0..31");
  }
  if (auto it = keys.find("tag"); it != keys.end()) {
    if (it->second.empty()) p.Fail("tag is empty");
    e.Tag = it->second;
  }
  // Solid starts from the kind, solid= may change it and takes Navigation along, and navigation=
  // has the last word. A prop with solid=yes navigation=no ends up solid but adds no navigation
  // triangles.
  e.Solid = Solid_Kind(kind.Kind);
  if (auto it = keys.find("solid"); it != keys.end()) {
    if (it->second != "yes" && it->second != "no") p.Fail("solid must be yes or no");
    e.Solid = it->second == "yes";
    // A solid prop is walked round as an obstacle is.
    e.Navigation = e.Solid;
  }
  if (auto it = keys.find("navigation"); it != keys.end()) {
    if (kind.Drawn_Only && !e.Solid)
      p.Fail(std::string(kind.Word) + " \"" + e.Name + "\" is not solid: navigation= means nothing on it");
    if (it->second != "yes" && it->second != "no") p.Fail("navigation must be yes or no");
    e.Navigation = it->second == "yes";
  }
  if (auto it = keys.find("colour"); it != keys.end()) {
    if (!e.Shape) p.Fail(std::string(kind.Word) + " \"" + e.Name + "\" has no shape to colour");
    // Giving a colour turns drawing on even for a kind that is not drawn by default, such as a
    // trigger. "none" turns it off and leaves Colour at the kind's default.
    e.Drawn = it->second != "none";
    if (e.Drawn) e.Colour = p.Colour("colour", it->second);
  }
  if (kind.Second_Colour_Key)
    if (auto it = keys.find(kind.Second_Colour_Key); it != keys.end())
      e.Second_Colour = p.Colour(kind.Second_Colour_Key, it->second);
  if (kind.Value_Key) {
    auto it = keys.find(kind.Value_Key);
    if (it == keys.end() || it->second.empty())
      p.Fail(std::string(kind.Word) + " \"" + e.Name + "\" needs " + kind.Value_Key + "=");
    e.Value = it->second;
    if (e.Kind == Map_Entry_Kind::Pickup) {
      bool known = false;
      for (const char* gift : Pickup_Gifts) known = known || e.Value == gift;
      if (!known) p.Fail("gives must be coins, gems or seeds, not \"" + e.Value + "\"");
    }
    if (e.Kind == Map_Entry_Kind::Quest_Item) {
      // The number is only checked here. Value keeps the text as written, so item=03 passes and
      // stays "03".
      int item = p.Integer("item", e.Value);
      if (item < 0 || item >= Quest_Item_Kinds)
        p.Fail("item must be 0.." + std::to_string(Quest_Item_Kinds - 1) + ", not " + e.Value);
    }
  }
  return e;
}

// Adds a collider's volume to the navigation triangles at the entry's place.
void Add_Shape(Nav_Geometry& g, const Map_Entry& e, bool walkable) {
  // The entry must have a shape, which Navigation_Geometry tests first. Spheres and capsules go in
  // as the box around them, turned with the entry: a capsule of radius 0.5 and height 2 becomes a
  // box of 1 by 2 by 1.
  const Collider_Geometry& s = *e.Shape;
  Quat q = e.Rotation();
  auto place = [&](Vec3 local) { return e.Position + q * local; };
  switch (s.Shape) {
    case Collider_Shape::Box: g.Add_Box(e.Position, q, s.Size, walkable); break;
    case Collider_Shape::Sphere: g.Add_Box(e.Position, q, Vec3::One() * (2 * s.Radius), walkable); break;
    case Collider_Shape::Capsule: g.Add_Box(e.Position, q, {2 * s.Radius, s.Height, 2 * s.Radius}, walkable); break;
    case Collider_Shape::Mesh:
      for (std::size_t i = 0; i + 2 < s.Indices.size(); i += 3)
        g.Add_Triangle(place(s.Vertices[s.Indices[i]]), place(s.Vertices[s.Indices[i + 1]]),
                       place(s.Vertices[s.Indices[i + 2]]), walkable);
      break;
    case Collider_Shape::Height_Field:
      // Each cell between four samples gives two triangles, so 3 by 2 samples make 2 cells and 4
      // triangles. Heights lie row by row along x, and the field grows from the entry's position
      // toward its own +x and +z.
      for (int z = 0; z + 1 < s.Samples_Z; ++z)
        for (int x = 0; x + 1 < s.Samples_X; ++x) {
          auto at = [&](int ix, int iz) {
            return place({ix * s.Cell_Size, s.Heights[static_cast<std::size_t>(iz * s.Samples_X + ix)], iz * s.Cell_Size});
          };
          // Wound so that the faces look up.
          g.Add_Triangle(at(x, z), at(x, z + 1), at(x + 1, z + 1), walkable);
          g.Add_Triangle(at(x, z), at(x + 1, z + 1), at(x + 1, z), walkable);
        }
      break;
  }
}

}  // namespace

const char* Map_Entry_Kind_Name(Map_Entry_Kind kind) { return Info(kind).Word; }

Map_Kind_Colours Map_Default_Colours(Map_Entry_Kind kind) { return Info(kind).Colours; }

Result<Map_Data> Map_Data::Parse(std::string_view text, std::string_view file_name) {
  Map_Data map;
  map.File = std::string(file_name);
  std::set<std::string, std::less<>> names;
  int line_number = 0;
  try {
    std::size_t start = 0;
    // After the last line start becomes text.size() + 1, which ends the loop. Text that ends in a
    // newline gives one more, empty line, which is skipped. Blank lines still count in
    // line_number, so messages match what an editor shows.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      start = end == std::string_view::npos ? text.size() + 1 : end + 1;
      ++line_number;
      // Cut before the words are split, so a '#' can never be part of a name or a value.
      if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
      // Split breaks only at spaces and tabs, so the '\r' of a Windows line end would stay on the
      // last word, and "solid=yes" would no longer match.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      std::vector<std::string_view> tokens = Split(line);
      if (tokens.empty()) continue;
      Line_Parser p(file_name, line_number);
      if (tokens[0] == "map") {
        // An empty Name means no map line so far, which holds because Split never yields an empty
        // word. The map line may stand anywhere, even after entries.
        if (!map.Name.empty()) p.Fail("a second map line");
        if (tokens.size() != 2) p.Fail("the map line is: map <Name>");
        for (char c : tokens[1])
          if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            p.Fail("a map name has only letters, digits, '_' and '-'");
        map.Name = std::string(tokens[1]);
        map.Map_Line = line_number;
        continue;
      }
      const Kind_Info* kind = nullptr;
      for (const Kind_Info& k : Kinds)
        if (tokens[0] == k.Word) kind = &k;
      if (!kind) p.Fail("unknown kind \"" + std::string(tokens[0]) + "\"");
      Map_Entry e = Parse_Entry(p, *kind, tokens, line_number);
      // Names are unique across all kinds, not just within one, which lets Find go by the name
      // alone.
      if (!names.insert(e.Name).second) p.Fail("the name \"" + e.Name + "\" is used twice");
      map.Entries.push_back(std::move(e));
    }
    // Tested after the loop, as the map line may be the last one, and thrown inside the try so
    // that it leaves as a Failure like the others.
    if (map.Name.empty()) throw Parse_Error{std::string(file_name) + ": has no map line (map <Name>)"};
  } catch (const Parse_Error& e) {
    return Failure{e.Text};
  }
  return map;
}

Result<Map_Data> Map_Data::Load_File(const std::string& path) {
  // Binary mode hands over the bytes as they are on every platform; Parse takes off the '\r'
  // itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure{path + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  if (s.size() > Max_Map_Bytes) return Failure{path + ": is larger than a map may be"};
  return Parse(s, path);
}

// Null when no entry has the name. The pointer leads into Entries, so adding or removing entries
// may leave it dangling, and it must not outlive the map.
const Map_Entry* Map_Data::Find(std::string_view name) const {
  for (const Map_Entry& e : Entries)
    if (e.Name == name) return &e;
  return nullptr;
}

// Keeps the order of the file and is empty when there is no such entry. The pointers last as long
// as those from Find.
std::vector<const Map_Entry*> Map_Data::Of_Kind(Map_Entry_Kind kind) const {
  std::vector<const Map_Entry*> out;
  for (const Map_Entry& e : Entries)
    if (e.Kind == kind) out.push_back(&e);
  return out;
}

Nav_Geometry Map_Data::Navigation_Geometry() const {
  Nav_Geometry g;
  for (const Map_Entry& e : Entries) {
    if (!e.Shape || !e.Navigation) continue;
    switch (e.Kind) {
      case Map_Entry_Kind::Ground:
      case Map_Entry_Kind::Walkable: Add_Shape(g, e, true); break;
      case Map_Entry_Kind::Obstacle:
      case Map_Entry_Kind::Tree:
      case Map_Entry_Kind::House:
      case Map_Entry_Kind::Water: Add_Shape(g, e, false); break;
      case Map_Entry_Kind::Prop:
        // Parse leaves Navigation set on a prop only when it is solid, so this test matters for
        // entries that other code puts into Entries.
        if (e.Solid) Add_Shape(g, e, false);
        break;
      // The remaining kinds, such as triggers and stations, add no triangles even though their
      // Navigation is true by default.
      default: break;
    }
  }
  return g;
}

}  // namespace wh
