/*
 * Drives AssetLoader through its asynchronous life: request, wait, completion callback, shared use
 * and release. The fixture writes small prefab and material files into a temporary data folder,
 * and Step runs engine frames so that waiting loads can land. Record supplies callbacks that log
 * the outcome with the frame it came on, which lets a single string comparison check order, status
 * and timing. The loader's settings and loaded assets are global, so the fixture resets the engine
 * before and after the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/Material.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/AssetReference.h"
#include "engine/reflect/DataErrors.h"
#include "engine/scene/Prefab.h"
#include "tests/engine/reflect/TempDataFolder.h"

using namespace engine;

namespace
{
// The second string is the runtime key, which is also the file's path inside the temporary folder.
// Loads, failure switches, read counts and IsLoaded all go by that key.
const AssetReference Car{"A1B2", "Prefabs/Cars/Apex500.prefab.json"};
const AssetReference Wheel{"C3D4", "Prefabs/Wheels/Stock.prefab.json"};
const AssetReference Slick{"E5F6", "Materials/Slick.material.json"};
// SetUp writes no file for this key, so loading it is a genuine failure and not an injected one.
const AssetReference Missing{"0000", "Prefabs/Cars/Nothing.prefab.json"};

class AssetLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
        data.Write(Car.runtimeKey, R"({"objects": [{"name": "Apex500", "children": [{"name": "Body"}]}]})");
        data.Write(Wheel.runtimeKey, R"({"objects": [{"name": "StockWheel"}]})");
        data.Write(Slick.runtimeKey,
                   R"({"type": "Material", "fields": {"color": "#202020FF", "texture": "tyre",
            "floats": [{"name": "_Glossiness", "value": 0.25}], "keywords": ["_EMISSION"]}})");
    }
    void TearDown() override { Engine::ResetAll(); }

    static void Step(int _frames = 1)
    {
        for (int i = 0; i < _frames; ++i)
            Engine::Frame(1.0 / 60.0);
    }

    // Records each completion as "<what> <status> @<frame>".
    AssetLoader::PrefabCallback Record(std::string _what)
    {
        // The label is copied into the callback because it runs frames later, after the argument
        // is gone. The fixture is captured by pointer, and TearDown resets the engine while the
        // fixture still exists.
        return [this, _what](AsyncStatus _status, Prefab* _prefab)
        {
            // The frame is counted from startFrame, so a test that wants small numbers must set
            // startFrame just before it makes its requests.
            log.push_back(_what + (_status == AsyncStatus::Succeeded ? " ok" : " failed") + " @" +
                          std::to_string(Time::frameCount() - startFrame));
            // Failed loads pass null and are left out, so prefabs can be shorter than log and
            // their indexes need not match.
            if (_prefab)
                prefabs.push_back(_prefab);
        };
    }

    TempDataFolder data;
    std::vector<std::string> log;
    std::vector<Prefab*> prefabs;
    int startFrame = 0;
};

TEST_F(AssetLoaderTest, CompletesOnALaterFrameAfterTheLatencyInRequestOrder)
{
    for (int latency : {1, 3})
    {
        SCOPED_TRACE(latency);
        // Resetting in the loop gives the second latency a fresh start; the latency is set after
        // it so that the reset cannot undo it.
        Engine::ResetAll();
        log.clear();
        prefabs.clear();
        AssetLoader::SetLatencyFrames(latency);
        startFrame = Time::frameCount();
        AssetLoader::LoadPrefabAsync(Car, Record("car"));
        AssetLoader::LoadPrefabAsync(Wheel, Record("wheel"));
        AssetLoader::LoadPrefabAsync(Car, Record("car again"));
        EXPECT_TRUE(log.empty()); // never inside the call
        // One frame more than the latency: with latency 3 four frames run, yet the entries must
        // say @3, which shows that they landed on time and were not repeated in the spare frame.
        Step(latency + 1);
        std::string at = " @" + std::to_string(latency);
        EXPECT_EQ(log, (std::vector<std::string>{"car ok" + at, "wheel ok" + at, "car again ok" + at}));
    }
    // Two loads of one key read its file once and share the loaded asset.
    EXPECT_EQ(AssetLoader::ReadCount(Car.runtimeKey), 1);
    ASSERT_EQ(prefabs.size(), 3u);
    EXPECT_EQ(prefabs[0], prefabs[2]);
    GameObject* a = prefabs[0]->Instantiate();
    GameObject* b = prefabs[0]->Instantiate();
    EXPECT_NE(a, b);
    // The child of the second copy must hang under that copy, not under the prefab or the first
    // copy.
    EXPECT_EQ(b->transform()->Find("Body")->parent(), b->transform());
}

TEST_F(AssetLoaderTest, OnDemandCompletionCanReorderLoads)
{
    AssetLoader::CompleteOnDemand(true);
    AssetLoader::LoadPrefabAsync(Car, Record("car"));
    AssetLoader::LoadPrefabAsync(Wheel, Record("wheel"));
    // With on-demand completion, frames alone land nothing, so both loads are still pending after
    // five of them.
    Step(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(AssetLoader::pendingCount(), 2);
    startFrame = Time::frameCount();
    // Naming a key completes the wheel ahead of the older car request; the call without a key then
    // completes what is left. No frame runs in between, hence @0 for both.
    AssetLoader::CompletePending(Wheel.runtimeKey);
    AssetLoader::CompletePending();
    EXPECT_EQ(log, (std::vector<std::string>{"wheel ok @0", "car ok @0"}));
    EXPECT_EQ(AssetLoader::pendingCount(), 0);
}

TEST_F(AssetLoaderTest, InjectedAndRealFailuresReportFailedAndALaterLoadCanSucceed)
{
    // FailNext is used up by one load, while SetFailure holds until it is switched off. The
    // retries below show the difference: the car succeeds and the wheel fails again.
    AssetLoader::FailNext(Car.runtimeKey);
    AssetLoader::SetFailure(Wheel.runtimeKey, true);
    AssetLoader::LoadPrefabAsync(Car, Record("car"));
    AssetLoader::LoadPrefabAsync(Wheel, Record("wheel"));
    AssetLoader::LoadPrefabAsync(Missing, Record("missing"));
    AssetLoader::LoadPrefabAsync(Slick, Record("material as prefab"));
    AssetLoader::LoadPrefabAsync(AssetReference{"x", "../../etc/passwd"}, Record("outside"));
    Step();
    // Failures are delivered like successes: through the callback, in request order and a frame
    // later, not inside the call.
    EXPECT_EQ(log, (std::vector<std::string>{"car failed @1", "wheel failed @1", "missing failed @1",
                                             "material as prefab failed @1", "outside failed @1"}));
    EXPECT_TRUE(prefabs.empty());
    EXPECT_FALSE(AssetLoader::IsLoaded(Car.runtimeKey));

    log.clear();
    startFrame = Time::frameCount();
    AssetLoader::LoadPrefabAsync(Car, Record("car retry"));
    AssetLoader::LoadPrefabAsync(Wheel, Record("wheel retry"));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"car retry ok @1", "wheel retry failed @1"}));
    AssetLoader::SetFailure(Wheel.runtimeKey, false);
    AssetLoader::LoadPrefabAsync(Wheel, Record("wheel cleared"));
    Step();
    // startFrame was not moved after the retries, so this second Step lands on frame 2.
    EXPECT_EQ(log.back(), "wheel cleared ok @2");
}

TEST_F(AssetLoaderTest, EachLoadHoldsTheAssetOnceAndTheLastReleaseFreesIt)
{
    // Both requests share one asset but count as two holds, so the first Release leaves it loaded
    // and the second frees it.
    AssetLoader::LoadPrefabAsync(Car, Record("a"));
    AssetLoader::LoadPrefabAsync(Car, Record("b"));
    Step();
    AssetLoader::Release(Car);
    EXPECT_TRUE(AssetLoader::IsLoaded(Car.runtimeKey));
    AssetLoader::Release(Car);
    EXPECT_FALSE(AssetLoader::IsLoaded(Car.runtimeKey));
    AssetLoader::Release(Car); // one too many: a warning, nothing else
    EXPECT_TRUE(Debug::HistoryContains("not loaded"));

    // After the release a new load reads the file again.
    AssetLoader::LoadPrefabAsync(Car, Record("c"));
    Step();
    EXPECT_EQ(AssetLoader::ReadCount(Car.runtimeKey), 2);

    // A release that arrives while the load is still on its way applies once it lands.
    AssetLoader::LoadPrefabAsync(Wheel, Record("wheel"));
    AssetLoader::Release(Wheel);
    Step();
    // The caller is still told of success even though its hold was already given back. Just the
    // first 8 characters, "wheel ok", are compared because the frame is not the point here.
    EXPECT_EQ(log.back().substr(0, 8), "wheel ok");
    EXPECT_FALSE(AssetLoader::IsLoaded(Wheel.runtimeKey));
}

TEST_F(AssetLoaderTest, MaterialsLoadSharedAndInstancesAreTheirOwn)
{
    std::vector<Material*> got;
    auto onMaterial = [&](AsyncStatus _status, Material* _m)
    {
        EXPECT_EQ(_status, AsyncStatus::Succeeded);
        got.push_back(_m);
    };
    AssetLoader::LoadMaterialAsync(Slick, onMaterial);
    AssetLoader::LoadMaterialAsync(Slick, onMaterial);
    Step();
    // Stops the test here if a callback is missing, since the lines below index into the list.
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0], got[1]);
    Material& shared = *got[0];
    // The JSON holds no name; it comes from the file name, Slick.material.json.
    EXPECT_EQ(shared.name, "Slick");
    EXPECT_EQ(shared.texture, "tyre");
    EXPECT_FLOAT_EQ(shared.GetFloat("_Glossiness"), 0.25f);
    EXPECT_TRUE(shared.IsKeywordEnabled("_EMISSION"));

    // The clone is owned by this test, unlike the shared material, which belongs to the loader.
    // The changes below must show on the clone and leave the shared one as loaded.
    std::unique_ptr<Material> instance = shared.Clone();
    int emission = Material::PropertyToID("_EmissionColor");
    // Asking twice must give the same id, because callers keep it and use it in place of the name.
    EXPECT_EQ(Material::PropertyToID("_EmissionColor"), emission);
    instance->SetColor(emission, Color::red());
    // "_Color" is the property name for the color member, so the value is read back through that
    // member below.
    instance->SetColor("_Color", Color::blue());
    instance->SetInt("_Sequence", 3);
    instance->DisableKeyword("_EMISSION");
    EXPECT_EQ(instance->GetColor("_EmissionColor"), Color::red());
    EXPECT_EQ(instance->color, Color::blue());
    EXPECT_EQ(instance->GetInt("_Sequence"), 3);
    EXPECT_EQ(instance->name, "Slick (Instance)");
    EXPECT_FALSE(shared.HasProperty("_EmissionColor"));
    EXPECT_TRUE(shared.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(shared.GetColor("_Color"), (Color::TryParseHtml("#202020FF").value()));

    // A prefab asked for as a material fails.
    AsyncStatus status = AsyncStatus::Succeeded;
    AssetLoader::LoadMaterialAsync(Car,
                                   [&](AsyncStatus _s, Material* _m)
                                   {
                                       status = _s;
                                       EXPECT_EQ(_m, nullptr);
                                   });
    Step();
    // status began as Succeeded, so a callback that never ran would fail here too.
    EXPECT_EQ(status, AsyncStatus::Failed);
}

TEST_F(AssetLoaderTest, ResetDropsWaitingLoadsWithoutCallingThem)
{
    AssetLoader::SetLatencyFrames(2);
    AssetLoader::LoadPrefabAsync(Car, Record("car"));
    Engine::ResetAll();
    // Four frames are more than any latency the dropped request could have been waiting for, so an
    // empty log means that it was cancelled, not merely late.
    Step(4);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(AssetLoader::pendingCount(), 0);
}

} // namespace
