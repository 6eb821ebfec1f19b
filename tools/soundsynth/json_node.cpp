/*
 * Turns JSON text into checked values that remember where they came from. ParseJson places syntax
 * errors by line and column; after that, each step down through a Node extends its JSON pointer,
 * and the typed readers check kind and range, so that Fail can throw a RecipeError naming the
 * exact spot.
 */
#include "soundsynth/json_node.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace soundsynth {

std::string Describe(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

nlohmann::json ParseJson(std::string_view text, const std::string& file) {
    try {
        return nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts bytes from 1, so this makes an offset from 0, held within the text
        // because an error at the end of input can point past it.
        std::size_t at = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
        std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
        std::size_t line_start = text.rfind('\n', at == 0 ? 0 : at - 1);
        std::size_t column = line_start == std::string_view::npos ? at + 1 : at - line_start;
        std::string what = e.what();
        std::size_t detail = what.find("syntax error");
        throw RecipeError(file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                          detail == std::string::npos ? what : what.substr(detail));
    }
}

void Node::Fail(const std::string& problem) const {
    throw RecipeError(file_, pointer_, problem);
}

void Node::ExpectKeys(std::initializer_list<std::string_view> keys) const {
    if (!value_->is_object()) Fail("expected an object");
    for (const auto& [key, value] : value_->items()) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        std::string known;
        for (std::string_view k : keys)
            known += (known.empty() ? "" : ", ") + std::string(k);
        Fail("unknown key '" + key + "' (expected one of " + known + ")");
    }
}

// Gives nothing for a missing key, and also when this value is not an object. A key set to null
// does count as present, so the readers with a fallback reject it instead of falling back.
std::optional<Node> Node::Find(std::string_view key) const {
    if (!Has(key)) return std::nullopt;
    // The child points into the same parsed document, which must outlive every Node made from it.
    return Node(value_->at(key), file_, pointer_ + "/" + std::string(key));
}

Node Node::operator[](std::string_view key) const {
    std::optional<Node> child = Find(key);
    if (!child) Fail("missing key '" + std::string(key) + "'");
    return *child;
}

std::vector<Node> Node::Items() const {
    if (!value_->is_array()) Fail("expected an array");
    std::vector<Node> items;
    for (std::size_t i = 0; i < value_->size(); ++i)
        items.emplace_back((*value_)[i], file_, pointer_ + "/" + std::to_string(i));
    return items;
}

std::vector<std::pair<std::string, Node>> Node::Members() const {
    if (!value_->is_object()) Fail("expected an object");
    std::vector<std::pair<std::string, Node>> members;
    for (const auto& [key, value] : value_->items())
        members.emplace_back(key, Node(value, file_, pointer_ + "/" + key));
    return members;
}

double Node::Number(double min, double max) const {
    if (!value_->is_number()) Fail("expected a number");
    double value = value_->get<double>();
    // NaN compares false with both bounds, so finiteness needs a test of its own.
    if (!std::isfinite(value) || value < min || value > max)
        Fail("must be between " + Describe(min) + " and " + Describe(max) + " (is " + Describe(value) + ")");
    return value;
}

double Node::Number(std::string_view key, double fallback, double min, double max) const {
    std::optional<Node> child = Find(key);
    // The fallback is returned as it is, without a range check.
    return child ? child->Number(min, max) : fallback;
}

int Node::Integer(int min, int max) const {
    if (!value_->is_number_integer()) Fail("expected a whole number");
    // The range is checked as a double before narrowing, so the cast always fits an int.
    return static_cast<int>(Number(min, max));
}

int Node::Integer(std::string_view key, int fallback, int min, int max) const {
    std::optional<Node> child = Find(key);
    return child ? child->Integer(min, max) : fallback;
}

bool Node::Bool(std::string_view key, bool fallback) const {
    std::optional<Node> child = Find(key);
    if (!child) return fallback;
    if (!child->value_->is_boolean()) child->Fail("expected true or false");
    return child->value_->get<bool>();
}

std::string Node::String() const {
    if (!value_->is_string()) Fail("expected a string");
    return value_->get<std::string>();
}

}  // namespace soundsynth
