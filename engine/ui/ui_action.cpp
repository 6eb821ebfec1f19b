/*
 * Runs authored actions in list order, offering each one's operation by name to the target's
 * components and logging a warning when none of them takes it.
 */
#include "engine/ui/ui_action.hpp"

#include "engine/log/log.hpp"

namespace engine {

void UiAction::Invoke(const OperationArgument& value) const {
    GameObject* target = Target.get();
    if (!target) return;
    const OperationArgument& arg = std::holds_alternative<std::monostate>(Argument) ? value : Argument;
    // The call stands left of the || below, so every component is still tried after one has
    // received it.
    bool received = false;
    // Copied first: an operation may add components to the object.
    for (Component* c : target->GetComponents<Component>())
        if (const TypeInfo* type = Registry::Find(*c))
            received = type->Invoke(*c, Operation, arg) || received;
    if (!received) Log::Warning("No component of " + target->name() + " has the operation " + Operation);
}

void InvokeAll(const std::vector<UiAction>& actions, const OperationArgument& value) {
    for (const UiAction& action : actions)
        action.Invoke(value);
}

}  // namespace engine
