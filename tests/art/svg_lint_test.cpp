// Lint for the SVG art under content/art/: every file must stay inside what the game's SVG
// rasterizer (SDL2_image's built-in one) draws correctly, and must rasterize to something visible.
// docs/ART_GUIDE.md explains each rule.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/svg_cache.hpp"
#include "support/param_name.hpp"

namespace fs = std::filesystem;

namespace {

// --- A small XML reader: enough to tell a well-formed SVG from a broken or truncated one. ---

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    std::string text;  // character data directly inside (style sheets)
    // Line of the element's opening '<', counted from 1; lint problems are reported against it.
    int line = 0;

    // The pointer refers into this element's own storage, so it is valid only while the element
    // lives and its attributes are unchanged. An attribute that is present but empty gives a
    // pointer to an empty string, which differs from the nullptr for an absent one.
    const std::string* Attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return &v;
        return nullptr;
    }
};

// Recursive descent over a borrowed view: the text must outlive the reader, while the elements
// returned own copies of their strings. One cursor and one line counter are shared by all the
// helpers, and a reader is good for a single Read().
class XmlReader {
public:
    explicit XmlReader(std::string_view text) : text_(text) {}

    // The root element, or nullopt with error() saying what is wrong and where.
    std::optional<XmlElement> Read() {
        SkipMisc();
        if (AtEnd()) return Fail("no root element");
        // An unterminated comment before the root leaves the cursor on its '<', so control still
        // goes on to ReadElement. That fails on the '!', and Fail keeps the earlier, more useful
        // message. A DOCTYPE is not skipped either and ends as "bad element name".
        if (Peek() != '<') return Fail("text before the root element");
        std::optional<XmlElement> root = ReadElement();
        if (!root) return std::nullopt;
        SkipMisc();
        // The root was read correctly here, but a broken comment after it only sets the error, so
        // it has to be checked separately.
        if (!error_.empty()) return std::nullopt;
        if (!AtEnd()) return Fail("content after the root element");
        return root;
    }
    const std::string& error() const { return error_; }

private:
    std::nullopt_t Fail(const std::string& what) {
        // The first failure wins: outer calls may fail again while unwinding, and their messages
        // would hide the real cause. The nullopt result lets callers write "return Fail(...)" from
        // any function that returns an optional.
        if (error_.empty()) error_ = what + " (line " + std::to_string(line_) + ")";
        return std::nullopt;
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Requires that the cursor is not at the end; callers test AtEnd() first.
    char Peek() const { return text_[pos_]; }
    // Near the end substr yields a shorter piece, which simply compares unequal, so no length
    // check is needed.
    bool StartsWith(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
    // The cursor moves only through here, which keeps the line count right, and it stops at the
    // end of the text however large n is.
    void Advance(size_t n = 1) {
        for (size_t i = 0; i < n && pos_ < text_.size(); ++i, ++pos_)
            if (text_[pos_] == '\n') ++line_;
    }
    void SkipSpace() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek())))
            Advance();
    }
    // Skips past `end`; false when the text runs out first.
    bool SkipPast(std::string_view end) {
        size_t at = text_.find(end, pos_);
        if (at == std::string_view::npos) return false;
        // Going through Advance counts the newlines inside the skipped part. With the cursor at 10
        // and "-->" found at 20, it moves 20 + 3 - 10 = 13 characters, to 23. When nothing is
        // found the cursor stays where it was.
        Advance(at + end.size() - pos_);
        return true;
    }
    // Whitespace, comments and processing instructions around the root.
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (StartsWith("<!--")) {
                if (!SkipPast("-->")) Fail("unterminated comment");
            } else if (StartsWith("<?")) {
                if (!SkipPast("?>")) Fail("unterminated processing instruction");
            } else {
                return;
            }
            // A failed skip does not move the cursor, so without this exit the loop would meet the
            // same opening again forever.
            if (!error_.empty()) return;
        }
    }
    static bool NameChar(char c) {
        // The cast matters because isalnum is undefined for negative values, which the bytes of
        // UTF-8 text can be where char is signed.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' || c == '.';
    }
    std::string ReadName() {
        size_t start = pos_;
        // The first character is held to a stricter rule than the rest: a letter or underscore. An
        // empty result means there is no name here, and the cursor has not moved.
        if (AtEnd() || !(std::isalpha(static_cast<unsigned char>(Peek())) || Peek() == '_')) return "";
        while (!AtEnd() && NameChar(Peek()))
            Advance();
        return std::string(text_.substr(start, pos_ - start));
    }
    // Character data up to the next '<', with its entity references checked.
    bool ReadText(std::string& out, char stop) {
        // Stops on the stop character, on '<' or at the end without consuming it, so the caller
        // decides what the stop means. A raw '<' inside an attribute value therefore ends the
        // value early and is reported as an attribute that is not closed.
        while (!AtEnd() && Peek() != stop && Peek() != '<') {
            if (Peek() == '&') {
                static constexpr std::string_view kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
                bool known = std::any_of(std::begin(kEntities), std::end(kEntities),
                                         [&](std::string_view e) { return StartsWith(e); });
                size_t semi = text_.find(';', pos_);
                // Numeric references need their ';' fewer than 10 characters after the '&': in
                // "&#x1F600;" it is 8 away. The "&" of "A & B" matches neither form and fails.
                if (!known && !(StartsWith("&#") && semi != std::string_view::npos && semi - pos_ < 10)) {
                    Fail("bad entity reference");
                    return false;
                }
            }
            // References are copied as written, not decoded, so "&amp;" stays five characters long
            // in the output.
            out += Peek();
            Advance();
        }
        return true;
    }
    std::optional<XmlElement> ReadElement() {
        XmlElement element;
        // Taken before the tag is consumed, so a tag spread over several lines is reported at its
        // start.
        element.line = line_;
        Advance();  // '<'
        element.name = ReadName();
        if (element.name.empty()) return Fail("bad element name");
        for (;;) {
            SkipSpace();
            if (AtEnd()) return Fail("file ends inside the <" + element.name + "> tag");
            if (StartsWith("/>")) {
                Advance(2);
                return element;
            }
            if (Peek() == '>') {
                Advance();
                break;
            }
            std::string key = ReadName();
            if (key.empty()) return Fail("bad attribute in <" + element.name + ">");
            // XML forbids repeated attributes, and Attribute() would only ever find the first of
            // them.
            if (element.Attribute(key)) return Fail("attribute " + key + " given twice");
            SkipSpace();
            if (AtEnd() || Peek() != '=') return Fail("attribute " + key + " has no value");
            Advance();
            SkipSpace();
            if (AtEnd() || (Peek() != '"' && Peek() != '\''))
                return Fail("attribute " + key + " is not quoted");
            // Either quote character may open the value, but the same one must close it, so the
            // other kind can appear inside.
            char quote = Peek();
            Advance();
            std::string value;
            if (!ReadText(value, quote)) return std::nullopt;
            if (AtEnd() || Peek() != quote) return Fail("attribute " + key + " is not closed");
            Advance();
            element.attributes.emplace_back(std::move(key), std::move(value));
        }
        // The content loop ends only at the matching closing tag or at an error, so running out of
        // text here means that the element was never closed.
        for (;;) {
            if (AtEnd()) return Fail("file ends inside <" + element.name + ">; no </" + element.name + ">");
            if (StartsWith("</")) {
                Advance(2);
                std::string name = ReadName();
                SkipSpace();
                // In "<svg><g><circle/></svg>" the inner <g> meets "</svg>" and fails here, which
                // is how a missing closing tag in the middle of a document is noticed.
                if (name != element.name || AtEnd() || Peek() != '>')
                    return Fail("<" + element.name + "> closed by </" + name + ">");
                Advance();
                return element;
            }
            // Comments and CDATA also begin with '<', so they must be tested before the child
            // element branch, which would reject the '!' as a bad name.
            if (StartsWith("<!--")) {
                if (!SkipPast("-->")) return Fail("unterminated comment");
            } else if (StartsWith("<![CDATA[")) {
                // The opening marker is 9 characters and the closing one 3. For a section at 100
                // whose "]]>" is at 120, start is 109 and the cursor ends at 123, so 123 - 3 - 109
                // = 11 characters are kept.
                size_t start = pos_ + 9;
                if (!SkipPast("]]>")) return Fail("unterminated CDATA");
                element.text += std::string(text_.substr(start, pos_ - 3 - start));
            } else if (Peek() == '<') {
                // Recursion goes as deep as the elements are nested. The child consumes its own
                // closing tag, so the loop resumes right after it.
                std::optional<XmlElement> child = ReadElement();
                if (!child) return std::nullopt;
                element.children.push_back(std::move(*child));
            } else if (!ReadText(element.text, '<')) {
                return std::nullopt;
            }
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    std::string error_;
};

// --- The rules. ---

// Longer art is costly to rasterize: it would be drawn only once the worker has it.
constexpr size_t kMaxFileBytes = engine::SvgCache::LargestTextInFrame;

// Elements the rasterizer skips or draws wrongly, with the reason shown to the artist.
const std::map<std::string, std::string, std::less<>> kForbiddenElements = {
    {"text", "is not drawn: draw letters and digits as paths"},
    {"tspan", "is not drawn: draw letters and digits as paths"},
    {"use", "is not drawn: copy the shape instead"},
    {"pattern", "is not drawn"},
    {"image", "is not drawn: no embedded bitmaps"},
    {"filter", "is not drawn: fake blur with a radial gradient"},
    {"mask", "is not drawn"},
    {"clipPath", "is not drawn: shape the part to fit instead"},
    {"metadata", "is editor junk"},
};
// Names are case-sensitive. An element in neither this set nor the forbidden list is still
// reported, only with a general message, so a new element must be added here before art can use
// it.
const std::set<std::string, std::less<>> kAllowedElements = {
    "svg",  "g",       "defs", "style",    "title",   "desc", "path",           "circle",
    "rect", "ellipse", "line", "polyline", "polygon", "stop", "linearGradient", "radialGradient"};
// Only these properties have their values checked; others, such as stroke-width, pass through
// untouched.
const std::set<std::string, std::less<>> kColourProperties = {"fill",  "stroke",      "stop-color",
                                                              "color", "flood-color", "lighting-color"};

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    // Text of nothing but whitespace has to leave here, because substr throws when its start is
    // npos.
    if (b == std::string_view::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

bool IsHexColour(std::string_view v) {
    // Lengths 4 and 7 are "#rgb" and "#rrggbb". The 9 characters of "#ff000080" are refused, so
    // alpha cannot be given inside a colour. Testing the length first also makes reading v[0]
    // valid.
    if (v.size() != 4 && v.size() != 7) return false;
    if (v[0] != '#') return false;
    return std::all_of(v.begin() + 1, v.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// "#rgb", "#rrggbb", "none" or "url(#id)"; for url() the id is returned through `ref`.
bool IsAllowedColour(std::string_view v, std::string* ref) {
    if (v == "none" || IsHexColour(v)) return true;
    if (v.starts_with("url(#") && v.ends_with(")")) {
        *ref = std::string(v.substr(5, v.size() - 6));
        // For "url(#g)", 7 characters long, the id is the 7 - 6 = 1 character from position 5. An
        // empty id, "url(#)", is refused. The caller must pass a non-null ref, which stays
        // unchanged for the other accepted forms.
        return !ref->empty();
    }
    return false;
}

// Declarations of a style="" attribute or of a style sheet's rule bodies: "a:b; c:d".
std::vector<std::pair<std::string, std::string>> Declarations(std::string_view css) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string body;
    // Keep only what is inside braces for a sheet; a style attribute has no braces.
    if (css.find('{') == std::string_view::npos) {
        body = css;
    } else {
        bool inside = false;
        for (char c : css) {
            if (c == '{' || c == '}') {
                inside = c == '{';
                // Each brace becomes a separator, so the last declaration of one rule cannot run
                // into the first of the next even without a final ';'. From ".a { stroke: blue; }"
                // the selector is dropped and only stroke with blue remains.
                body += ';';
            } else if (inside) {
                body += c;
            }
        }
    }
    std::stringstream in(body);
    std::string decl;
    while (std::getline(in, decl, ';')) {
        size_t colon = decl.find(':');
        // Skips the blank pieces left by braces and trailing semicolons.
        if (colon == std::string::npos) continue;
        // Splits at the first colon only, so a value may itself contain colons.
        out.emplace_back(Trim(decl.substr(0, colon)), Trim(decl.substr(colon + 1)));
    }
    return out;
}

// State gathered during one walk over one document. Gradient ids and references are collected
// separately and compared only after the walk, because a shape may refer to a gradient defined
// later in the file. Use a new Linter for each file, or ids from one would satisfy references in
// another.
struct Linter {
    std::vector<std::string> problems;
    std::set<std::string> gradient_ids;
    std::vector<std::pair<std::string, int>> refs;  // url(#id) uses, with their line

    void Report(int line, const std::string& what) {
        problems.push_back("line " + std::to_string(line) + ": " + what);
    }

    void CheckColour(int line, const std::string& property, const std::string& value) {
        // Callers pass every attribute and declaration through here without choosing, so this
        // filter is what limits the check to colours.
        if (!kColourProperties.contains(property)) return;
        std::string ref;
        if (!IsAllowedColour(value, &ref))
            Report(line, property + "=\"" + value + "\": colours must be #rgb, #rrggbb, none or url(#id)");
        else if (!ref.empty())
            refs.emplace_back(ref, line);
    }

    static bool HasOpacity(const XmlElement& e) {
        // Presence alone counts, whatever the value, so opacity="1" is treated like any other.
        // Properties such as fill-opacity have different names and do not match.
        if (e.Attribute("opacity")) return true;
        const std::string* style = e.Attribute("style");
        if (!style) return false;
        for (const auto& [k, v] : Declarations(*style))
            if (k == "opacity") return true;
        return false;
    }

    void CheckGradient(const XmlElement& e) {
        const std::string* units = e.Attribute("gradientUnits");
        // User space coordinates are plain drawing units, so they are exempt from the percent rule
        // below.
        bool user_space = units && *units == "userSpaceOnUse";
        if (e.name == "radialGradient" && (e.Attribute("fx") || e.Attribute("fy")))
            Report(e.line, "radialGradient with fx/fy: the focal point is drawn wrongly, move cx/cy instead");
        static const std::vector<std::string> kLinear = {"x1", "y1", "x2", "y2"};
        static const std::vector<std::string> kRadial = {"cx", "cy", "r"};
        // Coordinates left out are fine; one that is present must end in '%' unless user space is
        // declared. So r="60%" passes while r="0.5" and even x1="0" are reported, each coordinate
        // on its own.
        for (const std::string& key : e.name == "linearGradient" ? kLinear : kRadial) {
            const std::string* v = e.Attribute(key);
            if (v && !user_space && !Trim(*v).ends_with('%'))
                Report(e.line,
                       e.name + " " + key + "=\"" + *v +
                           "\": use % or gradientUnits=\"userSpaceOnUse\" (bare fractions draw flat)");
        }
        // The id is recorded even if the gradient broke a rule above, so shapes that use it do not
        // add a misleading report about a missing gradient.
        if (const std::string* id = e.Attribute("id")) gradient_ids.insert(*id);
    }

    // Visits the element and then its children, continuing after every problem so that an artist
    // sees all of them in one run. Children of a forbidden element are checked as well.
    void Check(const XmlElement& e) {
        if (auto it = kForbiddenElements.find(e.name); it != kForbiddenElements.end())
            Report(e.line, "<" + e.name + "> " + it->second);
        else if (!kAllowedElements.contains(e.name))
            Report(e.line, "<" + e.name + "> is not an element the renderer draws");
        if (e.name == "linearGradient" || e.name == "radialGradient") CheckGradient(e);
        // The rasterizer applies a group's opacity to each child, so overlaps show as seams.
        if ((e.name == "g" || e.name == "svg") && e.children.size() > 1 && HasOpacity(e))
            Report(e.line,
                   "<" + e.name + "> with opacity and several children: put the opacity on each shape");
        // A prefixed name such as xlink:href is reported, while the namespace declarations xmlns
        // and xmlns:xlink pass. The value is still checked for colours afterwards.
        for (const auto& [key, value] : e.attributes) {
            if (key.find(':') != std::string::npos && !key.starts_with("xmlns"))
                Report(e.line, "attribute " + key + ": no editor or linked attributes");
            if (key == "style") {
                for (const auto& [k, v] : Declarations(value))
                    CheckColour(e.line, k, v);
            } else {
                CheckColour(e.line, key, value);
            }
        }
        // Problems in a style sheet carry the line of the <style> tag, not that of the rule,
        // because the declarations keep no positions.
        if (e.name == "style")
            for (const auto& [k, v] : Declarations(e.text))
                CheckColour(e.line, k, v);
        for (const XmlElement& child : e.children)
            Check(child);
    }
};

// Every rule the file breaks; empty when it is fine.
std::vector<std::string> LintSvg(std::string_view text) {
    // The checks up to the root's name return at once with a single problem, since later ones
    // would make no sense on such a file. From the Linter onwards problems accumulate.
    if (text.size() > kMaxFileBytes)
        return {"file is " + std::to_string(text.size()) + " bytes; keep art under " +
                std::to_string(kMaxFileBytes) + " (no editor junk, round the numbers)"};
    // The rasterizer quietly draws a truncated file, so insist on the closing tag.
    if (!Trim(text).ends_with("</svg>")) return {"file does not end with </svg> (truncated?)"};
    XmlReader reader(text);
    std::optional<XmlElement> root = reader.Read();
    if (!root) return {"not well-formed XML: " + reader.error()};
    // Such a file can get this far when it ends in "</svg>" only inside a trailing comment;
    // otherwise the reader has already refused mismatched or extra tags.
    if (root->name != "svg") return {"root element is <" + root->name + ">, not <svg>"};

    Linter lint;
    const std::string* view_box = root->Attribute("viewBox");
    // A missing viewBox gives an empty stream instead of dereferencing a null pointer. Extraction
    // splits on whitespace, so "0 0 8 8" yields a width and height of 8.
    std::istringstream numbers(view_box ? *view_box : "");
    double x, y, w = 0, h = 0;
    if (!view_box || !(numbers >> x >> y >> w >> h) || w <= 0 || h <= 0)
        lint.Report(root->line, "<svg> needs a viewBox=\"x y width height\" with a positive size");
    if (root->Attribute("width") || root->Attribute("height"))
        lint.Report(root->line, "<svg> has width/height: the game sizes art from the viewBox alone");
    // Has to come before the loop over the references, which needs the ids from the whole tree.
    lint.Check(*root);
    for (const auto& [id, line] : lint.refs)
        if (!lint.gradient_ids.contains(id))
            lint.Report(line, "url(#" + id + ") names no gradient in this file");
    return lint.problems;
}

// Count of pixels with any alpha when the file is rasterized at 64x64, or -1 when it fails.
int VisiblePixelsAt64(const std::string& text, std::string* error) {
    // The stream reads straight from the string without copying it, so the text must stay alive
    // until the close below.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, 64, 64);
    // The sized SVG loader leaves the stream open, so it is closed here for success and failure
    // alike.
    SDL_RWclose(rw);
    if (!raw) {
        *error = IMG_GetError();
        return -1;
    }
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any platform, which is
    // why the loop can read alpha at offset 3 of each 4-byte pixel.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    int visible = 0;
    for (int row = 0; row < surface->h; ++row) {
        // Rows are stepped by pitch, because a surface may pad its rows beyond width times 4
        // bytes.
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + row * surface->pitch;
        for (int col = 0; col < surface->w; ++col)
            if (p[col * 4 + 3] > 0) ++visible;
    }
    SDL_FreeSurface(surface);
    return visible;
}

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps line endings as they are, so the length compared with the size limit is
    // the one on disk. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const fs::path kArtRoot = fs::path(COMETSHOT_CONTENT_DIR) / "art";

std::vector<std::string> ArtFiles() {
    std::vector<std::string> files;
    // The directory iterator would throw on a missing folder; this gives an empty list instead.
    if (!fs::exists(kArtRoot)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(kArtRoot))
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            files.push_back(fs::relative(entry.path(), kArtRoot).generic_string());
    // Directory iteration has no defined order, so sorting keeps the order of the generated tests
    // stable between machines.
    std::sort(files.begin(), files.end());
    return files;
}

// --- The linter catches what it is meant to catch. ---

struct LintCase {
    const char* what;
    const char* svg;
    const char* expected;  // a piece of the one problem reported, or "" for a clean file
};

// Each broken sample must trip exactly one rule, so it is otherwise valid: the bad stop colour
// case gives x2 as "100%" to keep the gradient rule silent. A truncated sample stops at the check
// of the ending, while the one cut in the middle still ends in "</svg>" and reaches the XML
// reader.
const LintCase kLintCases[] = {
    {"clean file", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><defs>
        <radialGradient id="g" cx="50%" cy="40%" r="60%"><stop offset="0" stop-color="#fff"/></radialGradient>
        <linearGradient id="u" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="8" y2="0"/></defs>
        <!-- a comment --><circle cx="4" cy="4" r="3" fill="url(#g)" style="stroke:#102030"/></svg>)svg",
     ""},
    {"truncated file", R"svg(<svg viewBox="0 0 8 8"><circle cx="4" cy="4" r="3" fill="#fff"/>)svg",
     "does not end with"},
    {"cut mid-document", R"svg(<svg viewBox="0 0 8 8"><g><circle r="3" fill="#fff"/></svg>)svg",
     "closed by </svg>"},
    {"unquoted attribute", R"svg(<svg viewBox="0 0 8 8"><circle r=3 fill="#fff"/></svg>)svg", "not quoted"},
    {"stray ampersand", R"svg(<svg viewBox="0 0 8 8"><title>A & B</title></svg>)svg", "entity"},
    {"root is not svg", R"svg(<g></g></svg>)svg", "not well-formed"},
    {"no viewBox", R"svg(<svg><circle r="3" fill="#fff"/></svg>)svg", "viewBox"},
    {"sized root", R"svg(<svg viewBox="0 0 8 8" width="8" height="8"></svg>)svg", "width/height"},
    {"text", R"svg(<svg viewBox="0 0 8 8"><text>1</text></svg>)svg", "<text>"},
    {"use", R"svg(<svg viewBox="0 0 8 8"><use href="#a"/></svg>)svg", "<use>"},
    {"pattern", R"svg(<svg viewBox="0 0 8 8"><pattern/></svg>)svg", "<pattern>"},
    {"image", R"svg(<svg viewBox="0 0 8 8"><image/></svg>)svg", "<image>"},
    {"filter", R"svg(<svg viewBox="0 0 8 8"><filter/></svg>)svg", "<filter>"},
    {"mask", R"svg(<svg viewBox="0 0 8 8"><mask/></svg>)svg", "<mask>"},
    {"clip path", R"svg(<svg viewBox="0 0 8 8"><clipPath/></svg>)svg", "<clipPath>"},
    {"unknown element", R"svg(<svg viewBox="0 0 8 8"><foreignObject/></svg>)svg", "not an element"},
    {"editor attribute", R"svg(<svg viewBox="0 0 8 8" inkscape:version="1"></svg>)svg", "inkscape:version"},
    {"named colour", R"svg(<svg viewBox="0 0 8 8"><rect fill="red"/></svg>)svg", "fill=\"red\""},
    {"rgba colour", R"svg(<svg viewBox="0 0 8 8"><rect fill="rgba(0,0,0,0.5)"/></svg>)svg", "rgba("},
    {"hsl colour", R"svg(<svg viewBox="0 0 8 8"><rect stroke="hsl(10,50%,50%)"/></svg>)svg", "hsl("},
    {"currentColor", R"svg(<svg viewBox="0 0 8 8"><rect fill="currentColor"/></svg>)svg", "currentColor"},
    {"colour with alpha", R"svg(<svg viewBox="0 0 8 8"><rect fill="#ff000080"/></svg>)svg", "#ff000080"},
    {"bad colour in style attribute", R"svg(<svg viewBox="0 0 8 8"><rect style="fill: orange"/></svg>)svg",
     "fill=\"orange\""},
    {"bad colour in style sheet", R"svg(<svg viewBox="0 0 8 8"><style>.a { stroke: blue; }</style></svg>)svg",
     "stroke=\"blue\""},
    {"bad stop colour", R"svg(<svg viewBox="0 0 8 8"><defs><linearGradient id="g" x2="100%">
        <stop offset="0" stop-color="white"/></linearGradient></defs></svg>)svg",
     "stop-color"},
    {"fractional linear gradient",
     R"svg(<svg viewBox="0 0 8 8"><defs><linearGradient id="g" x1="0.5"/></defs></svg>)svg", "x1=\"0.5\""},
    {"fractional radial gradient",
     R"svg(<svg viewBox="0 0 8 8"><defs><radialGradient id="g" r="0.5"/></defs></svg>)svg", "r=\"0.5\""},
    {"radial focal point",
     R"svg(<svg viewBox="0 0 8 8"><defs><radialGradient id="g" fx="30%"/></defs></svg>)svg", "fx/fy"},
    {"group opacity", R"svg(<svg viewBox="0 0 8 8"><g opacity="0.5"><rect/><circle/></g></svg>)svg",
     "opacity"},
    {"missing gradient", R"svg(<svg viewBox="0 0 8 8"><circle r="3" fill="url(#nothere)"/></svg>)svg",
     "url(#nothere)"},
};

class LintCatches : public ::testing::TestWithParam<LintCase> {};

TEST_P(LintCatches, TheBrokenRule) {
    const LintCase& c = GetParam();
    std::vector<std::string> problems = LintSvg(c.svg);
    // Rows with no expected text assert the opposite, that good art raises no problem at all.
    if (std::string_view(c.expected).empty()) {
        EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems.front());
        return;
    }
    // Must be an ASSERT: it leaves the test when the list is empty, where front() below would be
    // undefined.
    ASSERT_EQ(problems.size(), 1u) << c.what << ": expected exactly one problem";
    EXPECT_NE(problems.front().find(c.expected), std::string::npos)
        << c.what << ": got \"" << problems.front() << "\", wanted one mentioning \"" << c.expected << "\"";
}

INSTANTIATE_TEST_SUITE_P(SvgLint, LintCatches, ::testing::ValuesIn(kLintCases),
                         [](const ::testing::TestParamInfo<LintCase>& info) {
                             return testing_support::ParamName(info.param.what);
                         });

// --- Every file of the game's art. ---

class ArtFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ArtFile, FollowsTheRendererRulesAndRasterizes) {
    const std::string& name = GetParam();
    std::string text = ReadFile(kArtRoot / name);
    for (const std::string& problem : LintSvg(text))
        ADD_FAILURE() << name << ": " << problem;
    std::string error;
    // Runs even when the lint found problems, so one run shows both kinds of failure.
    int visible = VisiblePixelsAt64(text, &error);
    EXPECT_GE(visible, 0) << name << ": does not rasterize: " << error;
    // A failed load returns -1, which satisfies this check and is reported only by the one above;
    // 0 means that it loaded but drew nothing.
    EXPECT_NE(visible, 0) << name << ": rasterizes at 64x64 with no visible pixel";
}

INSTANTIATE_TEST_SUITE_P(SvgArt, ArtFile, ::testing::ValuesIn(ArtFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Cuts the 4 characters of ".svg", which ArtFiles guarantees are
                             // there: "comet/body.svg" becomes "comet/body".
                             return testing_support::ParamName(info.param.substr(0, info.param.size() - 4));
                         });

// Layers the game draws over each other with one transform must share a viewBox, and the game
// asks for each of them by name.
std::vector<std::string> Faces(const std::string& folder) {
    // Gives the body plus six faces, seven paths in all, such as "comet/face_blink.svg". A new
    // expression added below is at once required of every folder that is passed in.
    std::vector<std::string> files = {folder + "/body.svg"};
    for (const char* expression : {"default", "blink", "ouch", "sad", "chargingup", "happy"})
        files.push_back(folder + "/face_" + std::string(expression) + ".svg");
    return files;
}

std::vector<std::string> Numbered(const std::string& stem, int count) {
    std::vector<std::string> files;
    // Counts from zero: "hud/digit_" with 10 gives "hud/digit_0.svg" to "hud/digit_9.svg".
    for (int i = 0; i < count; ++i)
        files.push_back(stem + std::to_string(i) + ".svg");
    return files;
}

TEST(SvgArtSets, LayersThatStackShareOneViewBox) {
    const std::vector<std::vector<std::string>> sets = {
        Faces("comet"),
        Faces("rocky"),
        Faces("planets/sun"),
        {"goal/wormhole_back.svg", "goal/wormhole_swirl.svg", "goal/wormhole_core.svg"},
        {"planets/ringed_ring_back.svg", "planets/ringed_ring_front.svg"},
        {"objects/button.svg", "objects/button_cap.svg"},
        {"objects/traffic_light.svg", "objects/light_green.svg", "objects/light_red.svg"},
        {"objects/teleport.svg", "objects/teleport_star.svg"},
        Numbered("objects/candy_", 5),
        Numbered("objects/icecream_", 4),
        Numbered("hud/digit_", 10),
        {"hud/lock.svg", "hud/lock_broken.svg"},
        {"hud/star_filled.svg", "hud/star_empty.svg"},
    };
    for (const auto& set : sets) {
        // Reset for each set, and filled by the first file in it whose viewBox could be read; the
        // rest are held against that one.
        std::optional<std::string> first;
        for (const std::string& name : set) {
            if (!fs::exists(kArtRoot / name)) {
                // A missing layer is a failure here because the per-file tests only cover files
                // found on disk and would not notice its absence.
                ADD_FAILURE() << name << ": missing";
                continue;
            }
            std::string text = ReadFile(kArtRoot / name);
            // The temporary reader is gone after this line, but the element owns its strings, so
            // the viewBox pointer below remains valid.
            std::optional<XmlElement> root = XmlReader(text).Read();
            const std::string* view_box = root ? root->Attribute("viewBox") : nullptr;
            if (!view_box) continue;  // reported by the per-file lint
            if (!first) first = *view_box;
            // The comparison is textual: "0 0 8 8" and "0 0 8.0 8" count as different, so layers
            // must spell their viewBox identically.
            EXPECT_EQ(*view_box, *first) << name << ": viewBox differs from " << set.front()
                                         << ", but they are drawn as layers of one thing";
        }
    }
}

}  // namespace
