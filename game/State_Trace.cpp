/*
 * Writes a line every few frames with two hashes, one of the live scene and one of the stored
 * save, so that the traces of two runs can be compared and the first differing line shows roughly
 * when they parted.
 */
#include "game/State_Trace.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/save/Saved_Game_Store.h"
#include "engine/Key_Value_Store.h"

namespace wh {
namespace {

// FNV-1a, 64 bits: the same value on every machine and build.
class Hash {
 public:
  void Add(std::string_view bytes) {
    for (unsigned char c : bytes) {
      Value_ ^= c;
      Value_ *= 0x100000001b3ULL;
    }
    Add_Byte(0xff);  // ends a field, so that "ab"+"c" and "a"+"bc" differ
  }
  // Numbers are hashed as decimal text: 12 goes in as the characters 1 and 2, then the end mark,
  // so byte order and integer width play no part.
  void Add(long long number) { Add(std::string_view(std::to_string(number))); }
  std::uint64_t Value() const { return Value_; }

 private:
  void Add_Byte(unsigned char c) {
    Value_ ^= c;
    Value_ *= 0x100000001b3ULL;
  }
  std::uint64_t Value_ = 0xcbf29ce484222325ULL;
};

// [Units: mm] positions are compared at this grain, so that a difference
// far below what a player sees does not count.
long long Millimetres(float metres) { return std::llround(static_cast<double>(metres) * 1000.0); }

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

// An interval of zero or less becomes 1, which keeps the remainder in Late_Step from dividing by
// zero. With 30, lines come at frame counts 30, 60, 90.
State_Trace::State_Trace(Engine& engine, std::ostream& out, int every)
    : Engine_(engine), Out_(out), Every_(every > 0 ? every : 1) {}

void State_Trace::Late_Step(float) {
  if (Engine_.Time().Frame_Count % static_cast<std::uint64_t>(Every_) == 0) Write_Line();
}

void State_Trace::Write_Line() {
  Out_ << "state frame=" << Engine_.Time().Frame_Count << " scene=" << Hex(Scene_Hash(Engine_))
       << " save=" << Hex(Save_Hash(Engine_)) << '\n';
}

// Objects are added in the order Live_Objects gives them, so the same objects in another order
// give another hash.
std::uint64_t State_Trace::Scene_Hash(const Engine& engine) {
  Hash h;
  h.Add(std::string_view(engine.Active_Scene()));
  for (const Scene_Object* o : engine.Live_Objects()) {
    h.Add(std::string_view(o->Name()));
    h.Add(o->Active_In_Hierarchy() ? 1LL : 0LL);
    // At this grain 1.2341 m and 1.2344 m both add 1234, while 1.2346 m adds 1235.
    const Vec3 p = o->Position();
    h.Add(Millimetres(p.x));
    h.Add(Millimetres(p.y));
    h.Add(Millimetres(p.z));
  }
  if (const Manager_DB* hub = Manager_DB::Find_Hub(engine)) {
    if (const auto* cat = hub->Manager_Character.Get()) h.Add(static_cast<long long>(cat->HP));
    if (const auto* inventory = hub->Manager_Inventory.Get())
      for (int amount : inventory->Currencies) h.Add(static_cast<long long>(amount));
  }
  return h.Value();
}

// Without a store nothing is added, and the result is the hash's starting value.
std::uint64_t State_Trace::Save_Hash(const Engine& engine) {
  Hash h;
  if (const Key_Value_Store* store = engine.Service<Key_Value_Store>())
    h.Add(std::string_view(store->Get_String(save::Saved_Game_Key)));
  return h.Value();
}

}  // namespace wh
