#include "game/persistence/save_file.hpp"

#include <nlohmann/json.hpp>

#include "game/persistence/json_values.hpp"

namespace game {

namespace {

template <class T>
void ReadMember(const nlohmann::json& file, const char* key, T& field) {
    if (auto it = file.find(key); it != file.end()) field = JsonAs<T>(*it, '"' + std::string(key) + '"');
}

template <class T>
bool ReadList(const nlohmann::json& file, const char* key, std::vector<T>& field) {
    auto it = file.find(key);
    if (it == file.end()) return false;
    std::string what = '"' + std::string(key) + '"';
    if (!it->is_array()) throw JsonValueError(what + " must be an array, not " + it->type_name());
    std::vector<T> list;
    for (size_t i = 0; i < it->size(); ++i) {
        std::string entry = what + "[" + std::to_string(i) + "]";
        if constexpr (std::is_enum_v<T>)
            list.push_back(static_cast<T>(JsonAs<int>((*it)[i], entry)));
        else
            list.push_back(JsonAs<T>((*it)[i], entry));
    }
    field = std::move(list);
    return true;
}

}  // namespace

SaveFileReading ReadSaveFile(std::string_view text, SaveProgress& progress) {
    SaveFileReading reading;
    std::string problem;
    std::optional<nlohmann::json> parsed = ParseObject<nlohmann::json>(text, problem);
    if (!parsed) {
        reading.problem = problem;
        return reading;
    }
    const nlohmann::json& file = *parsed;
    SaveProgress read = progress;
    try {
        ReadMember(file, "FormatVersion", read.FormatVersion);
        ReadMember(file, "GameVersion", read.GameVersion);
        ReadMember(file, "TotalStars", read.TotalStars);
        ReadMember(file, "UsedStars", read.UsedStars);
        bool hasIds = ReadList(file, "CourseIds", read.CourseIds);
        bool hasAchievements = ReadList(file, "CourseAchievements", read.CourseAchievements);
        ReadMember(file, "LastPlayedCourseId", read.LastPlayedCourseId);
        reading.listsPaired =
            hasIds && hasAchievements && read.CourseIds.size() == read.CourseAchievements.size();
    } catch (const JsonValueError& e) {
        reading.problem = e.what();
        return reading;
    }
    progress = std::move(read);
    return reading;
}

std::string WriteSaveFile(const SaveProgress& progress) {
    nlohmann::ordered_json achievements = nlohmann::ordered_json::array();
    for (Achievements a : progress.CourseAchievements)
        achievements.push_back(static_cast<int>(a));
    nlohmann::ordered_json file;
    file["FormatVersion"] = AsWrittenNumber(progress.FormatVersion);
    file["GameVersion"] = AsWrittenNumber(progress.GameVersion);
    file["TotalStars"] = progress.TotalStars;
    file["UsedStars"] = progress.UsedStars;
    file["CourseIds"] = progress.CourseIds;
    file["CourseAchievements"] = std::move(achievements);
    file["LastPlayedCourseId"] = progress.LastPlayedCourseId;
    return file.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
