/*
 * Turns script text into a list of checked commands, or into the first error with its line number.
 * Parse takes the text line by line: it cuts off the comment, splits the rest into words, builds a
 * Script_Command and checks it, either against the caller's added commands or with Check_Builtin.
 * Script_Runner later reads the arguments by index without counting them again, so the counts and
 * ranges enforced here are its preconditions. A new built-in command needs a branch in
 * Check_Builtin as well as one in the runner.
 */
#include "engine/driver/Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace wh {
namespace {

// The ranges a script's numbers are checked against, so that a typing slip
// fails with its line number instead of overflowing a frame count or
// running a play-through for years.
constexpr double Max_Wait_Seconds = 24 * 60 * 60;  // [Units: s] a day of game time
// 2,592,000 frames, which fits in an int.
constexpr int Max_Step_Frames = 24 * 60 * 60 * 30;  // [Units: frames] a day at 30 frames a second
constexpr double Max_Position = 100000;             // [Units: m] far beyond every map
constexpr double Max_Slider_Value = 1e6;

// strtod stops at the first character it cannot use, so the end must be the end of the word:
// `12abc` is refused. The finite test refuses `nan`, `inf` and overflowing input such as `1e999`.
bool Is_Number(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(v);
}

bool Is_Number_In(const std::string& s, double lo, double hi) {
  if (!Is_Number(s)) return false;
  const double v = std::strtod(s.c_str(), nullptr);
  return v >= lo && v <= hi;
}

// from_chars takes no leading blank or plus sign and reports overflow instead of wrapping. `2.5`
// is refused because parsing stops at the point, `-1` by the sign test, and `99999999999` by the
// error code.
bool Is_Count(const std::string& s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size() && v >= 0;
}

// %g keeps limits short: 100000 stays `100000`, while 1e6 becomes `1e+06`.
std::string Number_Text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// A word of the script in a message: never more than a few lines of it.
std::string Quoted(const std::string& word) { return "`" + Quote_Bounded(word) + "`"; }

// Returns the error text, or nothing when the command is well formed. It sees only the words, so
// whether a named object, widget or scene exists is found out when the command runs.
std::optional<std::string> Check_Builtin(const Script_Command& c) {
  const auto& a = c.Args;
  auto need = [&](std::size_t lo, std::size_t hi) -> std::optional<std::string> {
    if (a.size() < lo || a.size() > hi) {
      if (lo == hi) return "`" + c.Name + "` takes " + std::to_string(lo) + " argument(s)";
      return "`" + c.Name + "` takes " + std::to_string(lo) + " to " + std::to_string(hi) + " arguments";
    }
    return std::nullopt;
  };
  // Checks every argument from index `from` onward, and tells a word that is no number apart from
  // a number out of range.
  auto numbers = [&](std::size_t from, double lo, double hi) -> std::optional<std::string> {
    for (std::size_t i = from; i < a.size(); ++i) {
      if (!Is_Number(a[i])) return Quoted(a[i]) + " is not a number";
      if (!Is_Number_In(a[i], lo, hi))
        return Quoted(a[i]) + " is outside " + Number_Text(lo) + " .. " + Number_Text(hi);
    }
    return std::nullopt;
  };
  const std::string& n = c.Name;
  if (n == "step") {
    if (auto e = need(1, 1)) return e;
    // Is_Count has to come first: it proves that the word is a whole number that fits an int, so
    // atoi can read it. `2592000` passes and `2592001` is refused.
    if (!Is_Count(a[0]) || std::atoi(a[0].c_str()) > Max_Step_Frames)
      return "`step` needs a whole number of frames, 0 to " + std::to_string(Max_Step_Frames) + " (a day)";
    return std::nullopt;
  }
  if (n == "wait") {
    if (auto e = need(1, 1)) return e;
    if (!Is_Number_In(a[0], 0, Max_Wait_Seconds))
      return "`wait` needs 0 to " + std::to_string(int(Max_Wait_Seconds)) + " seconds (a day), not " + Quoted(a[0]);
    return std::nullopt;
  }
  if (n == "stick" || n == "look") {
    if (auto e = need(2, 2)) return e;
    return numbers(0, -1, 1);
  }
  if (n == "teleport") {
    if (auto e = need(3, 3)) return e;
    return numbers(0, -Max_Position, Max_Position);
  }
  if (n == "press" || n == "release" || n == "tap" || n == "enter" || n == "approach" || n == "load" ||
      n == "date")
    return need(1, 1);
  if (n == "click") return need(1, 2);
  if (n == "type") return need(2, 2);
  if (n == "slide") {
    if (auto e = need(2, 2)) return e;
    // Starts at 1 because argument 0 is the widget's name.
    return numbers(1, -Max_Slider_Value, Max_Slider_Value);
  }
  if (n == "toggle") {
    if (auto e = need(2, 2)) return e;
    if (a[1] != "on" && a[1] != "off") return "`toggle` takes on or off";
    return std::nullopt;
  }
  if (n == "print") {
    if (a.empty()) return "`print` needs what to print";
    const std::string& w = a[0];
    if (w == "scene" || w == "save" || w == "player" || w == "widgets" || w == "log") {
      if (a.size() != 1) return "`print " + w + "` takes no further argument";
      return std::nullopt;
    }
    if (w == "text" || w == "store" || w == "count" || w == "objects") {
      if (a.size() != 2) return "`print " + w + "` takes one name";
      return std::nullopt;
    }
    return std::nullopt;  // added print kinds are checked when they run
  }
  if (n == "expect") {
    if (a.empty()) return "`expect` needs what to check";
    const std::string& w = a[0];
    if (w == "scene" || w == "visible" || w == "hidden" || w == "log") {
      if (a.size() != 2) return "`expect " + w + "` takes one argument";
      return std::nullopt;
    }
    if (w == "text" || w == "store") {
      if (a.size() != 3) return "`expect " + w + "` takes a name and a \"quoted\" value";
      return std::nullopt;
    }
    if (w == "count") {
      if (a.size() != 3 || !Is_Count(a[2])) return "`expect count` takes a tag and a whole number";
      return std::nullopt;
    }
    // Unlike `print`, `expect` has no added kinds, and Do_Expect has no branch for an unknown one,
    // so it must be refused here.
    return "unknown `expect " + Quote_Bounded(w) + "`";
  }
  return "unknown command " + Quoted(n);
}

}  // namespace

// A quote opens a quoted word only at the start of a word, and `""` gives an empty word, which is
// how a script can expect an empty text. The closing quote ends the word even without a blank
// after it, so `"a"b` gives `a` and `b`.
Result<std::vector<std::string>> Script::Split_Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          char e = line[i++];
          // `\n` becomes a line break; any other escaped character stands for itself, which covers
          // `\"` and `\\`.
          word.push_back(e == 'n' ? '\n' : e);
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word.push_back(c);
        }
      }
      if (!closed) return Failure{"unclosed quote"};
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word.push_back(line[i++]);
    }
    words.push_back(std::move(word));
  }
  return words;
}

Result<Script, Script_Error> Script::Parse(std::string_view text,
                                           const std::map<std::string, Script_Command_Spec>& extra) {
  Script script;
  int line_no = 0;
  std::size_t pos = 0;
  // The test is <= so that empty text still makes one pass with an empty line. The two tests of
  // `end` against the text's size leave the loop after the last line.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++line_no;
    // Drops the carriage return of Windows line ends, which would otherwise stick to the last
    // word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A '#' outside quotes starts a comment.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      // Skips the escaped character, so that `\"` inside quotes does not end them and expose a
      // later '#'. Cutting the comment before splitting also keeps a lone quote in a comment from
      // failing the line.
      if (line[i] == '\\' && quoted) { ++i; continue; }
      if (line[i] == '"') quoted = !quoted;
      if (line[i] == '#' && !quoted) { line = line.substr(0, i); break; }
    }
    auto words = Split_Words(line);
    if (!words) return Failure{Script_Error{line_no, words.Error()}};
    if (words->empty()) {
      if (end == text.size()) break;
      continue;
    }
    Script_Command c;
    c.Line = line_no;
    c.Name = (*words)[0];
    c.Args.assign(words->begin() + 1, words->end());
    // The raw text after the first argument: `type Name_Input Tom the Cat`.
    std::size_t first = line.find_first_not_of(" \t");
    // `first` is a valid position here, since a line without words has already been left.
    std::size_t after_name = line.find_first_of(" \t", first);
    if (after_name != std::string_view::npos) {
      std::size_t arg0 = line.find_first_not_of(" \t", after_name);
      std::size_t after_arg0 = arg0 == std::string_view::npos ? arg0 : line.find_first_of(" \t", arg0);
      if (after_arg0 != std::string_view::npos) {
        std::size_t rest = line.find_first_not_of(" \t", after_arg0);
        if (rest != std::string_view::npos) {
          std::string_view r = line.substr(rest);
          while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.remove_suffix(1);
          c.Rest = std::string(r);
        }
      }
    }
    if (c.Name == "type" && c.Args.size() > 2) {
      // Unquoted text with blanks: the text is the rest of the line.
      c.Args.resize(1);
      // `type Name_Input Tom the Cat` arrives with four arguments and leaves with two,
      // `Name_Input` and `Tom the Cat`. This must happen before the check, which accepts exactly
      // two for `type`. Blanks between the words are kept as written.
      c.Args.push_back(c.Rest);
    }
    std::optional<std::string> problem;
    // Added commands are looked up first, so one with a built-in's name replaces the built-in
    // check. Script_Runner::Execute uses the same order.
    if (auto it = extra.find(c.Name); it != extra.end()) {
      const Script_Command_Spec& spec = it->second;
      int n = static_cast<int>(c.Args.size());
      // The spec's own Check runs only once the count fits, so it may index up to Min_Args without
      // testing.
      if (n < spec.Min_Args || (spec.Max_Args >= 0 && n > spec.Max_Args))
        problem = "`" + c.Name + "` has a wrong number of arguments";
      else if (spec.Check)
        problem = spec.Check(c);
    } else {
      problem = Check_Builtin(c);
    }
    if (problem) {
      // The commands the game adds quote their words too; a whole line of
      // megabytes never goes into the message.
      constexpr std::size_t Max_Message_Bytes = 3 * Max_Quoted_Bytes;
      return Failure{Script_Error{line_no, Quote_Bounded(*problem, Max_Message_Bytes)}};
    }
    script.Commands_.push_back(std::move(c));
    if (end == text.size()) break;
  }
  return script;
}

}  // namespace wh
