// Between the managers and the saved game's records: what each sub-table
// takes from its owners when saving, and what loading hands back to them.
// Follow-up checks (the daily reward, the restriction, the seeds...) are the
// load routine's; these only move values.
#pragma once

#include "core/save/Saved_Game.h"

namespace wh {
class Manager_DB;
}

namespace wh::save {

Saved_Account Capture_Account(const Manager_DB& hub);
Saved_Campfire Capture_Campfire(const Manager_DB& hub);
// `kept`: values of the last saved game that the family manager does not hold.
Saved_Family Capture_Family(const Manager_DB& hub, const Saved_Family& kept);
Saved_Character Capture_Character(const Manager_DB& hub);
Saved_Inventory Capture_Inventory(const Manager_DB& hub);
Saved_Quests Capture_Quests(const Manager_DB& hub);
Saved_Trainer Capture_Trainer(const Manager_DB& hub);
Saved_Friends Capture_Friends(const Manager_DB& hub);
// `kept`: the parts of the last saved game beyond the house's own list.
Saved_House Capture_House(const Manager_DB& hub, const Saved_House& kept);
Saved_Farm Capture_Farm(const Manager_DB& hub);
Saved_Achievements Capture_Achievements(const Manager_DB& hub);
// Every sub-table at once (tools, tests, benchmarks).
Saved_Game Capture_All(const Manager_DB& hub, const Saved_Family& kept_family, const Saved_House& kept_house);

// The account values; a "NONE" id becomes a new GUID, a "NONE" first id the
// (new) id.
void Apply_Account(Manager_DB& hub, const Saved_Account& saved);
void Apply_Campfire(Manager_DB& hub, const Saved_Campfire& saved);
void Apply_Family(Manager_DB& hub, const Saved_Family& saved);
void Apply_Character(Manager_DB& hub, const Saved_Character& saved);
void Apply_Inventory(Manager_DB& hub, const Saved_Inventory& saved);
void Apply_Quests(Manager_DB& hub, const Saved_Quests& saved);
void Apply_Trainer(Manager_DB& hub, const Saved_Trainer& saved);
// Fills the friend lists from the slots read, then rebuilds the slots.
void Apply_Friends(Manager_DB& hub, const Saved_Friends& saved);
void Apply_House(Manager_DB& hub, const Saved_House& saved);
void Apply_Farm(Manager_DB& hub, const Saved_Farm& saved);

// The lengths and limits the reader corrects against, from the managers.
Read_Limits Limits_Of(const Manager_DB& hub);
// A record with its defaults at the managers' list lengths, ready to read into.
Saved_Inventory Empty_Inventory(const Manager_DB& hub);
Saved_House Empty_House(const Manager_DB& hub);

}  // namespace wh::save
