/*
 * Turns the language files into one table per language code, in file order. A file must be strict
 * UTF-8, a JSON object, and hold a "language" code not loaded yet; a failure is reported and skips
 * that file alone. Keys missing against the first accepted file are reported too, but the table is
 * still added.
 */
#include "game/persistence/language_tables.hpp"

#include "engine/text/utf8.hpp"
#include "game/persistence/json_values.hpp"

namespace game {

namespace {

// Values that are not strings are taken as their JSON text, so 5 gives "5" and true gives "true".
std::string AsText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

}  // namespace

LanguageTables ReadLanguageTables(const LanguageFileList& files,
                                  const std::function<void(const std::string&)>& error) {
    LanguageTables languages;
    std::vector<std::string> referenceKeys;
    for (const auto& file : files) {
        if (!file) continue;
        const std::string& name = file->name;
        if (!engine::DecodeUtf8Strict(file->text)) {
            error(name + ": Invalid localization file. Not UTF8?");
            continue;
        }
        std::string problem;
        std::optional<nlohmann::ordered_json> parsed =
            ParseObject<nlohmann::ordered_json>(file->text, problem);
        if (!parsed) {
            error(name + ": Invalid localization file, " + problem);
            continue;
        }
        const nlohmann::ordered_json& json = *parsed;
        if (!json.contains("language")) {
            error(name + ": Invalid localization file. Could not find [language]");
            continue;
        }
        std::string code = AsText(json.at("language"));
        if (languages.count(code) != 0) {
            error(name + ": Invalid localization file. The language [" + code + "] is already loaded");
            continue;
        }
        LanguageTable table;
        std::vector<std::string> keys;
        for (auto& [key, value] : json.items()) {
            table.Localizations[key] = AsText(value);
            keys.push_back(key);
        }
        // An accepted file has at least its "language" key, so an empty list means that no table
        // has been added yet. Keys that the first file lacks are not reported.
        if (referenceKeys.empty()) {
            referenceKeys = std::move(keys);
        } else {
            for (const std::string& key : referenceKeys)
                if (!table.Localizations.contains(key))
                    error(name + ": Missing localization for [" + key + "]");
        }
        languages.emplace(code, std::move(table));
    }
    return languages;
}

}  // namespace game
