/*
 * Times how fast object trees described in JSON become live objects, once from a prefab held in
 * memory and once from a scene file on disk. Layout builds the tree for both, and Widget gives the
 * root, panels and rows a BenchWidget whose fields name other nodes by path, so reference lookup
 * is part of the measured work. The scene benchmark writes its own data folder, points DataFolder
 * at it, and puts the root back before deleting it.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/DataFolder.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"

namespace
{
using namespace engine;

// Stands in for a widget: a few values and references to other nodes of its layout.
class BenchWidget : public Component
{
public:
    std::string text;
    Color color = Color::white();
    Vector2 size;
    bool interactable = true;
    GameObject* target = nullptr;
    BenchWidget* next = nullptr;
    void Reflect(Fields& _f) override
    {
        _f.Field("text", text);
        _f.Field("color", color);
        _f.Field("size", size);
        _f.Field("interactable", interactable);
        _f.Field("target", target);
        _f.Field("next", next);
    }
};

// The name has to match the "type" string that Widget writes, since the JSON refers to the
// component by that name.
ComponentRegistration<BenchWidget> widgetRegistration("BenchWidget");

// Both arguments are node paths starting at the root's name, such as "Layout/Panel0/Row1".
// interactable is left out of the JSON.
nlohmann::json Widget(const std::string& _target, const std::string& _next)
{
    return {{"type", "BenchWidget"},
            {"fields",
             {{"text", "Label"},
              {"color", "#FFBA00FF"},
              {"size", {120, 40}},
              {"target", _target},
              {"next", _next}}}};
}

// One root, _panels panels, each with _rows rows under it, and _footers plain children of the root:
// 1 + panels * (1 + rows) + footers nodes.
nlohmann::json Layout(const std::string& _rootName, int _panels, int _rows, int _footers = 0)
{
    nlohmann::json root = {
        {"name", _rootName},
        {"transform", {{"fields", {{"localPosition", {0, 0, 0}}, {"localScale", {1, 1, 1}}}}}},
        {"components", nlohmann::json::array({Widget(_rootName, _rootName)})},
        {"children", nlohmann::json::array()}};
    for (int p = 0; p < _panels; ++p)
    {
        std::string panel = "Panel" + std::to_string(p);
        std::string panelPath = _rootName + "/" + panel;
        nlohmann::json node = {{"name", panel},
                               {"components", nlohmann::json::array({Widget(_rootName, panelPath)})},
                               {"children", nlohmann::json::array()}};
        for (int r = 0; r < _rows; ++r)
        {
            std::string row = "Row" + std::to_string(r);
            // The modulo closes the rows of a panel into a ring: with 10 rows, Row0 names Row1 and
            // Row9 names Row0, so each path leads to a row that exists.
            std::string nextRow = panelPath + "/Row" + std::to_string((r + 1) % _rows);
            node["children"].push_back({{"name", row},
                                        {"transform", {{"fields", {{"localPosition", {0, -50.0 * r, 0}}}}}},
                                        {"components", nlohmann::json::array({Widget(panelPath, nextRow)})}});
        }
        // Moved only once its rows are in place; moving spares a copy of the whole panel subtree.
        root["children"].push_back(std::move(node));
    }
    for (int f = 0; f < _footers; ++f)
        root["children"].push_back({{"name", "Footer" + std::to_string(f)}});
    return root;
}

void BM_InstantiateLayoutOf200Nodes(benchmark::State& _state)
{
    Debug::SetEchoToStderr(false);
    Engine::ResetAll();
    // The root, 18 panels of 1 + 10 nodes and one footer: 1 + 198 + 1 = 200 nodes.
    nlohmann::json document = {{"objects", nlohmann::json::array({Layout("Layout", 18, 10, 1)})}};
    std::unique_ptr<Prefab> prefab = Prefab::FromJson(document, "bench layout");
    GameObject* canvas = GameObject::Create("Canvas");
    for (auto _ : _state)
    {
        GameObject* copy = prefab->Instantiate(canvas->transform());
        benchmark::DoNotOptimize(copy);
        _state.PauseTiming();
        // Each copy is removed with the clock stopped, so the canvas does not gather children from
        // one iteration to the next and the timing covers Instantiate alone.
        DestroyImmediate(copy);
        Engine::Frame(1.0 / 60.0);
        _state.ResumeTiming();
    }
    _state.counters["nodes"] = 1 + 18 * 11 + 1;
    Engine::ResetAll();
}
BENCHMARK(BM_InstantiateLayoutOf200Nodes)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf500Objects(benchmark::State& _state)
{
    Debug::SetEchoToStderr(false);
    // mkdtemp replaces the six X characters in place, so the path must be a writable string;
    // afterwards pattern holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "dragrace-data-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        _state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directories(folder / "Scenes");
    // Five roots of 100 objects each (1 + 9 * 11).
    nlohmann::json objects = nlohmann::json::array();
    // Each root has its own name, so paths such as "Root0/Panel0" and "Root1/Panel0" stay distinct
    // within the scene.
    for (int i = 0; i < 5; ++i)
        objects.push_back(Layout("Root" + std::to_string(i), 9, 10));
    // The unnamed stream is closed at the end of the statement, so the file is complete before a
    // scene is loaded from it.
    std::ofstream(folder / "Scenes" / "Bench500.scene.json") << nlohmann::json{{"objects", objects}}.dump(1);
    std::ofstream(folder / "Scenes" / "BuildScenes.json") << R"({"scenes": ["Bench500"]})";
    DataFolder::SetRoot(folder);
    Engine::ResetAll();
    for (auto _ : _state)
    {
        Scene scene = SceneManager::LoadScene("Bench500", LoadSceneMode::Single);
        benchmark::DoNotOptimize(scene);
        _state.PauseTiming();
        Engine::Frame(1.0 / 60.0);
        _state.ResumeTiming();
    }
    // Read before the reset below, while the last loaded scene is still there to be counted.
    _state.counters["objects"] = static_cast<double>(Engine::ObjectCount());
    Engine::ResetAll();
    DataFolder::ResetRoot();
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing, so a
    // leftover folder does not end the run.
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_LoadSceneOf500Objects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
