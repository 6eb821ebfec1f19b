/*
 * Converts between a minimap's JSON text and its structs. Reading goes down from the root through
 * small readers, each given the path of its value; the first that meets a bad value throws a
 * JsonValueError, which ReadMinimapFile() turns into the returned problem. Writing mirrors this
 * with the Written() overloads, so a member added to a struct needs both sides.
 */
#include "game/menus/minimap_file.hpp"

#include "game/menus/minimap_layout.hpp"
#include "game/persistence/json_values.hpp"

namespace game {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// `what` serves only the message, naming the object searched. The type is tested first so that a
// wrong type is reported as such, not as a missing key. The result refers into `object`, which
// must outlive it.
const json& Member(const json& object, const char* key, const std::string& what) {
    if (!object.is_object()) throw JsonValueError(what + " must be an object, not " + object.type_name());
    auto it = object.find(key);
    if (it == object.end()) throw JsonValueError(what + " has no \"" + key + "\"");
    return *it;
}

// Extends a path by one member: "Walls"[0] and the key Origin give "Walls"[0]."Origin", while an
// empty start gives just the quoted key.
std::string Path(const std::string& what, const char* key) {
    return (what.empty() ? "" : what + ".") + '"' + key + '"';
}

engine::Vec3 ReadVector(const json& j, const std::string& what) {
    return {JsonAs<float>(Member(j, "x", what), Path(what, "x")),
            JsonAs<float>(Member(j, "y", what), Path(what, "y")),
            JsonAs<float>(Member(j, "z", what), Path(what, "z"))};
}

MinimapObject ReadObject(const json& j, const std::string& what) {
    return {ReadVector(Member(j, "Position", what), Path(what, "Position")),
            JsonAs<float>(Member(j, "Radius", what), Path(what, "Radius"))};
}

MinimapWall ReadWall(const json& j, const std::string& what) {
    MinimapWall wall;
    wall.Origin = ReadVector(Member(j, "Origin", what), Path(what, "Origin"));
    const json& vertices = Member(j, "Vertices", what);
    const std::string verticesPath = Path(what, "Vertices");
    if (!vertices.is_array())
        throw JsonValueError(verticesPath + " must be an array, not " + vertices.type_name());
    for (size_t i = 0; i < vertices.size(); ++i)
        wall.Vertices.push_back(ReadVector(vertices[i], verticesPath + "[" + std::to_string(i) + "]"));
    wall.IsMoving = JsonAs<bool>(Member(j, "IsMoving", what), Path(what, "IsMoving"));
    return wall;
}

// A list member: missing or null is empty.
template <class T, class ReadEntry>
std::vector<T> ReadList(const json& file, const char* key, bool required, ReadEntry read) {
    const std::string what = Path("", key);
    auto it = file.find(key);
    // Null counts as missing, so for a required list both are an error.
    if (it == file.end() || it->is_null()) {
        if (required) throw JsonValueError("the file has no " + what);
        return {};
    }
    if (!it->is_array()) throw JsonValueError(what + " must be an array, not " + it->type_name());
    std::vector<T> list;
    for (size_t i = 0; i < it->size(); ++i)
        list.push_back(read((*it)[i], what + "[" + std::to_string(i) + "]"));
    return list;
}

StarOptions ReadSecondStar(const json& file) {
    int value = GetJsonValue(file, "SecondStar", 0);
    // The default of 0 for a missing member passes through the same check as a written value. The
    // upper bound in the message comes from the number of enumeration names: three names would
    // read 0 to 2.
    std::optional<StarOptions> star = engine::EnumFromValue<StarOptions>(value);
    if (!star)
        throw JsonValueError("\"SecondStar\" must be 0 to " +
                             std::to_string(engine::kEnumNames<StarOptions>.size() - 1) + ", not " +
                             std::to_string(value));
    return *star;
}

// A braced list whose entries are all pairs beginning with a string becomes a JSON object, not an
// array.
ordered_json Written(const engine::Vec3& v) {
    return {{"x", AsWrittenNumber(v.x)}, {"y", AsWrittenNumber(v.y)}, {"z", AsWrittenNumber(v.z)}};
}

ordered_json Written(const MinimapObject& o) {
    return {{"Position", Written(o.Position)}, {"Radius", AsWrittenNumber(o.Radius)}};
}

ordered_json Written(const MinimapWall& wall) {
    // Created as an array explicitly: a default json value is null, so a wall without vertices
    // would be written as null, which ReadWall() refuses.
    ordered_json vertices = ordered_json::array();
    for (const engine::Vec3& v : wall.Vertices)
        vertices.push_back(Written(v));
    return {{"Origin", Written(wall.Origin)}, {"Vertices", std::move(vertices)}, {"IsMoving", wall.IsMoving}};
}

template <class T>
ordered_json Written(const std::vector<T>& list) {
    ordered_json out = ordered_json::array();
    for (const T& entry : list)
        out.push_back(Written(entry));
    return out;
}

}  // namespace

MinimapFileReading ReadMinimapFile(std::string_view text) {
    MinimapFileReading reading;
    std::optional<json> parsed = ParseObject<json>(text, reading.problem);
    if (!parsed) return reading;
    const json& j = *parsed;
    try {
        MinimapFile file;
        file.PAR = GetJsonValue(j, "PAR", 0);
        file.SecondStar = ReadSecondStar(j);
        file.Walls = ReadList<MinimapWall>(j, "Walls", true, ReadWall);
        // On a const json, operator[] needs an existing key, so presence is tested first. A null
        // passes this test and is then refused by Member() as not an object.
        if (!j.contains("Player")) throw JsonValueError("the file has no \"Player\"");
        file.Player = ReadObject(j["Player"], "\"Player\"");
        if (!j.contains("Goal")) throw JsonValueError("the file has no \"Goal\"");
        file.Goal = ReadObject(j["Goal"], "\"Goal\"");
        file.Planets = ReadList<MinimapObject>(j, "Planets", false, ReadObject);
        file.Collectibles = ReadList<MinimapObject>(j, "Collectibles", false, ReadObject);
        file.Projectiles = ReadList<MinimapObject>(j, "Projectiles", false, ReadObject);
        file.Triggers = ReadList<MinimapObject>(j, "Triggers", false, ReadObject);
        file.ElectricWalls = ReadList<MinimapWall>(j, "ElectricWalls", false, ReadWall);
        file.Teleports = ReadList<MinimapObject>(j, "Teleports", false, ReadObject);
        // FitMapArea() divides by width and height, so both must be above zero: a single wall from
        // (0, 0) to (4, 0) has height 0 and is refused. The negated test also refuses NaN.
        if (engine::Rect area = GetMapArea(file.Walls); !(area.size.x > 0 && area.size.y > 0))
            throw JsonValueError("the walls' vertices span no area");
        // Set only after the checks above have passed, so a refused text leaves `file` empty.
        reading.file = std::move(file);
    } catch (const JsonValueError& e) {
        reading.problem = e.what();
    }
    return reading;
}

std::string WriteMinimapFile(const MinimapFile& file) {
    // An ordered_json keeps the order of insertion; the plain json type would sort the members by
    // name.
    ordered_json j;
    j["PAR"] = file.PAR;
    j["SecondStar"] = static_cast<int>(file.SecondStar);
    j["Walls"] = Written(file.Walls);
    j["Player"] = Written(file.Player);
    j["Goal"] = Written(file.Goal);
    j["Planets"] = Written(file.Planets);
    j["Collectibles"] = Written(file.Collectibles);
    j["Projectiles"] = Written(file.Projectiles);
    j["Triggers"] = Written(file.Triggers);
    j["ElectricWalls"] = Written(file.ElectricWalls);
    j["Teleports"] = Written(file.Teleports);
    return CompactText(j);
}

}  // namespace game
