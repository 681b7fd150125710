#include "engine/Json.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace wh {
namespace {

using Ordered = nlohmann::ordered_json;

// What nlohmann would get wrong is refused before it runs. Its parser is
// iterative, but converting its result is not, so a text nested deeper than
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

// Parses again only to learn why the text failed: the non-throwing parse
// says no more than that it did.
class Error_Reader : public nlohmann::json_sax<Ordered> {
 public:
  std::string Error = "not JSON";

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    Error = e.what();
    return false;
  }
};

std::string Why_Not_Json(std::string_view text) {
  Error_Reader reader;
  Ordered::sax_parse(text, &reader);
  return reader.Error;
}

Json From_Library(const Ordered& j) {
  switch (j.type()) {
    case Ordered::value_t::boolean: return Json(j.get<bool>());
    case Ordered::value_t::number_integer: return Json(j.get<std::int64_t>());
    case Ordered::value_t::number_unsigned: return Json(j.get<std::uint64_t>());
    case Ordered::value_t::number_float: return Json(j.get<double>());
    case Ordered::value_t::string: return Json(j.get_ref<const std::string&>());
    case Ordered::value_t::array: {
      Json::Array items;
      items.reserve(j.size());
      for (const Ordered& item : j) items.push_back(From_Library(item));
      return Json(std::move(items));
    }
    case Ordered::value_t::object: {
      Json::Object members;
      members.reserve(j.size());
      for (const auto& [key, value] : j.items()) members.emplace_back(key, From_Library(value));
      return Json(std::move(members));
    }
    default: return Json();
  }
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

const Json::Array Empty_Array;
const Json::Object Empty_Object;

}  // namespace

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
  if (std::optional<std::string> unsafe = Find_Unsafe(text)) {
    if (error) *error = std::move(*unsafe);
    return std::nullopt;
  }
  Ordered parsed = Ordered::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    if (error) *error = Why_Not_Json(text);
    return std::nullopt;
  }
  return From_Library(parsed);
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
