#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderList.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace
{
using namespace engine;

RectTransform* Rect(const std::string& _name, Transform* _parent, Vector2 _anchorMin, Vector2 _anchorMax,
                    Vector2 _size)
{
    GameObject* go = GameObject::CreateWith<RectTransform>(_name, _parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors(_anchorMin, _anchorMax);
    rt->SetSizeDelta(_size);
    return rt;
}

// A menu screen of about 300 widgets: 10 scrolling lists of 10 rows, each row an image with a
// button, a rich-text label and an icon, three levels under the canvas.
void BuildMenu()
{
    Engine::ResetAll();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    for (int p = 0; p < 10; ++p)
    {
        RectTransform* view =
            Rect("list" + std::to_string(p), canvas->transform(), {0.1f * p, 0}, {0.1f * p + 0.1f, 1}, {});
        view->gameObject()->AddComponent<Image>();
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        RectTransform* content = Rect("content", view, {0, 1}, {1, 1}, {0, 0});
        content->SetPivot({0.5f, 1});
        auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        list->spacing = 8;
        list->fitContentSize = true;
        list->childControlWidth = true;
        scroll->content = content;
        for (int r = 0; r < 10; ++r)
        {
            RectTransform* row = Rect("row" + std::to_string(r), content, {0, 1}, {0, 1}, {180, 140});
            row->gameObject()->AddComponent<Image>()->sprite = "ui/row";
            row->gameObject()->AddComponent<Button>();
            RectTransform* label = Rect("label", row, {0, 0}, {1, 0.5f}, {0, 0});
            auto* text = label->gameObject()->AddComponent<Text>();
            text->SetText("<color=#66ff00>12,500</color> <sprite name=\"Coin\"> <size=60%>CASH</size>");
            text->fontSize = 24;
            RectTransform* icon = Rect("icon", row, {1, 1}, {1, 1}, {40, 40});
            icon->gameObject()->AddComponent<Image>()->sprite = "ui/lock";
        }
    }
}

// One frame's canvas work without drawing, with a finger on the screen: the layout brought up to
// date, then the hit tests of a move and of a release.
void BM_FrameLayoutAndHitTest300Widgets(benchmark::State& _state)
{
    BuildMenu();
    int i = 0;
    for (auto _ : _state)
    {
        CanvasUpdater::Run();
        float x = 96.0f + 192.0f * static_cast<float>(i % 10);
        float y = 1020.0f - 50.0f * static_cast<float>(i % 10);
        benchmark::DoNotOptimize(EventSystem::RaycastTop({x, y}));
        benchmark::DoNotOptimize(EventSystem::RaycastTop({x + 3.0f, y - 3.0f}));
        ++i;
    }
    _state.SetItemsProcessed(_state.iterations());
    Engine::ResetAll();
}
BENCHMARK(BM_FrameLayoutAndHitTest300Widgets)->Unit(benchmark::kMicrosecond);

void BM_Layout300Widgets(benchmark::State& _state)
{
    BuildMenu();
    for (auto _ : _state)
        CanvasUpdater::Run();
    Engine::ResetAll();
}
BENCHMARK(BM_Layout300Widgets)->Unit(benchmark::kMicrosecond);

// A point over the middle of the screen, where every list lies under the pointer's path.
void BM_HitTestOnce(benchmark::State& _state)
{
    BuildMenu();
    CanvasUpdater::Run();
    for (auto _ : _state)
        benchmark::DoNotOptimize(EventSystem::RaycastTop({1000.0f, 500.0f}));
    Engine::ResetAll();
}
BENCHMARK(BM_HitTestOnce)->Unit(benchmark::kMicrosecond);

// What a renderer asks for each frame (the list only; drawing is the backend's).
void BM_DrawList300Widgets(benchmark::State& _state)
{
    BuildMenu();
    for (auto _ : _state)
        benchmark::DoNotOptimize(CanvasRenderList::Build());
    Engine::ResetAll();
}
BENCHMARK(BM_DrawList300Widgets)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
