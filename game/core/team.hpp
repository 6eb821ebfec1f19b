#pragma once

#include "engine/enums/named_enum.hpp"

namespace game {

// Whose turn it is, and whom a face or a counter listens to.
ENGINE_ENUM(Team, None, Player, AI);

// Which modal dialog opens.
ENGINE_ENUM(ModalDialogType, GamePaused, CourseClear);

}  // namespace game
