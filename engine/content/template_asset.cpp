/*
 * Reads a template's JSON and checks its outermost shape.
 */
#include "engine/content/template_asset.hpp"

#include "engine/json/content_error.hpp"

namespace engine {

std::shared_ptr<const TemplateAsset> TemplateAsset::Load(Assets& assets, const std::string& path) {
    auto asset = std::make_shared<TemplateAsset>();
    asset->path = path;
    asset->root = assets.ReadJson(path);
    // An array or bare value is valid JSON too, so parsing alone would let it through.
    if (!asset->root.is_object()) throw ContentError(path, "", "a template must be one JSON object");
    return asset;
}

}  // namespace engine
