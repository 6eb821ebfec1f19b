#pragma once
// Gives the text on its object the current language's text of Key when it starts: the labels
// of buttons and panels.

#include <string>

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class LocalizedText : public engine::Component {
public:
    std::string Key;

    void Start() override;

    static void Reflect(engine::TypeBuilder<LocalizedText>& t) { t.Field("Key", &LocalizedText::Key); }
};

}  // namespace game
