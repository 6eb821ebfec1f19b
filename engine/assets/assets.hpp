#pragma once
// The asset cache: every asset is loaded once per path (relative to the content folder) and
// shared. An asset type T is loadable when it has
//   static std::shared_ptr<const T> Load(Assets& assets, const std::string& path);
// which throws ContentError naming the file when it is bad. Assets are immutable once loaded,
// so a copy of the cache may load more on another thread (a scene loaded ahead) and be adopted
// back on the main thread. A type may also have
//   void Prefetch() const;
// doing on that thread what its use would do later on the main one (reading a font's file).

#include <any>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// An asset by its type and path.
struct AssetKey {
    std::type_index type;
    std::string path;
    bool operator==(const AssetKey&) const = default;
};

class Assets {
public:
    Assets();

    // Content is looked up in the roots in order: the authored content folder first, then
    // folders of content generated at build time (synthesized sounds).
    const std::string& root() const { return roots_.front(); }
    void SetRoot(std::string root) { roots_.front() = std::move(root); }
    void AddRoot(std::string root) { roots_.push_back(std::move(root)); }
    // The file's path in the first root that has it (the first root when none has it).
    std::string FullPath(const std::string& path) const;
    // Whether a root has a file (not a folder) at the path.
    bool Exists(const std::string& path) const;

    template <class T>
    std::shared_ptr<const T> Load(const std::string& path) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        if (auto it = cache_.find(key); it != cache_.end())
            return std::any_cast<std::shared_ptr<const T>>(it->second);
        std::shared_ptr<const T> asset = T::Load(*this, path);
        cache_[key] = asset;
        return asset;
    }
    // The asset if it has been loaded, else null.
    template <class T>
    std::shared_ptr<const T> Find(const std::string& path) const {
        auto it = cache_.find(std::make_pair(std::type_index(typeid(T)), path));
        return it == cache_.end() ? nullptr : std::any_cast<std::shared_ptr<const T>>(it->second);
    }
    bool Loaded(const AssetKey& key) const { return cache_.contains(std::make_pair(key.type, key.path)); }
    // Takes over the assets a copy of this cache loaded that this one has not.
    void Adopt(const Assets& copy) { cache_.insert(copy.cache_.begin(), copy.cache_.end()); }

    // Whole-file helpers for asset loaders; both throw ContentError naming the file.
    std::string ReadText(const std::string& path) const;
    nlohmann::json ReadJson(const std::string& path) const;

private:
    std::vector<std::string> roots_;
    std::map<std::pair<std::type_index, std::string>, std::any> cache_;
};

// A text resource (language files, minimap files).
struct TextAsset {
    std::string name;  // file name without folder and extension
    std::string path;
    std::string text;
    static std::shared_ptr<const TextAsset> Load(Assets& assets, const std::string& path);
};

}  // namespace engine
