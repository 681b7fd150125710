// Looks up the members of one decoded sub-table by name and reads them as
// the kind each key must hold. Members are usually met in the order the
// writer wrote them, so each lookup first tries the member after the last
// one found; only a text in another order pays for an index. A value of the
// wrong kind counts as missing and is reported once per sub-table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Json.h"

namespace wh::save {

class Save_Table_Reader {
 public:
  Save_Table_Reader(const Json& table, std::string_view table_name);
  ~Save_Table_Reader();  // writes the log line about values of the wrong kind
  Save_Table_Reader(const Save_Table_Reader&) = delete;
  Save_Table_Reader& operator=(const Save_Table_Reader&) = delete;

  // The member, or null when absent.
  const Json* Find(std::string_view key);
  // "hd" + 3, "cats_family_kitten_" + 1 + "_exp".
  const Json* Find(std::string_view stem, int index, std::string_view suffix = {});

  // Each leaves `out` alone when the key is missing or of another kind.
  void Read_Int(std::string_view key, int& out);
  void Read_Int(std::string_view stem, int index, int& out, std::string_view suffix = {});
  void Read_Text(std::string_view key, std::string& out);
  void Read_Text(std::string_view stem, int index, std::string& out, std::string_view suffix = {});
  void Read_Text(std::string_view stem, int index, std::optional<std::string>& out);
  void Read_Text(std::string_view key, std::optional<std::string>& out);
  void Read_Bool(std::string_view key, bool& out);

  int Wrong_Kinds() const { return Wrong_Kinds_; }

 private:
  bool Take_Int(const Json* value, std::string_view key, int& out);
  bool Take_Text(const Json* value, std::string_view key, std::string& out);
  void Wrong_Kind(std::string_view key);
  std::string_view Built_Key(std::string_view stem, int index, std::string_view suffix);

  const Json::Object& Members_;
  std::string_view Table_Name_;
  std::size_t Next_ = 0;
  std::vector<std::pair<std::string_view, std::size_t>> Index_;  // key, member position; sorted, made on demand
  bool Indexed_ = false;
  std::string Key_Buffer_;
  int Wrong_Kinds_ = 0;
  std::string First_Wrong_;
};

}  // namespace wh::save
