// The tags by which the game finds its shared objects again.
#pragma once

#include <string_view>

namespace wh {

// The persistent manager object that carries the hub.
inline constexpr std::string_view Hub_Tag = "Manager_DB";
// The current scene's interface object.
inline constexpr std::string_view GUI_Tag = "GUI";
// The object carrying a scene's image post-processing effect.
inline constexpr std::string_view Post_FX_Tag = "Post_FX";
// The scene's main camera.
inline constexpr std::string_view Main_Camera_Tag = "MainCamera";
// The cat the player steers in this game, and every other player's cat in an
// online room.
inline constexpr std::string_view Local_Player_Tag = "Player_Local";
inline constexpr std::string_view Remote_Player_Tag = "Player";
// Wild animals, and the partner and kittens that go with the cat.
inline constexpr std::string_view Enemy_Tag = "Enemy";
inline constexpr std::string_view Partner_Tag = "Partner";
inline constexpr std::string_view Kitten_Tag = "Kitten";

}  // namespace wh
