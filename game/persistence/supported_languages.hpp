#pragma once
// Holds what the localization ships with: the language resources, the three fonts and the
// three title artworks (the two Chinese languages have their own). Data only.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/svg_asset.hpp"
#include "engine/text/font.hpp"
#include "game/persistence/language_tables.hpp"

namespace game {

class SupportedLanguages : public engine::Component {
public:
    engine::Font DefaultFont;
    engine::Font TraditionalChineseFont;
    engine::Font SimplifiedChineseFont;
    engine::Svg DefaultTitle;
    engine::Svg TraditionalChineseTitle;
    engine::Svg SimplifiedChineseTitle;
    LanguageFileList LanguageFiles;

    static void Reflect(engine::TypeBuilder<SupportedLanguages>& t);
};

}  // namespace game
