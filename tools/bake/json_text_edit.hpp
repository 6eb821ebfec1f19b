#pragma once
// Edits of a JSON text that keep the rest of it as it was written: a value is replaced in
// place, a missing member is added after the last one of its object in that object's layout,
// and a value that is already the one asked for keeps its text. So baking again changes nothing.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace bake {

// Member names and array positions, from the top.
using JsonPath = std::vector<std::variant<std::string, std::size_t>>;

// The value on one line, written as the content is by hand: {"Key": 1, "List": [1, 2]}.
std::string InlineJson(const nlohmann::ordered_json& value);

class JsonTextEditor {
public:
    explicit JsonTextEditor(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

    // Sets the value at the path, adding the missing members of objects on the way. A path
    // through an array position that is not there, or through a value that is no object or
    // array, throws std::runtime_error naming the path.
    void Set(const JsonPath& path, const nlohmann::ordered_json& value);

private:
    std::string text_;
};

}  // namespace bake
