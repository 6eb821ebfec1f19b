#pragma once
// A scene-object template: one object description (with children) to instantiate.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/assets.hpp"

namespace engine {

struct TemplateAsset {
    std::string path;
    nlohmann::json root;
    static std::shared_ptr<const TemplateAsset> Load(Assets& assets, const std::string& path);
};

}  // namespace engine
