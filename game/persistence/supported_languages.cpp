/*
 * Ties the component's field names to its members and has no behaviour of its own. Settings::Awake
 * copies the three fonts from it and passes LanguageFiles on to build the language tables; it does
 * not use the titles.
 */
#include "game/persistence/supported_languages.hpp"

namespace game {

ENGINE_COMPONENT(SupportedLanguages);

void SupportedLanguages::Reflect(engine::TypeBuilder<SupportedLanguages>& t) {
    t.Field("DefaultFont", &SupportedLanguages::DefaultFont)
        .Field("TraditionalChineseFont", &SupportedLanguages::TraditionalChineseFont)
        .Field("SimplifiedChineseFont", &SupportedLanguages::SimplifiedChineseFont)
        .Field("DefaultTitle", &SupportedLanguages::DefaultTitle)
        .Field("TraditionalChineseTitle", &SupportedLanguages::TraditionalChineseTitle)
        .Field("SimplifiedChineseTitle", &SupportedLanguages::SimplifiedChineseTitle)
        .Field("LanguageFiles", &SupportedLanguages::LanguageFiles);
}

}  // namespace game
