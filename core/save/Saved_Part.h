// A manager's part of the saved game: the sub-table it owns, declared once
// beside the manager's own code. The part says where its sub-table stands
// among the others, writes it from the managers, reads it back into them with
// its defaults, corrections and the checks that follow, and sets them to a new
// game. The hub only walks the parts: a save writes one sub-table per frame,
// a load hands one sub-table per frame, and deleting all progress resets each.
//
// A part without a table is a step of the load alone (work that waits for
// the sub-tables before it); it is never written.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace wh {
class Json;
class Manager_DB;
}  // namespace wh

namespace wh::save {

class Saved_Part {
 public:
  virtual ~Saved_Part() = default;

  // The sub-table's key in the main table; empty for a step of the load alone.
  virtual std::string_view Table() const = 0;
  // Where the part stands: sub-tables are written, and loads take their
  // turns, in ascending order.
  virtual int Order() const = 0;
  // The sub-table's text in its exact layout, from the managers.
  virtual std::string Capture(const Manager_DB&) const { return {}; }
  // A sub-table the saved text holds, read into the managers: a missing key
  // takes its default, values are corrected into their ranges.
  virtual void Apply(Manager_DB&, const Json& /*table*/) {}
  // Whether the part can take its turn in a load now; the load waits until
  // it can (a manager still setting itself to a new game over several frames).
  virtual bool Ready(const Manager_DB&) const { return true; }
  // The end of the part's turn in a load, whether or not the text held it.
  virtual void After_Turn(Manager_DB&) {}
  // Frames the part's turn in a load lasts.
  virtual int Load_Frames() const { return 1; }
  // The managers back to a new game.
  virtual void Reset(Manager_DB&) {}
  // After the achievements were read: counts again those that this part's
  // state has earned.
  virtual void Recount_Achievements(Manager_DB&) {}
};

// Copies as many entries as both lists hold (a manager's list and its
// record's may differ in length).
template <class A, class B>
void Copy_Over(const A& from, B& to) {
  const std::size_t n = std::min<std::size_t>(from.size(), to.size());
  std::copy_n(from.begin(), n, to.begin());
}

// Which field of a manager each field of a part's record is, said once for
// both directions: Capture copies the manager's fields into the record,
// Apply copies the record's back. A field is named by a member pointer, or
// by a function that returns it (an entry of a list):
//
//   constexpr Field_Links Cat_Fields{Link(&Manager_Character::EXP, &Saved_Character::Exp), ...};
//   Cat_Fields.Capture(*cat, record);   // when saving
//   Cat_Fields.Apply(record, *cat);     // when loading, after the record's corrections
//
// The two fields of a link have one type, so nothing is narrowed on the way.
template <class In_Game, class In_Record>
struct Field_Link {
  In_Game Game;
  In_Record Record;
};

template <class In_Game, class In_Record>
constexpr Field_Link<In_Game, In_Record> Link(In_Game in_game, In_Record in_record) {
  return {in_game, in_record};
}

template <class... Links>
class Field_Links {
 public:
  constexpr explicit Field_Links(Links... links) : Links_{links...} {}

  template <class Game, class Record>
  void Capture(const Game& game, Record& record) const {
    std::apply([&](const auto&... link) { (Copy(std::invoke(link.Game, game), std::invoke(link.Record, record)), ...); },
               Links_);
  }
  template <class Game, class Record>
  void Apply(const Record& record, Game& game) const {
    std::apply([&](const auto&... link) { (Copy(std::invoke(link.Record, record), std::invoke(link.Game, game)), ...); },
               Links_);
  }

 private:
  template <class From, class To>
  static void Copy(const From& from, To& to) {
    static_assert(std::is_same_v<From, To>, "a field and its saved field differ in type");
    to = from;
  }
  std::tuple<Links...> Links_;
};

// A step of the load alone: runs `step` at its place and lasts `frames` frames.
std::unique_ptr<Saved_Part> Load_Step(int order, int frames, void (*step)(Manager_DB&));

// Makes one part; each part's file defines one.
using Saved_Part_Maker = std::unique_ptr<Saved_Part>();

// The parts of one game, in their order.
class Saved_Parts {
 public:
  // Adds a part in its place. A second part for a table already held is
  // refused with a log line: two owners of one sub-table would overwrite
  // each other's values.
  void Add(std::unique_ptr<Saved_Part> part);
  const std::vector<std::unique_ptr<Saved_Part>>& All() const { return Parts_; }
  // The part of a sub-table; null when no manager owns it.
  Saved_Part* Find(std::string_view table) const;

 private:
  std::vector<std::unique_ptr<Saved_Part>> Parts_;
};

}  // namespace wh::save
