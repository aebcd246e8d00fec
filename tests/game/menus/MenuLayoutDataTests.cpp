/*
 * Loads the real menu layouts from the data folder and instantiates them, to catch a layout whose
 * data no longer matches its reference holder. Problems are gathered in the global DataErrors
 * count, so each check clears it first and reads it after Instantiate. A deliberately incomplete
 * layout proves that the count does react.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/DataFolder.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/NMenu/ReferenceScript.h"
#include "game/Scripts/NMenu/ReferenceScripts/LoadingScreenRefs.h"

TEST(MenuLayoutData, EveryLayoutLoadsWithItsHolderOnTheRootAndEveryWidgetBound)
{
    engine::TestHost host;
    const std::filesystem::path folder = engine::DataFolder::Root() / "Prefabs" / "Menus";
    int layouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string key = "Prefabs/Menus/" + entry.path().filename().string();
        // Cleared per layout, so an error is blamed on the file that caused it.
        engine::DataErrors::Clear();
        auto prefab = engine::Prefab::Load(key);
        ASSERT_NE(prefab, nullptr) << key;
        engine::GameObject* copy = prefab->Instantiate();
        ASSERT_NE(copy, nullptr) << key;
        EXPECT_NE(copy->GetComponent<ReferenceScript>(), nullptr) << key;
        EXPECT_EQ(engine::DataErrors::Count(), 0u) << key;
        ++layouts;
    }
    // An empty folder would otherwise pass without checking anything. A lower bound lets new
    // layouts be added freely.
    EXPECT_GE(layouts, 14);
}

TEST(MenuLayoutData, AHolderWidgetLeftUnboundIsADataError)
{
    engine::TestHost host;
    // The holder is given its order but no tipText, the binding this test leaves out.
    const nlohmann::json document = nlohmann::json::parse(R"({"objects": [{
        "name": "LoadingScreen", "transform": {"type": "RectTransform", "fields": {}},
        "components": [{"type": "LoadingScreenRefs", "fields": {"menuOrder": 70}}], "children": []}]})");
    engine::DataErrors::Clear();
    auto prefab = engine::Prefab::FromJson(document, "Prefabs/Menus/Broken.prefab.json");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* copy = prefab->Instantiate();
    ASSERT_NE(copy, nullptr);
    auto* holder = copy->GetComponent<LoadingScreenRefs>();
    ASSERT_NE(holder, nullptr);
    // The object is still created: a missing binding leaves a null pointer and a recorded error.
    EXPECT_EQ(holder->tipText, nullptr);
    EXPECT_GE(engine::DataErrors::Count(), 1u);
}
