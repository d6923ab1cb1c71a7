#pragma once
// Scene and template files. An object is written as
//   {"name": "mopo", "id": "m", "tag": "Player", "layer": 0, "active": true,
//    "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"class": "BikeControl", "enabled": true, "fields": {"speed": 3}}],
//    "children": [ ... ]}
// or as an instance of a template with overrides: {"template": "mopo0", "name": "x", ...}.
// References: {"ref": "<id or unique name in the file>", "component": "Class"},
// templates {"template": "name"}, resources {"clip": "horn"}, bindings
// {"target": {"ref": "id"}, "method": "showopti", "arg": 3}.
// A scene file is {"objects": [...]}; a template file is {"object": {...}}.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// Reads and parses a JSON file; an unreadable or malformed file throws AssetError naming it.
nlohmann::json readJsonFile(const std::filesystem::path& path);

// Builds every object of a scene file's "objects" into the scene, then sets them up.
void loadSceneFile(Scene& scene, const std::filesystem::path& path);
void loadSceneJson(Scene& scene, const nlohmann::json& doc, const std::string& fileLabel);

// Builds the prototype tree of a template file into a prototype store.
GameObject* loadTemplateJson(Scene& store, const nlohmann::json& doc, const std::string& fileLabel);

// assets/scenes/build.json: {"scenes": ["garage", "ride", ...]}; the index is the build index.
std::vector<std::string> readBuildList(const std::filesystem::path& assetDir);

}  // namespace engine
