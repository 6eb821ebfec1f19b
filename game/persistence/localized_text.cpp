/*
 * Looks up Key once, at start; without a Text beside it or a TextAssetManager in the world,
 * nothing is changed.
 */
#include "game/persistence/localized_text.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"
#include "game/persistence/text_asset_manager.hpp"

namespace game {

ENGINE_COMPONENT(LocalizedText);

void LocalizedText::Start() {
    auto* text = GetComponent<engine::Text>();
    const auto* texts = world().FindObjectOfType<TextAssetManager>();
    if (text && texts) text->SetText(texts->GetString(Key));
}

}  // namespace game
