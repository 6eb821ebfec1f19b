#pragma once

#include "engine/reflect/enum_traits.hpp"

namespace game {

// Whose turn it is, and whom a face or a counter listens to.
enum class Team { None = 0, Player = 1, AI = 2 };

// Which modal dialog opens.
enum class ModalDialogType { GamePaused = 0, CourseClear = 1 };

}  // namespace game

ENGINE_ENUM(game::Team, {"None", game::Team::None}, {"Player", game::Team::Player}, {"AI", game::Team::AI});
ENGINE_ENUM(game::ModalDialogType, {"GamePaused", game::ModalDialogType::GamePaused},
            {"CourseClear", game::ModalDialogType::CourseClear});
