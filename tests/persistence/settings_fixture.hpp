/*
 * Builds worlds in which a Settings component finds its languages in a child object, with a
 * temporary data folder and a log capture beside them. A test that needs a settings.json writes it
 * before creating the settings, since they load while being built.
 */
#pragma once
// A world with a settings component whose holder carries the given language resources.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/log.hpp"
#include "game/persistence/settings.hpp"
#include "support/temp_data_folder.hpp"
#include "support/test_world.hpp"

namespace testing_support {

// The reference leads back to this object's own id "p" and from there to its child "Languages", so
// id, path and child name must change together.
inline nlohmann::json PersistenceObject(const std::vector<std::string>& languageFiles) {
    return {
        {"id", "p"},
        {"name", "Persistence"},
        {"components", {{{"type", "Settings"}, {"LanguageFiles", {{"ref", "p"}, {"path", "Languages"}}}}}},
        {"children",
         {{{"name", "Languages"},
           {"components",
            {{{"type", "SupportedLanguages"},
              {"DefaultFont", "fonts/comfortaa.json"},
              {"TraditionalChineseFont", "fonts/noto_sans_tc.json"},
              {"SimplifiedChineseFont", "fonts/noto_sans_sc.json"},
              {"LanguageFiles", languageFiles}}}}}}}};
}

class SettingsFixture {
public:
    game::Settings& CreateSettings(const std::vector<std::string>& languageFiles = {"lang/en.json"}) {
        return *t.Build(PersistenceObject(languageFiles)).GetComponent<game::Settings>();
    }

    TempDataFolder folder;
    TestWorld t;
    engine::LogCapture log;
};

}  // namespace testing_support
