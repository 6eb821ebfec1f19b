/*
 * Loads each course scene, and each template that mentions numbers or range rings, into a world of
 * its own, reads values off the loaded objects and puts them into the file's original text.
 * ApplyEdits joins the two sides: it turns an edit's object pointer into a JSON path by way of the
 * Root list, so the world must still be alive when it runs. Bake keeps the results in memory. Disk
 * is touched by WriteStaleFiles alone, which first compares the results with the folder.
 */
#include "bake.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "course_map.hpp"
#include "edit_time_steps.hpp"
#include "engine/content/instantiate.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/files/files.hpp"
#include "engine/json/json_text.hpp"
#include "game/course/course_properties.hpp"
#include "object_location.hpp"

namespace bake {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// A file root object and where its description is.
struct Root {
    // Compared by address, so it is valid only while its world lives.
    const engine::GameObject* object;
    // {"objects", 3} for the fourth object of a scene; empty for a template, where the whole file
    // describes the object.
    JsonPath description;
};

// Has to run before anything is read through the world's assets, because paths are looked up in
// these roots.
void AddRoots(engine::World& world, const std::string& contentDir,
              const std::vector<std::string>& moreRoots) {
    world.assets().SetRoot(contentDir);
    for (const std::string& root : moreRoots)
        world.assets().AddRoot(root);
}

// Applies the edits to the file's text, each where the file authors that component.
std::string ApplyEdits(engine::World& world, const std::string& file, const std::string& text,
                       const std::vector<Root>& roots, const std::vector<FieldEdit>& edits) {
    // Holds the text as edited so far; each Set below changes it for the edits that follow.
    JsonTextEditor editor(text);
    const TemplateRootName templateRootName = [&](const std::string& path) {
        return world.assets().ReadJson(path).value("name", "");
    };
    // The object's description: the root it stands under and the child names below that.
    auto describe = [&](const engine::GameObject& object)
        -> std::optional<std::pair<JsonPath, std::vector<std::string>>> {
        std::vector<std::string> names;
        // Climbs from the object to the nearest listed root. For Digit under Score under a root,
        // the names come out as {"Score", "Digit"}: the root's own name is left out, since its
        // description already stands for it.
        for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
            auto root = std::find_if(roots.begin(), roots.end(),
                                     [&](const Root& r) { return r.object == &t->gameObject(); });
            if (root != roots.end()) return std::make_pair(root->description, names);
            // Inserted at the front because the climb meets the innermost name first.
            names.insert(names.begin(), t->gameObject().name());
        }
        return std::nullopt;  // made at run time, not described by the file
    };
    for (const FieldEdit& edit : edits) {
        const auto source = edit.source ? describe(*edit.source) : std::nullopt;
        const auto target = describe(*edit.object);
        // An edit without a source is fine, but one whose source or target is not described by
        // this file has no place in it and is dropped.
        if ((edit.source && !source) || !target) continue;
        try {
            // A source that comes from a template is baked with that template.
            if (source && LocateComponent(ordered_json::parse(editor.text()), source->first, source->second,
                                          edit.sourceComponent, templateRootName)
                              .throughInstance)
                continue;
            // The text is parsed again for every edit, because an earlier Set may have changed it
            // since the last look.
            JsonPath path = LocateComponent(ordered_json::parse(editor.text()), target->first, target->second,
                                            edit.component, templateRootName)
                                .fields;
            path.emplace_back(edit.field);
            editor.Set(path, edit.value);
        } catch (const std::exception& e) {
            // Adds the file, field and object to the message. One failing edit abandons the whole
            // file, so no half-edited text is returned.
            throw std::runtime_error(file + ": cannot set " + edit.component + "." + edit.field + " of \"" +
                                     edit.object->name() + "\": " + e.what());
        }
    }
    return editor.text();
}

// Takes the lists by value so their edits can be moved out; the order of the lists and of the
// edits within them is kept.
std::vector<FieldEdit> Join(std::vector<std::vector<FieldEdit>> lists) {
    std::vector<FieldEdit> all;
    for (auto& list : lists)
        all.insert(all.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    return all;
}

// The course scenes' names, by chapter and course.
std::vector<std::string> CourseScenes(const std::string& contentDir) {
    std::vector<std::string> names;
    const fs::path scenes = fs::path(contentDir) / "scenes";
    if (!fs::is_directory(scenes)) return names;
    for (const auto& entry : fs::directory_iterator(scenes))
        if (entry.path().extension() == ".json" &&
            game::CourseProperties::IsCourseScene(entry.path().stem().string()))
            names.push_back(entry.path().stem().string());
    // Comparing length first puts "a2" before "a10", where plain string order would put "a10"
    // first.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::make_pair(a.size(), a) < std::make_pair(b.size(), b);
    });
    return names;
}

// The scene without its courses' references to minimap files, which bake writes: a file that
// is gone or renamed would keep the scene from loading.
nlohmann::json WithoutMapReferences(nlohmann::json scene) {
    // Works on a copy and looks at top-level objects only. A scene without an "objects" array
    // comes back unchanged.
    if (!scene.contains("objects") || !scene["objects"].is_array()) return scene;
    for (auto& object : scene["objects"])
        if (object.is_object() && object.contains("components") && object["components"].is_array())
            for (auto& component : object["components"])
                if (component.is_object() && component.value("type", "") == "CourseProperties")
                    component.erase("Map");
    return scene;
}

std::vector<BakedFile> BakeCourse(const std::string& scene, const std::string& contentDir,
                                  const std::vector<std::string>& moreRoots) {
    // A fresh world per scene keeps the searches by type and tag from finding another course's
    // objects.
    engine::World world;
    AddRoots(world, contentDir, moreRoots);
    const std::string file = "scenes/" + scene + ".json";
    const std::string text = world.assets().ReadText(file);
    // The world gets the scene without its map references, while `text` keeps them, so the edits
    // go into the file as it was written.
    engine::Scenes(world).LoadSceneNow(scene, WithoutMapReferences(engine::ParseFileJson(text, file)), file);
    const auto* course = world.FindObjectOfType<game::CourseProperties>();
    if (!course)
        throw std::runtime_error("scenes/" + scene + ".json: a course scene without CourseProperties");
    const std::string mapPath = "maps/Map-" + course->CourseId() + ".json";

    // Counts the top-level objects in the file, to tell them from parentless objects that appear
    // during loading.
    const size_t described = ordered_json::parse(text).at("objects").size();
    std::vector<Root> roots;
    // Pairs parentless objects with the file's entries by position. With 3 described and 5 in the
    // world, the first three get indexes 0, 1 and 2 and the others are left out. This depends on
    // the world listing the described objects first and in file order.
    for (const auto& object : world.objects())
        if (!object->transform().parent() && roots.size() < described)
            roots.push_back({object.get(), {"objects", roots.size()}});

    std::vector<FieldEdit> edits =
        Join({MapReference(world, mapPath), WallColours(world), RangeRingLines(world), ShownNumbers(world)});
    // The edits point into `world`, so they are applied here, before it is destroyed on return.
    return {{mapPath, game::WriteMinimapFile(ReadCourseMap(world)) + "\n"},
            {file, ApplyEdits(world, file, text, roots, edits)}};
}

// The templates whose objects work out values while edited.
std::vector<std::string> TemplatesToBake(const std::string& contentDir) {
    std::vector<std::string> paths;
    const fs::path templates = fs::path(contentDir) / "templates";
    if (!fs::is_directory(templates)) return paths;
    for (const auto& entry : fs::recursive_directory_iterator(templates)) {
        if (entry.path().extension() != ".json") continue;
        // A file that cannot be read counts as empty and is therefore not picked.
        const std::string text = engine::Files::ReadAll(entry.path().string()).value_or("");
        // A search for the quoted type name spares loading templates that have nothing to bake.
        if (text.find("\"SvgNumber\"") != std::string::npos ||
            text.find("\"RangeIndicator\"") != std::string::npos)
            paths.push_back(fs::relative(entry.path(), contentDir).generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

BakedFile BakeTemplate(const std::string& file, const std::string& contentDir,
                       const std::vector<std::string>& moreRoots) {
    engine::World world;
    AddRoots(world, contentDir, moreRoots);
    // The instance is the file's one root, hence the empty path below. Map references and wall
    // colours belong to courses, so just rings and numbers are collected.
    engine::GameObject& root = engine::Instantiate(world, *world.assets().Load<engine::TemplateAsset>(file));
    const std::string text = world.assets().ReadText(file);
    return {file,
            ApplyEdits(world, file, text, {{&root, {}}}, Join({RangeRingLines(world), ShownNumbers(world)}))};
}

}  // namespace

// Courses come first, then templates. An exception from any file ends the run with nothing
// returned.
std::vector<BakedFile> Bake(const std::string& contentDir, const std::vector<std::string>& moreRoots) {
    std::vector<BakedFile> baked;
    for (const std::string& scene : CourseScenes(contentDir))
        for (BakedFile& file : BakeCourse(scene, contentDir, moreRoots))
            baked.push_back(std::move(file));
    for (const std::string& file : TemplatesToBake(contentDir))
        baked.push_back(BakeTemplate(file, contentDir, moreRoots));
    return baked;
}

std::vector<std::string> StaleFiles(const std::vector<BakedFile>& baked, const std::string& contentDir) {
    std::vector<std::string> stale;
    // ReadAll gives an empty optional for a missing file, which differs from any string, even an
    // empty one.
    for (const BakedFile& file : baked)
        if (engine::Files::ReadAll((fs::path(contentDir) / file.path).string()) != file.text)
            stale.push_back(file.path);
    return stale;
}

std::vector<std::string> WriteStaleFiles(const std::vector<BakedFile>& baked, const std::string& contentDir) {
    // Worked out once, before the first write, so the returned list names what differed at the
    // start.
    std::vector<std::string> stale = StaleFiles(baked, contentDir);
    for (const BakedFile& file : baked)
        if (std::find(stale.begin(), stale.end(), file.path) != stale.end()) {
            const fs::path path = fs::path(contentDir) / file.path;
            // A first bake may find no maps folder yet.
            fs::create_directories(path.parent_path());
            // Files written before a failure stay written; running again picks up the remaining
            // ones.
            if (!engine::Files::WriteAtomic(path.string(), file.text))
                throw std::runtime_error("cannot write " + path.string());
        }
    return stale;
}

}  // namespace bake
