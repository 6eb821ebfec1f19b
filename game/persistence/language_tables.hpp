#pragma once
// The language resources: each one JSON object of key-to-text members, its "language" member
// the code it is stored under. The first valid resource sets the keys every later one is
// checked against.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/assets.hpp"

namespace game {

struct LanguageTable {
    std::unordered_map<std::string, std::string> Localizations;
};

// Language code to table, enumerated in the order the languages were added.
using LanguageTables = nlohmann::ordered_map<std::string, LanguageTable>;

using LanguageFileList = std::vector<std::shared_ptr<const engine::TextAsset>>;

// Reads every resource in order; empty slots are skipped, invalid resources reported
// through `error` and skipped, and so is a second resource declaring a code already loaded.
LanguageTables ReadLanguageTables(const LanguageFileList& files,
                                  const std::function<void(const std::string&)>& error);

}  // namespace game
