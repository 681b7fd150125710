// Where a knocked-out online cat comes back: on the battle server at a fixed
// point of each map (unless a safe zone gave it a nearer one), in the
// battleground at its team's base. Other online scenes keep the cat where it
// fell.
#pragma once

#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace wh {

struct Respawn_Place {
  Vec3 Position;
  float Heading_Deg = 0;  // about the vertical axis [Units: degrees]
  Quat Rotation() const { return Quat::Euler(0, Heading_Deg, 0); }
  bool operator==(const Respawn_Place&) const = default;
};

// Where a battleground cat of no team (neither red nor blue) is put.
inline constexpr Respawn_Place No_Team_Respawn{{0, 5, 0}, 0};

bool Is_Peaceful_Server_Scene(std::string_view scene);
bool Is_Battle_Server_Scene(std::string_view scene);
bool Is_Battleground_Server_Scene(std::string_view scene);
// Any of the three modes' scenes.
bool Is_Online_Mode_Scene(std::string_view scene);

// The battle server's fixed point of the scene; none in any other scene.
std::optional<Respawn_Place> Battle_Server_Respawn(std::string_view scene);
// The base of team 0 or 1 in a battleground scene; none for another team or scene.
std::optional<Respawn_Place> Battleground_Respawn(std::string_view scene, int team);

}  // namespace wh
