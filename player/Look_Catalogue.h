// The catalogue of every resource the looks load (cat models, worn items,
// fur, eyes, costume and footwear textures, interface icons), as data in
// assets/catalogue/*.txt. Each entry names a simple stand-in shape and colour
// for the art, and is registered in the engine's resources at start, so every
// path resolves. One entry per line:
//
//   texture PATH colour=#RRGGBB                    a flat-coloured material layer
//           [marking=stripes|patches|points        for a fur, its marking drawn
//            marking_colour=#RRGGBB]               in a colour of its own
//   sprite  PATH [size=W,H] shape=S|glyph=G [colour=#RRGGBB] [glyph_colour=#RRGGBB]
//                                                  an interface picture (pixels), drawn as a
//                                                  disc, diamond, square, ring or triangle
//                                                  and/or a glyph of the interface font
//   item    PATH shape=cone size=X,Y,Z colour=#RRGGBB [at=X,Y,Z]
//                [currency=C price=P level=L]      a worn model: one shape, placed
//                                                  at its offset from the point;
//                                                  with a price, the shop's record
//                                                  (Item_Stats) of what it costs
//   item    PATH [currency=C] price=P [level=L]    an item worn as a texture (a
//                                                  costume): its price record alone
//   cat     PATH colour=#RRGGBB [scale=S]          a cat model with its skeleton
//   sound   PATH [length=S]                        a clip (seconds; 0 or none:
//                                                  heard until stopped)
//
// '#' at the start of a line is a comment. A malformed line is logged with
// its file and line number and left out; the rest still loads.
#pragma once

#include <string>
#include <string_view>

namespace wh {

class Engine;
class Resources;

// Registers the entries of one catalogue text; returns how many were registered.
int Register_Catalogue_Text(Resources& resources, std::string_view text, std::string_view source_name);
// Every *.txt in the folder, in name order; -1 (one log line) when the folder
// cannot be read.
int Register_Catalogue_Folder(Resources& resources, const std::string& folder);

// At start: registers assets/catalogue into the engine's resources.
void Register_Look_Catalogue(Engine& engine);

}  // namespace wh
