#pragma once
// The scene's way to the texts of the current language, and the switch of the scene's
// user-interface fonts when the language changes (the two Chinese languages have their own;
// texts in the font named "Arial" keep it). One per scene.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/text/font.hpp"

namespace game {

class TextAssetManager : public engine::Component {
public:
    struct Constants {
        // The localization key of each chapter's name, chapter 1 first.
        static constexpr std::array<std::string_view, 12> ChapterKeys = {
            "chapter_awakening", "chapter_plutoids", "chapter_neptune",       "chapter_uranus",
            "chapter_saturn",    "chapter_jupiter",  "chapter_asteroid_belt", "chapter_mars",
            "chapter_earth",     "chapter_venus",    "chapter_mercury",       "chapter_sun"};
        static constexpr std::string_view KeptFont = "Arial";
    };

    void SetLanguage(const std::string& languageCode);
    void SetFonts(const std::string& language);
    // The text of the key in the current language, or the key in square brackets.
    std::string GetString(const std::string& key) const;
    // "<chapter name> - <course>", or "?" for a chapter without a name.
    std::string GetCourseName(int chapter, int course) const;

    void Awake() override;

private:
    std::optional<std::string> currentLanguage;
    engine::Font currentFont;
};

}  // namespace game
