/*
 * Turns the text files of the look catalogue into registered textures, sprites, sounds and object
 * templates. Register_Look_Catalogue finds the folder, Register_Catalogue_Folder reads its .txt
 * files in name order, and Register_Catalogue_Text takes them line by line through Split_Entry and
 * Entry_Reader. Errors travel back as an optional string in which a value means refusal, and they
 * are logged with file and line number. A line is checked in full before anything is registered,
 * so a refused one leaves nothing behind and the rest of the file still loads.
 */
#include "player/Look_Catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/Assets_Folder.h"
#include "core/Item_Stats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Rich_Text.h"
#include "player/Cat_Model.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// [Units: pixels] the size of an interface picture without one given
constexpr int Default_Sprite_Size = 64;

struct Shape_Name {
  std::string_view Name;
  Stand_In_Kind Kind;
};
// Names are matched exactly, including case. The refusal text in Item lists them by hand, so a new
// shape has to be added there too.
constexpr Shape_Name Shape_Names[] = {
    {"box", Stand_In_Kind::Box},           {"sphere", Stand_In_Kind::Sphere}, {"capsule", Stand_In_Kind::Capsule},
    {"cylinder", Stand_In_Kind::Cylinder}, {"cone", Stand_In_Kind::Cone},     {"ribbon", Stand_In_Kind::Ribbon},
};

struct Marking_Name {
  std::string_view Name;
  Fur_Marking Marking;
};
// The refusal text in Texture repeats these names and has to change with them.
constexpr Marking_Name Marking_Names[] = {
    {"stripes", Fur_Marking::Stripes}, {"patches", Fur_Marking::Patches}, {"points", Fur_Marking::Points}};

// Accepts text only if the number uses up all of it: "1.5" passes and "1.5x" does not. The finite
// check turns away "inf" and "nan", which strtof parses, as well as values too large for a float.
std::optional<float> Parse_Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Splits at commas and wants exactly `count` numbers: for a count of 2, "64,32" passes, "64" is
// too short, and "64,,32" fails on its empty middle part.
std::optional<std::vector<float>> Parse_Numbers(const std::string& text, std::size_t count) {
  std::vector<float> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    auto v = Parse_Number(part);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

// [Limit] what a shop item's price record may hold
constexpr int Max_Currency = 4;           // the inventory's five currencies
// Fits a 32-bit int, which lets Whole narrow its long after the range check.
constexpr int Max_Price = 100000000;
constexpr int Max_Required_Level = 50;    // the character's level cap

// The shapes a sprite's stand-in may be drawn as.
constexpr std::array<std::string_view, 5> Sprite_Shapes{"disc", "diamond", "square", "ring", "triangle"};

struct Item_Price {
  int Currency, Price, Level;
};

// One line taken apart: its kind, its path and its key=value settings.
struct Entry {
  // Settings are kept sorted by key, so when a line has several unknown settings the
  // alphabetically first is the one reported.
  std::string Kind, Path;
  std::map<std::string, std::string> Settings;
};

// The error of a line, or none when it registered.
class Entry_Reader {
 public:
  // Keeps references to both arguments, so a reader must not outlive its entry. Templates run
  // later than that and therefore capture copies.
  Entry_Reader(Resources& resources, const Entry& entry) : Resources_(resources), Entry_(entry) {}

  std::optional<std::string> Register() {
    if (Entry_.Kind == "texture") return Texture();
    if (Entry_.Kind == "sprite") return Sprite();
    if (Entry_.Kind == "item") return Item();
    if (Entry_.Kind == "cat") return Cat();
    if (Entry_.Kind == "sound") return Sound();
    return "unknown kind \"" + Entry_.Kind + "\"";
  }

 private:
  // Called first by each kind's handler, so a misspelt key such as "color" refuses the line
  // instead of silently leaving a default in place.
  std::optional<std::string> Check_Known(std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : Entry_.Settings)
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) return "unknown setting \"" + key + "\"";
    return std::nullopt;
  }
  // The colour is required. `error` is filled exactly when nothing is returned, so callers can
  // pass it straight on.
  std::optional<Color> Colour(std::string* error) {
    auto it = Entry_.Settings.find("colour");
    if (it == Entry_.Settings.end()) {
      *error = "no colour";
      return std::nullopt;
    }
    auto c = Parse_Color_Value(it->second);
    if (!c) *error = "colour \"" + it->second + "\" is not a colour";
    return c;
  }
  // A list of `count` numbers under `key`; `fallback` when absent.
  std::optional<std::vector<float>> Numbers(const std::string& key, std::size_t count, std::vector<float> fallback,
                                            bool positive, std::string* error) {
    auto it = Entry_.Settings.find(key);
    if (it == Entry_.Settings.end()) {
      // An empty fallback marks the setting as required; Item uses that for size.
      if (fallback.empty()) *error = "no " + key;
      return fallback.empty() ? std::nullopt : std::optional(fallback);
    }
    auto v = Parse_Numbers(it->second, count);
    // With `positive` set, zero is refused as well as negative numbers, so a size or scale never
    // collapses to nothing.
    bool sound = v && (!positive || std::all_of(v->begin(), v->end(), [](float x) { return x > 0; }));
    if (!sound) {
      *error = key + " \"" + it->second + "\" is not " + std::to_string(count) + (positive ? " positive" : "") +
               " number(s)";
      return std::nullopt;
    }
    return v;
  }

  std::optional<std::string> Texture() {
    if (auto e = Check_Known({"colour", "marking", "marking_colour"})) return e;
    std::string error;
    auto colour = Colour(&error);
    if (!colour) return error;
    Look_Texture texture{Entry_.Path, *colour};
    auto marking = Entry_.Settings.find("marking");
    auto marking_colour = Entry_.Settings.find("marking_colour");
    // True when exactly one of the two settings is present. With neither, the texture is
    // registered unmarked.
    if ((marking == Entry_.Settings.end()) != (marking_colour == Entry_.Settings.end()))
      return std::string("a marking needs both marking= and marking_colour=");
    if (marking != Entry_.Settings.end()) {
      const Marking_Name* known = nullptr;
      for (const Marking_Name& m : Marking_Names)
        if (m.Name == marking->second) known = &m;
      if (!known) return "marking \"" + marking->second + "\" is not one of stripes, patches, points";
      auto c = Parse_Color_Value(marking_colour->second);
      if (!c) return "marking_colour \"" + marking_colour->second + "\" is not a colour";
      texture.Marking = static_cast<int>(known->Marking);
      texture.Marking_Colour = *c;
    }
    Resources_.Register(Entry_.Path, texture);
    return std::nullopt;
  }

  std::optional<std::string> Sound() {
    if (auto e = Check_Known({"length"})) return e;
    std::string error;
    // Without length= the sound is registered with length 0.
    auto length = Numbers("length", 1, {0}, false, &error);
    // A negative length parses without trouble and leaves `error` empty, which is how the two
    // failures are told apart here.
    if (!length || (*length)[0] < 0) return error.empty() ? std::string("length is negative") : error;
    Resources_.Register(Entry_.Path, Sound_Asset{Entry_.Path, (*length)[0]});
    return std::nullopt;
  }

  std::optional<std::string> Sprite() {
    if (auto e = Check_Known({"size", "shape", "glyph", "colour", "glyph_colour"})) return e;
    std::string error;
    auto size = Numbers("size", 2, {Default_Sprite_Size, Default_Sprite_Size}, true, &error);
    if (!size) return error;
    // The conversion cuts off fractions, so a width of 48.9 becomes 48.
    Texture_Asset sprite{Entry_.Path, static_cast<int>((*size)[0]), static_cast<int>((*size)[1])};
    if (auto it = Entry_.Settings.find("shape"); it != Entry_.Settings.end()) {
      if (std::find(Sprite_Shapes.begin(), Sprite_Shapes.end(), it->second) == Sprite_Shapes.end())
        return "shape \"" + it->second + "\" is not disc, diamond, square, ring or triangle";
      sprite.Shape = it->second;
    }
    if (auto it = Entry_.Settings.find("glyph"); it != Entry_.Settings.end()) sprite.Glyph = it->second;
    // The picture says what it is at a glance, so it must show something.
    if (!sprite.Drawn()) return "a sprite needs shape= or glyph= (what is drawn for it)";
    // Both colours are optional and read the same way; an absent one keeps the default of
    // Texture_Asset.
    for (auto [key, into] : {std::pair{"colour", &sprite.Colour}, std::pair{"glyph_colour", &sprite.Glyph_Colour}}) {
      auto it = Entry_.Settings.find(key);
      if (it == Entry_.Settings.end()) continue;
      auto c = Parse_Color_Value(it->second);
      if (!c) return std::string(key) + " \"" + it->second + "\" is not a colour";
      *into = *c;
    }
    Resources_.Register(Entry_.Path, sprite);
    return std::nullopt;
  }

  // A whole number under `key` within [lo, hi]; `fallback` when absent.
  std::optional<int> Whole(const std::string& key, int lo, int hi, int fallback, std::string* error) {
    auto it = Entry_.Settings.find(key);
    if (it == Entry_.Settings.end()) return fallback;
    const std::string& text = it->second;
    char* end = nullptr;
    // A number too large for long comes back as the largest or smallest long, which lies outside
    // the ranges used here and is refused. "7.5" is refused too, because parsing stops at the
    // point.
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || v < lo || v > hi) {
      *error = key + " \"" + text + "\" is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
      return std::nullopt;
    }
    return static_cast<int>(v);
  }

  std::optional<std::string> Item() {
    if (auto e = Check_Known({"shape", "size", "colour", "at", "currency", "price", "level"})) return e;
    // Any one of these three settings makes the item a drawn one, and then all three are required:
    // "size=1,1,1 price=20" is refused for its missing colour instead of being taken as a bare
    // price record.
    if (!Entry_.Settings.count("shape") && !Entry_.Settings.count("size") && !Entry_.Settings.count("colour"))
      return Price_Record();
    std::string error;
    auto colour = Colour(&error);
    if (!colour) return error;
    auto shape_it = Entry_.Settings.find("shape");
    if (shape_it == Entry_.Settings.end()) return std::string("no shape");
    const Shape_Name* shape = nullptr;
    for (const Shape_Name& s : Shape_Names)
      if (s.Name == shape_it->second) shape = &s;
    if (!shape) return "shape \"" + shape_it->second + "\" is not one of box, sphere, capsule, cylinder, cone, ribbon";
    auto size = Numbers("size", 3, {}, true, &error);
    if (!size) return error;
    auto at = Numbers("at", 3, {0, 0, 0}, false, &error);
    if (!at) return error;
    auto currency = Whole("currency", 0, Max_Currency, 0, &error);
    if (!currency) return error;
    auto price = Whole("price", 0, Max_Price, 0, &error);
    if (!price) return error;
    auto level = Whole("level", 0, Max_Required_Level, 0, &error);
    if (!level) return error;
    // What counts is that price= is present, not its value: price=0 still gives the object
    // Item_Stats. A currency= or level= without price= is checked for range but adds no stats.
    bool sold = Entry_.Settings.count("price") > 0;
    Item_Price stats{*currency, *price, *level};
    std::string name = Object_Name();
    Stand_In_Kind kind = shape->Kind;
    Vec3 extent{(*size)[0], (*size)[1], (*size)[2]};
    Vec3 offset{(*at)[0], (*at)[1], (*at)[2]};
    Color c = *colour;
    // The function runs whenever the template is instantiated, after this reader and its entry are
    // gone, so it captures plain copies and not `this`. The shape is a child of the root so that
    // at= shifts the drawing while the item's own origin stays put.
    Resources_.Register_Template(Entry_.Path, [name, kind, extent, offset, c, sold, stats](Engine& engine) -> Scene_Object& {
      Scene_Object& root = engine.Create_Object(name);
      if (sold) root.Add_Component<Item_Stats>(stats.Currency, stats.Price, stats.Level);
      Scene_Object& shape_object = engine.Create_Object("Shape", &root);
      shape_object.Set_Local_Position(offset);
      shape_object.Add_Component<Stand_In_Shape>(kind, extent, c);
      return root;
    });
    return std::nullopt;
  }

  // An item whose look is a texture of the cat (a costume, footwear) has a
  // price record and nothing drawn of its own.
  std::optional<std::string> Price_Record() {
    // The price is what makes an undrawn item worth registering, so it is required here, although
    // a drawn item may go without.
    if (!Entry_.Settings.count("price")) return std::string("an item needs shape= and size=, or a price= when nothing is drawn");
    if (Entry_.Settings.count("at")) return std::string("at= places a shape, and this item has none");
    std::string error;
    // Each step runs only if the one before succeeded, so `error` keeps the first failure and an
    // empty level stands for a failure of any of the three. Once level has a value, currency and
    // price have one too.
    auto currency = Whole("currency", 0, Max_Currency, 0, &error);
    auto price = currency ? Whole("price", 0, Max_Price, 0, &error) : std::nullopt;
    auto level = price ? Whole("level", 0, Max_Required_Level, 0, &error) : std::nullopt;
    if (!level) return error;
    std::string name = Object_Name();
    Item_Price stats{*currency, *price, *level};
    Resources_.Register_Template(Entry_.Path, [name, stats](Engine& engine) -> Scene_Object& {
      Scene_Object& root = engine.Create_Object(name);
      root.Add_Component<Item_Stats>(stats.Currency, stats.Price, stats.Level);
      return root;
    });
    return std::nullopt;
  }

  std::optional<std::string> Cat() {
    if (auto e = Check_Known({"colour", "scale"})) return e;
    std::string error;
    auto colour = Colour(&error);
    if (!colour) return error;
    // One factor for the whole model, 1 when absent; the colour has no such default.
    auto scale = Numbers("scale", 1, {1}, true, &error);
    if (!scale) return error;
    Cat_Model_Style style{(*scale)[0], *colour};
    std::string name = Object_Name();
    Resources_.Register_Template(Entry_.Path, [name, style](Engine& engine) -> Scene_Object& {
      return Build_Cat_Model(engine, name, style);
    });
    return std::nullopt;
  }

  // A template's object is named after the last part of its path.
  std::string Object_Name() const {
    // "Items/Hats/Cap" gives "Cap"; a path without a slash is used whole.
    std::size_t slash = Entry_.Path.rfind('/');
    return slash == std::string::npos ? Entry_.Path : Entry_.Path.substr(slash + 1);
  }

  Resources& Resources_;
  const Entry& Entry_;
};

// Fields are separated by white space, so neither a path nor a value can contain a space. An entry
// looks like "item Items/Cap price=20".
std::optional<Entry> Split_Entry(const std::string& line, std::string* error) {
  std::stringstream in(line);
  Entry entry;
  in >> entry.Kind >> entry.Path;
  // The path is read after the kind, so this one check covers a line where either is missing.
  if (entry.Path.empty()) {
    *error = "a kind and a path are needed";
    return std::nullopt;
  }
  std::string setting;
  while (in >> setting) {
    // Splits at the first '=', so a value may itself contain one: "glyph=a=b" sets glyph to "a=b".
    // An empty key or an empty value is refused.
    std::size_t eq = setting.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == setting.size()) {
      *error = "\"" + setting + "\" is not key=value";
      return std::nullopt;
    }
    std::string key = setting.substr(0, eq);
    // emplace does not replace an existing key and reports that in `second`, which is how a
    // repeated setting is noticed.
    if (!entry.Settings.emplace(key, setting.substr(eq + 1)).second) {
      *error = "\"" + key + "\" is given twice";
      return std::nullopt;
    }
  }
  return entry;
}

}  // namespace

// Returns how many entries were registered; refused lines are logged and not counted.
int Register_Catalogue_Text(Resources& resources, std::string_view text, std::string_view source_name) {
  std::stringstream in{std::string(text)};
  std::string line;
  int line_number = 0, registered = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines and comments are skipped, so the number in a warning matches what
    // an editor shows.
    ++line_number;
    // Files are opened in binary mode, so lines ending in CR LF still carry the CR, which would
    // otherwise count as content on an otherwise blank line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    // A '#' starts a comment only as the first visible character; further along the line it is
    // ordinary text.
    if (start == std::string::npos || line[start] == '#') continue;
    std::string error;
    auto entry = Split_Entry(line, &error);
    std::optional<std::string> refused = entry ? Entry_Reader(resources, *entry).Register() : std::optional(error);
    if (refused) {
      Log::Warning("Catalogue " + std::string(source_name) + ":" + std::to_string(line_number) + ": " + *refused +
                   "; the entry is left out");
      continue;
    }
    ++registered;
  }
  return registered;
}

// Reads just the folder itself, not its subfolders. Returns -1 if it cannot be listed, as distinct
// from 0 when nothing in it registered.
int Register_Catalogue_Folder(Resources& resources, const std::string& folder) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".txt") files.push_back(it->path());
  // Reached with an error both when the folder cannot be opened and when listing breaks off
  // midway; in the second case the files found so far are dropped rather than loading part of the
  // catalogue.
  if (ec) {
    Log::Error("Catalogue folder \"" + folder + "\" cannot be read (" + ec.message() + "); no look resources");
    return -1;
  }
  // Directory listings come in no set order; sorting makes the entries register in the same
  // sequence on each run.
  std::sort(files.begin(), files.end());
  int registered = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tests the file stream, not `text`: inserting an empty file sets the fail bit on `text`
    // alone, so an empty file simply adds no entries, while one that did not open is reported.
    if (!in) {
      Log::Error("Catalogue file \"" + file.string() + "\" cannot be read; it is left out");
      continue;
    }
    registered += Register_Catalogue_Text(resources, text.str(), file.filename().string());
  }
  return registered;
}

void Register_Look_Catalogue(Engine& engine) {
  std::string assets = Find_Assets_Folder();
  if (assets.empty()) return;
  // The count and the -1 are ignored here because the folder function has already logged its
  // failure; the game then goes on without look resources from the catalogue.
  Register_Catalogue_Folder(engine.Get_Resources(), assets + "/" + std::string(Catalogue_Folder));
}

}  // namespace wh
