// What the hub and its managers ask of managers that live in the folders
// above core/: each asks through one small interface here, which that
// manager implements, so core/ never includes the folders above it. A link is
// found on the manager object (Manager_DB::Find_Link); null when no manager
// of the running game implements it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace wh {

class Scene_Object;

// The achievements (services/Manager_Achievements).
class Achievement_Progress {
 public:
  virtual ~Achievement_Progress() = default;
  virtual void Increase_Achievement_Progress(int achievement, int amount) = 0;
};

// The family's share of the cat's experience (camp/family/Manager_Cats_Family).
class Family_Experience {
 public:
  virtual ~Family_Experience() = default;
  // The partner and kittens that still grow: a level above 0 and below the
  // cap, experience not locked.
  virtual int Growing_Members(int level_cap) const = 0;
  // Gives the partner and the kittens each their share.
  virtual void Share_Experience(int share) = 0;
  // Who the player steers: 0 the own cat, 1 the partner, 2 to 4 the kittens.
  virtual int Controlled_Member() const = 0;
  // Pays a shop or quest reward of experience to the partner (1) or a
  // kitten (2 to 4); other members are not this link's.
  virtual void Member_EXP_Add_Shop(int member, int amount) = 0;
};

// The trainer's skill levels (camp/family/Manager_Trainer).
class Trainer_Skills {
 public:
  virtual ~Trainer_Skills() = default;
  // 0 untrained; 0 for a skill the trainer does not teach.
  virtual int Skill_Level(int skill) const = 0;
};

// The farm's beds (camp/family/Manager_Farm).
class Farm_Beds {
 public:
  virtual ~Farm_Beds() = default;
  // Whether a seed grows in the bed; false for a bed the farm does not have.
  virtual bool Is_Planted(std::size_t bed) const = 0;
};

// What the camp's stations ask of the cat (player/Camp_Cat_Services): the
// campfire's food bonuses, the trainer's skills applied anew, and the
// animation of a camp body that digs or moves faster.
class Cat_Services {
 public:
  virtual ~Cat_Services() = default;
  // Food 0 damage, 1 health, 2 movement speed, 3 experience from kills: its
  // bonus at the campfire's level for its full time, started again when it
  // runs already. Any other food does nothing.
  virtual void Start_Food_Bonus(int food) = 0;
  // The trained skill (0 to 6) takes back what it gave and gives its new
  // level's; false when the cat does not carry that skill.
  virtual bool Reactivate_Skill(int skill) = 0;
  // The body's animation walks and strikes at its cat's speeds again.
  virtual void Refresh_Animation_Speeds(Scene_Object& body) = 0;
  // The body digs, or stands idle again.
  virtual void Play_Dig(Scene_Object& body, bool digging) = 0;
};

// Online play (online/Manager_Multiplayer): connecting and finding rooms.
class Online_Play {
 public:
  virtual ~Online_Play() = default;
  virtual void Load_Level_Online(const std::string& scene, std::int32_t max_players) = 0;
  virtual void Friend_List_Load() = 0;
  virtual void Join_To_Friend(std::int32_t index) = 0;
  virtual void Lobby_Leave() = 0;
};

// The sounds of the scene around the cat (environment/Manager_Ambient).
class Scene_Ambience {
 public:
  virtual ~Scene_Ambience() = default;
  virtual void Update_Ambient(const std::string& scene) = 0;
};

// The platform's game services (services/Manager_Game_Services).
class Game_Services_Link {
 public:
  virtual ~Game_Services_Link() = default;
  virtual void Game_Services_Connect() = 0;
  virtual void Save_Data_To_Cloud() = 0;
};

// Purchases (services/Manager_IAP).
class Purchase_Restore {
 public:
  virtual ~Purchase_Restore() = default;
  virtual void Restore_Purchases() = 0;
};

// The request to rate the game (services/Manager_Rate_Game).
class Rate_Request {
 public:
  virtual ~Rate_Request() = default;
  virtual void Show_Rate_Us_Dialog() = 0;
};

}  // namespace wh
