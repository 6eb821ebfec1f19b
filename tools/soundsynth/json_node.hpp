#pragma once
// Reading a recipe's JSON with every failure pointing at its place: a Node is a value, the
// JSON pointer to it and the file it came from.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "soundsynth/recipe_error.hpp"

namespace soundsynth {

// A number as a person would write it: 3, 0.25, 1e-05.
std::string Describe(double value);

// Parses JSON (comments allowed); a syntax error names its line and column.
nlohmann::json ParseJson(std::string_view text, const std::string& file);

class Node {
public:
    Node(const nlohmann::json& value, std::string file, std::string pointer = "")
        : value_(&value), file_(std::move(file)), pointer_(std::move(pointer)) {}

    [[noreturn]] void Fail(const std::string& problem) const;

    // Fails unless this is an object whose keys are all listed: a misspelt key would
    // otherwise be ignored without a word.
    void ExpectKeys(std::initializer_list<std::string_view> keys) const;

    bool Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }
    std::optional<Node> Find(std::string_view key) const;
    Node operator[](std::string_view key) const;                // fails when missing
    std::vector<Node> Items() const;                            // fails unless an array
    std::vector<std::pair<std::string, Node>> Members() const;  // fails unless an object

    bool IsNumber() const { return value_->is_number(); }
    bool IsString() const { return value_->is_string(); }
    double Number(double min, double max) const;
    double Number(std::string_view key, double fallback, double min, double max) const;
    int Integer(int min, int max) const;
    int Integer(std::string_view key, int fallback, int min, int max) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String() const;

    // The value among `choices` that this string names.
    template <typename T>
    T Choice(std::initializer_list<std::pair<std::string_view, T>> choices) const {
        std::string name = String(), names;
        for (const auto& [choice, value] : choices) {
            if (choice == name) return value;
            names += (names.empty() ? "" : ", ") + std::string(choice);
        }
        Fail("unknown value '" + name + "' (expected one of " + names + ")");
    }

    const std::string& file() const { return file_; }

private:
    const nlohmann::json* value_;
    std::string file_;
    std::string pointer_;
};

}  // namespace soundsynth
