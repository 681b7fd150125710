/*
 * Turns members of a decoded table into typed values, leaving the caller's default in place when a
 * value cannot be used. Each read finds the member, then checks its kind before writing. Lookups
 * share a cursor that follows the table's order and fall back on a sorted index. Mismatches are
 * only counted on the way, and the destructor logs them in one line.
 */
#include "core/save/Save_Table_Reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/Log.h"

namespace wh::save {

// Only a reference to the members and a view of the name are kept, so the table and the name's
// characters must outlive the reader.
Save_Table_Reader::Save_Table_Reader(const Json& table, std::string_view table_name)
    : Members_(table.Members()), Table_Name_(table_name) {}

Save_Table_Reader::~Save_Table_Reader() {
  if (Wrong_Kinds_ == 0) return;
  Log::Warning("Saved game: " + std::to_string(Wrong_Kinds_) + " value(s) of the wrong kind in \"" +
               std::string(Table_Name_) + "\" read as missing (first: \"" + First_Wrong_ + "\")");
}

// Probes two members from the cursor, so one skipped member costs no index: with a, b, c and the
// cursor at a, asking for b finds it on the second probe and moves the cursor to c. An absent key
// leaves the cursor where it was, but does build the index.
const Json* Save_Table_Reader::Find(std::string_view key) {
  // The writer's order: the member after the last one found.
  for (std::size_t probe = Next_; probe < Members_.size() && probe < Next_ + 2; ++probe) {
    if (Members_[probe].first == key) {
      Next_ = probe + 1;
      return &Members_[probe].second;
    }
  }
  if (!Indexed_) {
    Index_.reserve(Members_.size());
    for (std::size_t i = 0; i < Members_.size(); ++i) Index_.emplace_back(Members_[i].first, i);
    // Stable, so equal keys keep their member order and the search below lands on the first of
    // them.
    std::stable_sort(Index_.begin(), Index_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Indexed_ = true;
  }
  auto it = std::lower_bound(Index_.begin(), Index_.end(), key,
                             [](const auto& entry, std::string_view k) { return entry.first < k; });
  if (it == Index_.end() || it->first != key) return nullptr;
  Next_ = it->second + 1;  // the fast path resumes after the member found
  return &Members_[it->second].second;
}

// The view points into the shared key buffer and holds only until the next built key.
std::string_view Save_Table_Reader::Built_Key(std::string_view stem, int index, std::string_view suffix) {
  Key_Buffer_.assign(stem);
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  Key_Buffer_.append(digits, end);
  Key_Buffer_ += suffix;
  return Key_Buffer_;
}

const Json* Save_Table_Reader::Find(std::string_view stem, int index, std::string_view suffix) {
  return Find(Built_Key(stem, index, suffix));
}

void Save_Table_Reader::Wrong_Kind(std::string_view key) {
  if (Wrong_Kinds_++ == 0) First_Wrong_ = std::string(key);
}

// A missing value returns false without being counted. An integer outside the range of int, such
// as 3000000000, counts as the wrong kind instead of being cut down.
bool Save_Table_Reader::Take_Int(const Json* value, std::string_view key, int& out) {
  if (!value) return false;
  if (value->Is_Int()) {
    std::int64_t v = value->As_Int();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(v);
      return true;
    }
  }
  Wrong_Kind(key);
  return false;
}

bool Save_Table_Reader::Take_Text(const Json* value, std::string_view key, std::string& out) {
  if (!value) return false;
  if (value->Is_String()) {
    out = value->As_String();
    return true;
  }
  Wrong_Kind(key);
  return false;
}

void Save_Table_Reader::Read_Int(std::string_view key, int& out) { Take_Int(Find(key), key, out); }

void Save_Table_Reader::Read_Int(std::string_view stem, int index, int& out, std::string_view suffix) {
  // Find leaves the key buffer alone, so the same view can still name the key if the kind is
  // wrong.
  std::string_view key = Built_Key(stem, index, suffix);
  Take_Int(Find(key), key, out);
}

void Save_Table_Reader::Read_Text(std::string_view key, std::string& out) { Take_Text(Find(key), key, out); }

void Save_Table_Reader::Read_Text(std::string_view stem, int index, std::string& out, std::string_view suffix) {
  std::string_view key = Built_Key(stem, index, suffix);
  Take_Text(Find(key), key, out);
}

// A stored empty text still sets the optional, which keeps it apart from a missing one.
void Save_Table_Reader::Read_Text(std::string_view key, std::optional<std::string>& out) {
  std::string text;
  if (Take_Text(Find(key), key, text)) out = std::move(text);
}

void Save_Table_Reader::Read_Text(std::string_view stem, int index, std::optional<std::string>& out) {
  std::string_view key = Built_Key(stem, index, {});
  std::string text;
  if (Take_Text(Find(key), key, text)) out = std::move(text);
}

void Save_Table_Reader::Read_Bool(std::string_view key, bool& out) {
  const Json* value = Find(key);
  if (!value) return;
  if (value->Is_Bool())
    out = value->As_Bool();
  else
    Wrong_Kind(key);
}

}  // namespace wh::save
