#pragma once
// What a widget does when used: call an operation by name on the components of an object,
//   {"Target": {"ref": "menu"}, "Operation": "StartGame"}
// with an optional authored argument (bool, int, float or string):
//   {"Target": {"ref": "title"}, "Operation": "SetText", "Argument": "Hello"}
// Without one, the widget's own value is passed (a slider's float, a toggle's bool).

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {

struct UiAction {
    Ref<GameObject> Target;
    std::string Operation;
    OperationArgument Argument;

    // Calls the operation on every component of the target that has one of that name.
    void Invoke(const OperationArgument& value = {}) const;

    static void Reflect(RecordBuilder<UiAction>& r) {
        r.Field("Target", &UiAction::Target)
            .Field("Operation", &UiAction::Operation)
            .Field("Argument", &UiAction::Argument);
    }
};

void InvokeAll(const std::vector<UiAction>& actions, const OperationArgument& value = {});

}  // namespace engine
