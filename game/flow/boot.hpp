#pragma once
// Wires the game into the engine's runtime: presentation, and the start-up step that runs
// after the first scene's components have been created.

namespace engine {
class Runtime;
}

namespace game {

void ConfigureRuntime(engine::Runtime& runtime);

}  // namespace game
