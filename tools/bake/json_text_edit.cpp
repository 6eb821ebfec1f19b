/*
 * Sets a single value in JSON text and leaves the characters around it untouched, so a file keeps
 * its layout. Set walks the parsed document and the raw text in step: the document tells whether a
 * path step exists, and Scanner tells where its value starts. An existing value has its characters
 * replaced; missing object members are built up and inserted after the last one present.
 */
#include "json_text_edit.hpp"

#include <stdexcept>

namespace bake {

namespace {

using nlohmann::ordered_json;

// {"objects", 2, "name"} reads "/objects/2/name", and an empty path reads "/".
std::string Describe(const JsonPath& path) {
    std::string out;
    for (const auto& step : path)
        out += std::holds_alternative<std::string>(step) ? "/" + std::get<std::string>(step)
                                                         : "/" + std::to_string(std::get<std::size_t>(step));
    return out.empty() ? "/" : out;
}

// A scanner over well-formed JSON text (the editor parses the whole text first).
class Scanner {
public:
    explicit Scanner(const std::string& text) : text_(text) {}

    std::size_t SkipSpace(std::size_t at) const {
        while (at < text_.size() &&
               (text_[at] == ' ' || text_[at] == '\n' || text_[at] == '\r' || text_[at] == '\t'))
            ++at;
        return at;
    }
    // The end of the value that starts at `at`.
    std::size_t SkipValue(std::size_t at) const {
        const char c = text_[at];
        if (c == '"') return SkipString(at);
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            at = SkipSpace(at + 1);
            // An empty container ends the loop at once. Otherwise each pass starts on a key or an
            // entry and stops past the comma after it.
            while (text_[at] != close) {
                if (c == '{') at = SkipSpace(SkipSpace(SkipString(at)) + 1);  // the key and its colon
                at = SkipSpace(SkipValue(at));
                if (text_[at] == ',') at = SkipSpace(at + 1);
            }
            return at + 1;
        }
        // Numbers, true, false and null have no closing mark, so they run up to the next delimiter
        // or the end of the text.
        while (at < text_.size() && text_[at] != ',' && text_[at] != '}' && text_[at] != ']' &&
               text_[at] != ' ' && text_[at] != '\n' && text_[at] != '\r' && text_[at] != '\t')
            ++at;
        return at;
    }
    // Expects `at` on the opening quote and returns the place after the closing one. The character
    // after a backslash is skipped, so the inner quote of "a\"b" does not end the string.
    std::size_t SkipString(std::size_t at) const {
        for (++at; text_[at] != '"'; ++at)
            if (text_[at] == '\\') ++at;
        return at + 1;
    }
    // The start of the member's or entry's value inside the container starting at `at`, or npos.
    std::size_t Find(std::size_t at, const JsonPath::value_type& step) const {
        const bool object = text_[at] == '{';
        at = SkipSpace(at + 1);
        for (std::size_t index = 0; text_[at] != '}' && text_[at] != ']'; ++index) {
            bool match = false;
            if (object) {
                const std::size_t keyEnd = SkipString(at);
                // The key is parsed rather than compared as text, so one written with escapes
                // still matches.
                match = std::holds_alternative<std::string>(step) &&
                        ordered_json::parse(text_.substr(at, keyEnd - at)) == std::get<std::string>(step);
                at = SkipSpace(SkipSpace(keyEnd) + 1);
            } else {
                match = std::holds_alternative<std::size_t>(step) && std::get<std::size_t>(step) == index;
            }
            if (match) return at;
            at = SkipSpace(SkipValue(at));
            if (text_[at] == ',') at = SkipSpace(at + 1);
        }
        return std::string::npos;
    }

private:
    // A reference, not a copy: positions found by the scanner are void once the text changes,
    // which is why Set makes a single change as its last step.
    const std::string& text_;
};

}  // namespace

// Puts a value on one line with a space after commas and colons, which dump() alone leaves out:
// {"a": [1, 2]}. Empty containers give {} and [].
std::string InlineJson(const ordered_json& value) {
    std::string out;
    if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            out += (out.empty() ? "" : ", ") + ordered_json(key).dump() + ": " + InlineJson(member);
        return "{" + out + "}";
    }
    if (value.is_array()) {
        for (const auto& entry : value)
            out += (out.empty() ? "" : ", ") + InlineJson(entry);
        return "[" + out + "]";
    }
    return value.dump();
}

void JsonTextEditor::Set(const JsonPath& path, const ordered_json& value) {
    // Parsed on each call because the previous one may have changed the text. Malformed text
    // throws here, before the scanner sees it.
    const ordered_json document = ordered_json::parse(text_);
    const Scanner scan(text_);
    const ordered_json* current = &document;
    // From here on `at` is the place in the text where the value `current` points to begins; the
    // loop moves both together.
    std::size_t at = scan.SkipSpace(0);
    std::size_t depth = 0;
    for (; depth < path.size(); ++depth) {
        const auto& step = path[depth];
        const bool byName = std::holds_alternative<std::string>(step);
        if (byName ? !current->is_object() : !current->is_array())
            throw std::runtime_error("no " + std::string(byName ? "object" : "array") + " at " +
                                     Describe(JsonPath(path.begin(), path.begin() + depth)));
        // Stops at the deepest container that exists, with `depth` as the index of the first
        // missing step.
        if (byName ? !current->contains(std::get<std::string>(step))
                   : std::get<std::size_t>(step) >= current->size())
            break;
        current =
            byName ? &(*current)[std::get<std::string>(step)] : &(*current)[std::get<std::size_t>(step)];
        at = scan.Find(at, step);
    }

    if (depth == path.size()) {
        // An equal value keeps its written form, so 1.0 is not rewritten as 1.
        if (*current == value) return;
        text_.replace(at, scan.SkipValue(at) - at, InlineJson(value));
        return;
    }
    // Members can be added to an object, but a missing array entry cannot be made up.
    if (!std::holds_alternative<std::string>(path[depth]))
        throw std::runtime_error("no entry at " + Describe(JsonPath(path.begin(), path.begin() + depth + 1)));
    // The missing members, innermost first.
    ordered_json added = value;
    // For the path a, b, c with nothing present and the value 1, this builds {"c": 1} and then
    // {"b": {"c": 1}}; the step at `depth`, here a, becomes the inserted member's key.
    for (std::size_t i = path.size() - 1; i > depth; --i) {
        if (!std::holds_alternative<std::string>(path[i]))
            throw std::runtime_error("no entry at " + Describe(JsonPath(path.begin(), path.begin() + i + 1)));
        added = ordered_json{{std::get<std::string>(path[i]), std::move(added)}};
    }
    const std::string member =
        ordered_json(std::get<std::string>(path[depth])).dump() + ": " + InlineJson(added);
    const std::size_t first = scan.SkipSpace(at + 1);
    // An empty object needs no separator.
    if (text_[first] == '}') {
        text_.insert(first, member);
        return;
    }
    // After the last member, in the layout of the first one.
    const std::string indent = text_.substr(at + 1, first - at - 1);
    // The indent is the space between the brace and the first key. If it holds a line break, the
    // new member gets its own line with the same indent; otherwise it follows on the same line.
    const std::string separator = indent.find('\n') != std::string::npos ? "," + indent : ", ";
    std::size_t last = first;
    // Steps over the members one by one, leaving `last` right after the final value. Inserting
    // there, ahead of the space before the brace, keeps a closing brace on its own line.
    for (std::size_t next = first; text_[next] != '}';) {
        last = scan.SkipValue(scan.SkipSpace(scan.SkipSpace(scan.SkipString(next)) + 1));
        next = scan.SkipSpace(last);
        if (text_[next] == ',') next = scan.SkipSpace(next + 1);
    }
    text_.insert(last, separator + member);
}

}  // namespace bake
