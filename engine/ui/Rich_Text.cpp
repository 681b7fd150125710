/*
 * Turns marked-up text into styled runs in three passes: the text is cut into tokens, tags without
 * a partner become literal text again, and the tokens left are walked with a stack of colours and
 * a bold depth. The last pass pops without checking, so it depends on the pairing pass having run
 * first. Tokens only view the caller's text, while the finished runs own their strings and may
 * outlive it.
 */
#include "engine/ui/Rich_Text.h"

#include <array>
#include <cstdint>
#include <utility>

namespace wh {
namespace {

// The colour names the markup knows, with their values.
struct Named_Color {
  std::string_view Name;
  // Red stands in the top byte: 0xADD8E6 is red 0xAD, green 0xD8, blue 0xE6.
  std::uint32_t Rgb;
};
constexpr std::array<Named_Color, 23> Color_Names{{
    {"aqua", 0x00FFFF},   {"black", 0x000000},   {"blue", 0x0000FF},   {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},   {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},   {"gray", 0x808080},    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000},
    {"orange", 0xFFA500}, {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0},
    {"teal", 0x008080},   {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
}};

// Six digits reach 999999 at most, so building the index cannot overflow an int.
constexpr std::size_t Max_Sprite_Digits = 6;  // a bigger index is not an icon but text

// Folds ASCII letters only; the bytes of a Cyrillic letter in UTF-8 pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool Equals_Ignoring_Case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool Starts_Ignoring_Case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Equals_Ignoring_Case(text.substr(0, prefix.size()), prefix);
}

int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A tag value may be quoted: <color="red">.
std::string_view Unquote(std::string_view v) {
  // The size check keeps a lone quote from counting as both the opening and the closing one.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

enum class Token_Kind { Literal, Open_Bold, Close_Bold, Open_Color, Close_Color, Sprite };

struct Token {
  Token_Kind Kind = Token_Kind::Literal;
  std::string_view Raw;  // the text as written, shown when the tag stays literal
  Color Colour;
  int Sprite_Index = -1;
  std::string_view Sprite_Name;
};

// What the text between '<' and '>' means; Literal when nothing.
Token Read_Tag(std::string_view raw) {
  Token t;
  t.Raw = raw;
  // The raw text includes both brackets, so it is at least "<>" and the subtraction cannot wrap.
  std::string_view body = raw.substr(1, raw.size() - 2);
  if (Equals_Ignoring_Case(body, "b")) {
    t.Kind = Token_Kind::Open_Bold;
  } else if (Equals_Ignoring_Case(body, "/b")) {
    t.Kind = Token_Kind::Close_Bold;
  } else if (Equals_Ignoring_Case(body, "/color")) {
    t.Kind = Token_Kind::Close_Color;
  } else if (Starts_Ignoring_Case(body, "color=")) {
    // A value that is no colour leaves the kind Literal, so the tag is shown as written.
    if (auto c = Parse_Color_Value(Unquote(body.substr(6)))) {
      t.Kind = Token_Kind::Open_Color;
      t.Colour = *c;
    }
  } else if (Starts_Ignoring_Case(body, "sprite=")) {
    std::string_view digits = Unquote(body.substr(7));
    bool ok = !digits.empty() && digits.size() <= Max_Sprite_Digits;
    int index = 0;
    for (std::size_t k = 0; ok && k < digits.size(); ++k) {
      if (digits[k] < '0' || digits[k] > '9') ok = false;
      else index = index * 10 + (digits[k] - '0');
    }
    if (ok) {
      t.Kind = Token_Kind::Sprite;
      t.Sprite_Index = index;
    }
  } else if (Starts_Ignoring_Case(body, "sprite name=")) {
    std::string_view name = Unquote(body.substr(12));
    bool ok = !name.empty();
    // A name with a space or a stray quote in it makes the whole tag literal.
    for (char c : name)
      if (c == ' ' || c == '"' || c == '<') ok = false;
    if (ok) {
      t.Kind = Token_Kind::Sprite;
      t.Sprite_Name = name;
    }
  }
  return t;
}

// Cuts the text at each recognised tag. For "a<b>c" the tag spans 1 to 3: "a" is flushed, the tag
// is pushed, and the next literal starts at 4.
std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> out;
  std::size_t literal_start = 0;
  auto flush_literal = [&](std::size_t end) {
    if (end <= literal_start) return;
    Token literal;
    literal.Raw = text.substr(literal_start, end - literal_start);
    out.push_back(literal);
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    // Looking for either bracket lets a later '<' start afresh: in "1 < 2 <b>" the first '<' meets
    // another before any '>', so it stays text and "<b>" is still found.
    std::size_t close = text.find_first_of("<>", i + 1);
    if (close == std::string_view::npos || text[close] == '<') {
      ++i;  // a '<' that opens no tag is a character like any other
      continue;
    }
    Token tag = Read_Tag(text.substr(i, close - i + 1));
    // An unknown tag moves only the scan, not the literal's start, so "a<i>b" comes out as one
    // literal token.
    if (tag.Kind != Token_Kind::Literal) {
      flush_literal(i);
      out.push_back(tag);
      literal_start = close + 1;
    }
    i = close + 1;
  }
  flush_literal(text.size());
  return out;
}

// An opening tag counts only with its closing tag, and a closing tag only with
// an opening one: each kind pairs innermost first, apart from the other kind.
void Demote_Unpaired_Tags(std::vector<Token>& tokens) {
  // Stacks of token indices still waiting for their closing tag. Being separate, they let
  // "<b><color=red>x</b></color>" count as two good pairs although the tags cross.
  std::vector<std::size_t> bold, colour;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    switch (t.Kind) {
      case Token_Kind::Open_Bold: bold.push_back(i); break;
      case Token_Kind::Open_Color: colour.push_back(i); break;
      case Token_Kind::Close_Bold:
        if (bold.empty()) t.Kind = Token_Kind::Literal;
        else bold.pop_back();
        break;
      case Token_Kind::Close_Color:
        if (colour.empty()) t.Kind = Token_Kind::Literal;
        else colour.pop_back();
        break;
      default: break;
    }
  }
  // What is left was never closed. In "<b>a<b>c</b>" the closing tag takes the second "<b>", and
  // the first becomes text again from its Raw.
  for (std::size_t i : bold) tokens[i].Kind = Token_Kind::Literal;
  for (std::size_t i : colour) tokens[i].Kind = Token_Kind::Literal;
}

}  // namespace

std::optional<Color> Parse_Color_Value(std::string_view value) {
  if (!value.empty() && value[0] == '#') {
    std::string_view hex = value.substr(1);
    std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    bool shorthand = n <= 4;
    std::size_t per = shorthand ? 1 : 2;
    // Alpha starts at 1, so three or six digits give an opaque colour.
    std::array<float, 4> channel{1, 1, 1, 1};
    for (std::size_t k = 0; k < n / per; ++k) {
      int hi = Hex_Digit(hex[k * per]);
      // A shorthand digit stands for itself twice: "#F80" reads as FF, 88, 00, its green being 8 *
      // 16 + 8 = 136 of 255.
      int lo = shorthand ? hi : Hex_Digit(hex[k * per + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      channel[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
  }
  for (const Named_Color& n : Color_Names) {
    if (!Equals_Ignoring_Case(value, n.Name)) continue;
    auto part = [&](int shift) { return static_cast<float>((n.Rgb >> shift) & 0xFF) / 255.0f; };
    return Color{part(16), part(8), part(0), 1};
  }
  return std::nullopt;
}

std::vector<Rich_Run> Parse_Rich_Text(std::string_view text) {
  std::vector<Token> tokens = Tokenize(text);
  Demote_Unpaired_Tags(tokens);
  std::vector<Rich_Run> runs;
  std::vector<Color> colours;
  int bold_depth = 0;
  // With no colour open the run's colour stays empty, which leaves the choice to the widget.
  auto style_of = [&](Rich_Run& r) {
    if (!colours.empty()) r.Colour = colours.back();
    r.Bold = bold_depth > 0;
  };
  for (const Token& t : tokens) {
    switch (t.Kind) {
      case Token_Kind::Open_Bold: ++bold_depth; break;
      // Each closing tag left here has an opening one before it, so neither the depth nor the
      // colour stack can run below empty.
      case Token_Kind::Close_Bold: --bold_depth; break;
      case Token_Kind::Open_Color: colours.push_back(t.Colour); break;
      case Token_Kind::Close_Color: colours.pop_back(); break;
      case Token_Kind::Sprite: {
        Rich_Run r;
        r.Type = Rich_Run::Kind::Sprite;
        r.Sprite_Index = t.Sprite_Index;
        r.Sprite_Name = std::string(t.Sprite_Name);
        style_of(r);
        runs.push_back(std::move(r));
        break;
      }
      case Token_Kind::Literal: {
        Rich_Run r;
        style_of(r);
        // Joins text whose style did not change, including tags demoted to text: "a</b>c" is three
        // tokens but one run. A sprite between two texts keeps them apart.
        if (!runs.empty() && runs.back().Type == Rich_Run::Kind::Text && runs.back().Colour == r.Colour &&
            runs.back().Bold == r.Bold) {
          runs.back().Text += t.Raw;
        } else {
          r.Text = std::string(t.Raw);
          runs.push_back(std::move(r));
        }
        break;
      }
    }
  }
  return runs;
}

std::string Rich_Plain_Text(const std::vector<Rich_Run>& runs) {
  std::string out;
  for (const Rich_Run& r : runs) {
    // A sprite has either a name or an index; the name decides which form is written.
    if (r.Type == Rich_Run::Kind::Text) out += r.Text;
    else if (!r.Sprite_Name.empty()) out += "[sprite name=" + r.Sprite_Name + "]";
    else out += "[sprite=" + std::to_string(r.Sprite_Index) + "]";
  }
  return out;
}

std::string Rich_Plain_Text(std::string_view text) { return Rich_Plain_Text(Parse_Rich_Text(text)); }

}  // namespace wh
