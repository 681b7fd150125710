#include "engine/Json.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <vector>

namespace wh {
namespace {

using Ordered = nlohmann::ordered_json;

// What nlohmann would get wrong is refused before it runs. Its parser is
// iterative, but our values are written out and destroyed by recursion, so a
// text nested deeper than
// Json::Max_Depth is refused (brackets inside strings do not count). And it
// takes a NUL byte for the end of the text, accepting "1\0garbage"; a NUL is
// never valid JSON, not even inside a string.
std::optional<std::string> Find_Unsafe(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0') return "NUL byte at byte " + std::to_string(i);
    if (in_string) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > Json::Max_Depth)
        return "nesting deeper than " + std::to_string(Json::Max_Depth) + " levels at byte " +
               std::to_string(i);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

Ordered To_Library(const Json& j) {
  switch (j.Get_Type()) {
    case Json::Type::Null: return nullptr;
    case Json::Type::Bool: return j.As_Bool();
    case Json::Type::Int: return j.As_Int();
    case Json::Type::Float: return j.As_Float();
    case Json::Type::String: return j.As_String();
    case Json::Type::Array: {
      Ordered out = Ordered::array();
      for (const Json& item : j.Items()) out.push_back(To_Library(item));
      return out;
    }
    case Json::Type::Object: {
      Ordered out = Ordered::object();
      for (const auto& [key, value] : j.Members()) out[key] = To_Library(value);
      return out;
    }
  }
  return nullptr;
}

// The library's message, as a reader of the text wants it: where, what was
// found and what was expected, without the library's error number, and with
// the quoted input ("last read: '...'") cut short, since a damaged file or a
// hostile peer may put megabytes into one token.
std::string Reader_Message(std::string what) {
  constexpr std::size_t Max_Quoted = 40;  // [Units: bytes]
  if (what.rfind("[json.exception.", 0) == 0) {
    const std::size_t close = what.find("] ");
    if (close != std::string::npos) what.erase(0, close + 2);
  }
  if (what.rfind("parse error at ", 0) == 0) what.erase(0, 15);
  std::string context;
  const std::string syntax = "syntax error while parsing ";
  if (const std::size_t at = what.find(syntax); at != std::string::npos) {
    const std::size_t dash = what.find(" - ", at);
    if (dash != std::string::npos) {
      context = what.substr(at + syntax.size(), dash - at - syntax.size());
      what.erase(at, dash + 3 - at);
    }
  }
  const std::string last_read = "last read: '";
  if (const std::size_t at = what.find(last_read); at != std::string::npos) {
    const std::size_t from = at + last_read.size();
    std::size_t end = what.find("'", from);
    // The token itself may hold a quote; the library closes it with "'" at
    // the end or before "; expected".
    const std::size_t expected_at = what.find("'; expected", from);
    if (expected_at != std::string::npos) end = expected_at;
    else if (!what.empty() && what.back() == '\'') end = what.size() - 1;
    if (end != std::string::npos && end - from > Max_Quoted)
      what.replace(from, end - from, Quote_Bounded(std::string_view(what).substr(from, end - from), Max_Quoted));
  }
  if (what.find("expected") == std::string::npos && context == "value") what += "; expected a JSON value";
  if (!context.empty()) what += " (while reading " + context + ")";
  return what;
}

const Json::Array Empty_Array;
const Json::Object Empty_Object;

}  // namespace

namespace {

// Builds our value straight from the parser's events, with no library tree
// in between. A key given twice in one object keeps its first place and its
// last value, as the library's own ordered objects do.
class Json_Builder : public nlohmann::json_sax<Ordered> {
 public:
  std::optional<Json> Result;
  std::string Error = "not JSON";

  bool null() override { return Add(Json()); }
  bool boolean(bool v) override { return Add(Json(v)); }
  bool number_integer(number_integer_t v) override { return Add(Json(static_cast<std::int64_t>(v))); }
  bool number_unsigned(number_unsigned_t v) override { return Add(Json(static_cast<std::uint64_t>(v))); }
  bool number_float(number_float_t v, const string_t&) override { return Add(Json(static_cast<double>(v))); }
  bool string(string_t& v) override { return Add(Json(std::move(v))); }
  bool binary(binary_t&) override { return false; }  // JSON text has none
  bool start_object(std::size_t) override {
    Open_.push_back(Frame{true, {}, {}, {}});
    return true;
  }
  bool key(string_t& k) override {
    Open_.back().Key = std::move(k);
    return true;
  }
  bool end_object() override {
    Json::Object members = Without_Repeats(std::move(Open_.back().Members));
    Open_.pop_back();
    return Add(Json(std::move(members)));
  }
  bool start_array(std::size_t) override {
    Open_.push_back(Frame{false, {}, {}, {}});
    return true;
  }
  bool end_array() override {
    Json::Array items = std::move(Open_.back().Items);
    Open_.pop_back();
    return Add(Json(std::move(items)));
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    Error = Reader_Message(e.what());
    return false;
  }

 private:
  struct Frame {
    bool Is_Object;
    Json::Array Items;
    Json::Object Members;
    std::string Key;
  };

  bool Add(Json value) {
    if (Open_.empty()) {
      Result = std::move(value);
    } else if (Frame& top = Open_.back(); top.Is_Object) {
      top.Members.emplace_back(std::move(top.Key), std::move(value));
    } else {
      top.Items.push_back(std::move(value));
    }
    return true;
  }

  // Whether a key is given twice. Most objects are small, and comparing
  // their keys pair by pair costs no allocation; larger ones go through a hash.
  static bool Has_Repeats(const Json::Object& members) {
    constexpr std::size_t Small = 16;
    if (members.size() <= Small) {
      for (std::size_t i = 1; i < members.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
          if (members[i].first == members[j].first) return true;
      return false;
    }
    std::unordered_map<std::string_view, std::size_t> first;
    first.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i)
      if (!first.emplace(members[i].first, i).second) return true;
    return false;
  }

  static Json::Object Without_Repeats(Json::Object members) {
    if (!Has_Repeats(members)) return members;
    Json::Object kept;
    std::unordered_map<std::string, std::size_t> place;
    for (auto& [key, value] : members) {
      if (auto it = place.find(key); it != place.end()) {
        kept[it->second].second = std::move(value);
      } else {
        place.emplace(key, kept.size());
        kept.emplace_back(std::move(key), std::move(value));
      }
    }
    return kept;
  }

  std::vector<Frame> Open_;
};

}  // namespace

Result<Json> Json::Parse(std::string_view text) {
  if (std::optional<std::string> unsafe = Find_Unsafe(text)) return Failure{std::move(*unsafe)};
  Json_Builder builder;
  if (!Ordered::sax_parse(text, &builder) || !builder.Result) return Failure{builder.Error};
  return std::move(*builder.Result);
}

std::string Json::Dump() const {
  return To_Library(*this).dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

bool Json::As_Bool(bool def) const {
  const bool* b = std::get_if<bool>(&Value_);
  return b ? *b : def;
}

std::int64_t Json::As_Int(std::int64_t def) const {
  const std::int64_t* i = std::get_if<std::int64_t>(&Value_);
  return i ? *i : def;
}

double Json::As_Float(double def) const {
  if (const double* f = std::get_if<double>(&Value_)) return *f;
  if (const std::int64_t* i = std::get_if<std::int64_t>(&Value_)) return static_cast<double>(*i);
  return def;
}

std::string Json::As_String(std::string_view def) const {
  const std::string* s = std::get_if<std::string>(&Value_);
  return s ? *s : std::string(def);
}

const Json* Json::Get(std::string_view key) const {
  const Object* members = std::get_if<Object>(&Value_);
  if (!members) return nullptr;
  for (const Member& m : *members)
    if (m.first == key) return &m.second;
  return nullptr;
}

Json* Json::Get(std::string_view key) {
  return const_cast<Json*>(static_cast<const Json&>(*this).Get(key));
}

const Json* Json::At(std::size_t index) const {
  const Array* items = std::get_if<Array>(&Value_);
  return items && index < items->size() ? &(*items)[index] : nullptr;
}

Json* Json::At(std::size_t index) {
  return const_cast<Json*>(static_cast<const Json&>(*this).At(index));
}

std::size_t Json::Size() const {
  if (const Array* items = std::get_if<Array>(&Value_)) return items->size();
  if (const Object* members = std::get_if<Object>(&Value_)) return members->size();
  return 0;
}

const Json::Array& Json::Items() const {
  const Array* items = std::get_if<Array>(&Value_);
  return items ? *items : Empty_Array;
}

const Json::Object& Json::Members() const {
  const Object* members = std::get_if<Object>(&Value_);
  return members ? *members : Empty_Object;
}

bool Json::Set(std::string key, Json value) {
  if (Is_Null()) Value_ = Object{};
  Object* members = std::get_if<Object>(&Value_);
  if (!members) {
    Log::Error("json: cannot set member \"" + key + "\" on a value that is not an object");
    return false;
  }
  if (Json* existing = Get(key))
    *existing = std::move(value);
  else
    members->emplace_back(std::move(key), std::move(value));
  return true;
}

bool Json::Push(Json value) {
  if (Is_Null()) Value_ = Array{};
  Array* items = std::get_if<Array>(&Value_);
  if (!items) {
    Log::Error("json: cannot append to a value that is not an array");
    return false;
  }
  items->push_back(std::move(value));
  return true;
}

bool Json::Remove(std::string_view key) {
  Object* members = std::get_if<Object>(&Value_);
  if (!members) return false;
  for (auto it = members->begin(); it != members->end(); ++it) {
    if (it->first == key) {
      members->erase(it);
      return true;
    }
  }
  return false;
}

bool operator==(const Json& a, const Json& b) { return a.Value_ == b.Value_; }

}  // namespace wh
