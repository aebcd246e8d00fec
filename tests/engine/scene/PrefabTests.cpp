/*
 * Checks how prefabs turn JSON into object trees, bind the references inside them, clone live
 * objects and report faulty documents. The probe components carry one reference of each sort under
 * test, and their registered names are what the JSON puts under "type". A test writes a prefab
 * file, loads it, instantiates it and then follows pointers in the result. DataErrors is shared
 * static state, so the fixture resets the engine around each test, and some tests clear the list
 * between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Prefab.h"
#include "tests/engine/reflect/TempDataFolder.h"

using namespace engine;

namespace
{
class ProbeLabel : public Component
{
public:
    std::string text;
    void Reflect(Fields& _f) override { _f.Field("text", text); }
};

// Covers a reference to an object, one to a component, a list of objects and a plain value, so one
// component shows how each is bound.
class ProbeButton : public Behaviour
{
public:
    GameObject* target = nullptr;
    ProbeLabel* label = nullptr;
    std::vector<GameObject*> extras;
    int presses = 0;
    // Not reflected: it records what Awake saw, and data cannot set it.
    bool boundAtAwake = false;
    void Reflect(Fields& _f) override
    {
        _f.Field("target", target);
        _f.Field("label", label);
        _f.Field("extras", extras);
        _f.Field("presses", presses);
    }

protected:
    void Awake() override { boundAtAwake = target != nullptr && label != nullptr; }
};

// A layout holder: every widget reference must be bound in the data.
class ProbeHolder : public Component
{
public:
    // With this flag a reference that the data leaves out is an error, as with title in the broken
    // prefab below. ProbeButton lacks it, so its references may stay null.
    static constexpr bool referencesRequired = true;
    ProbeLabel* title = nullptr;
    GameObject* panel = nullptr;
    void Reflect(Fields& _f) override
    {
        _f.Field("title", title);
        _f.Field("panel", panel);
    }
};

ComponentRegistration<ProbeLabel> labelRegistration("ProbeLabel");
ComponentRegistration<ProbeButton> buttonRegistration("ProbeButton");
ComponentRegistration<ProbeHolder> holderRegistration("ProbeHolder");

// References are paths that start with the root's own name. The button stands before Play in the
// document, so its references can be bound only once the whole tree exists. The label path names
// just an object; the ProbeLabel on it is meant, because the field has that type. A null in a list
// is a legal entry.
constexpr const char* Layout = R"({"objects": [{
    "name": "Layout",
    "components": [{"type": "ProbeButton", "fields": {
        "target": "Layout/Frame/Play",
        "label": "Layout/Frame/Play",
        "extras": ["Layout/Frame", null, "Layout"],
        "presses": 2}}],
    "children": [{
        "name": "Frame",
        "transform": {"type": "Transform", "fields": {"localPosition": [10, 20, 0], "localScale": [2, 2, 2]}},
        "children": [{"name": "Play", "active": false, "layer": 5, "tag": "Button",
                      "components": [{"type": "ProbeLabel", "fields": {"text": "PLAY"}}]}]
    }]
}]})";

class PrefabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
    }
    void TearDown() override { Engine::ResetAll(); }

    // Returns the first error with this field, or null. The pointer leads into the error list, so
    // use it before the list is cleared or grows.
    static const DataError* FindError(std::string_view _field)
    {
        for (const DataError& e : DataErrors::All())
            if (e.field == _field)
                return &e;
        return nullptr;
    }

    TempDataFolder data;
};

TEST_F(PrefabTest, EachCopyPointsIntoItselfNotIntoTheOriginal)
{
    data.Write("Prefabs/Layout.prefab.json", Layout);
    std::unique_ptr<Prefab> prefab = Prefab::Load("Prefabs/Layout.prefab.json");
    ASSERT_TRUE(prefab);
    GameObject* canvas = GameObject::Create("Canvas");
    // One copy gets a parent and the other none; binding must come out the same, so paths are
    // resolved from the copy's root and not from the top of the hierarchy.
    GameObject* first = prefab->Instantiate(canvas->transform());
    GameObject* second = prefab->Instantiate();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(DataErrors::Count(), 0u);

    for (GameObject* copy : {first, second})
    {
        auto* button = copy->GetComponent<ProbeButton>();
        ASSERT_TRUE(button);
        // Find works from the children down, so the root's name is left out here, unlike in the
        // data's "Layout/Frame/Play".
        GameObject* play = copy->transform()->Find("Frame/Play")->gameObject();
        EXPECT_EQ(button->target, play);
        EXPECT_EQ(button->label, play->GetComponent<ProbeLabel>());
        // The order of the list and its null entry are kept: Frame, nothing, the copy's root.
        EXPECT_EQ(button->extras, (std::vector<GameObject*>{play->parentObject(), nullptr, copy}));
        EXPECT_EQ(button->presses, 2);
        // Awake ran after every reference of the copy was bound.
        EXPECT_TRUE(button->boundAtAwake);
        EXPECT_FALSE(play->activeSelf());
        EXPECT_EQ(play->layer, 5);
        EXPECT_EQ(play->tag, "Button");
        EXPECT_EQ(play->GetComponent<ProbeLabel>()->text, "PLAY");
        EXPECT_EQ(play->parentObject()->transform()->localPosition(), (Vector3{10, 20, 0}));
        EXPECT_EQ(play->parentObject()->transform()->localScale(), (Vector3{2, 2, 2}));
    }
    // If both copies shared a target, pressing one button would act on the other copy.
    EXPECT_NE(first->GetComponent<ProbeButton>()->target, second->GetComponent<ProbeButton>()->target);
    EXPECT_EQ(first->parentObject(), canvas);
    EXPECT_EQ(second->parentObject(), nullptr);
}

TEST_F(PrefabTest, CloningALiveObjectRemapsInsideAndKeepsOutsideTargets)
{
    // The button on Row mixes both sorts of reference: target and the first extra lie inside the
    // cloned tree, label and the second extra lie outside it.
    GameObject* outside = GameObject::Create("Header");
    auto* headerLabel = outside->AddComponent<ProbeLabel>();
    GameObject* row = GameObject::Create("Row");
    GameObject* icon = GameObject::Create("Icon", row->transform());
    GameObject* iconTwin = GameObject::Create("Icon", row->transform());
    auto* button = row->AddComponent<ProbeButton>();
    // The second of two children named Icon is chosen on purpose: a search by name alone would
    // stop at the first.
    button->target = iconTwin;
    button->label = headerLabel;
    button->extras = {icon, outside};
    button->presses = 7;
    row->transform()->SetLocalPosition({1, 2, 3});
    GameObject* list = GameObject::Create("List");

    GameObject* copy = Prefab::Clone(row, list->transform());
    ASSERT_TRUE(copy);
    auto* copied = copy->GetComponent<ProbeButton>();
    ASSERT_TRUE(copied);
    ASSERT_EQ(copy->transform()->childCount(), 2);
    // Two children share a name; the reference still finds the second.
    EXPECT_EQ(copied->target, copy->transform()->GetChild(1)->gameObject());
    EXPECT_EQ(copied->extras,
              (std::vector<GameObject*>{copy->transform()->GetChild(0)->gameObject(), outside}));
    EXPECT_EQ(copied->label, headerLabel);
    EXPECT_EQ(copied->presses, 7);
    EXPECT_EQ(copy->parentObject(), list);
    EXPECT_EQ(copy->transform()->localPosition(), (Vector3{1, 2, 3}));
    // Cloning must leave the source as it was, its references included.
    EXPECT_EQ(button->target, iconTwin);
    EXPECT_EQ(DataErrors::Count(), 0u);
}

TEST_F(PrefabTest, ProblemsNameFileObjectPathAndFieldAndTheRestStillLoads)
{
    // Each flaw is meant to give one error. "Root/Twin[0]" picks the first of two siblings with
    // one name and does find an object, but that object has no ProbeLabel. "Root/Twin" without an
    // index is ambiguous and is refused, not settled by taking the first.
    data.Write("Prefabs/Broken.prefab.json", R"({"objects": [{
        "name": "Root",
        "colour": "red",
        "components": [
            {"type": "ProbeButtn", "fields": {}},
            {"type": "ProbeButton", "fields": {"target": "Root/Mising", "label": "Root/Twin[0]", "presses": 4, "pressed": 1}}
        ],
        "children": [
            {"name": "Child", "transform": {"type": "FancyTransform"},
             "components": [{"type": "ProbeLabel", "fields": {"text": 5}}]},
            {"name": "Twin"}, {"name": "Twin"},
            {"name": "Holder", "components": [{"type": "ProbeHolder", "fields": {"panel": "Root/Twin"}}]}
        ]
    }]})");
    std::unique_ptr<Prefab> prefab = Prefab::Load("Prefabs/Broken.prefab.json");
    ASSERT_TRUE(prefab);
    GameObject* root = prefab->Instantiate();
    ASSERT_TRUE(root);

    struct Expected
    {
        const char* path;
        const char* field;
        const char* message;
    };
    // A field inside a component is reported with the type in front, as in "ProbeButton.target". A
    // component of unknown type has no such name to use, so its place in the list stands in:
    // "components[0]".
    std::vector<Expected> expected = {
        {"Root", "colour", "unknown key"},
        {"Root", "components[0]", "unknown component type 'ProbeButtn'"},
        {"Root", "ProbeButton.target", "no object at 'Root/Mising'"},
        {"Root", "ProbeButton.pressed", "unknown field"},
        {"Root", "ProbeButton.label", "has no"},
        {"Root/Child", "transform.type", "unknown transform type"},
        {"Root/Child", "ProbeLabel.text", "expected a string"},
        {"Root/Holder", "ProbeHolder.panel", "'Twin' names 2 objects"},
        {"Root/Holder", "ProbeHolder.title", "reference left unbound"},
    };
    for (const Expected& e : expected)
    {
        // The field strings in the table differ from one another, so the field is enough to find
        // the error.
        const DataError* error = FindError(e.field);
        ASSERT_TRUE(error) << e.field;
        EXPECT_EQ(error->file, "Prefabs/Broken.prefab.json");
        EXPECT_EQ(error->objectPath, e.path);
        EXPECT_NE(error->message.find(e.message), std::string::npos) << error->ToString();
    }
    // An equal count shows that no flaw set off further errors beyond the nine listed.
    EXPECT_EQ(DataErrors::Count(), expected.size());

    // What could be read was read.
    auto* button = root->GetComponent<ProbeButton>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->presses, 4);
    EXPECT_EQ(button->target, nullptr);
    // Child, two Twins and Holder: an unknown transform type or a faulty component does not cost
    // the object itself.
    EXPECT_EQ(root->transform()->childCount(), 4);
    EXPECT_TRUE(root->transform()->Find("Child")->GetComponent<ProbeLabel>());

    // Later copies do not repeat the report.
    prefab->Instantiate();
    EXPECT_EQ(DataErrors::Count(), expected.size());
}

TEST_F(PrefabTest, ComponentReferencesByTypeAndIndex)
{
    // Root has two labels, so a path alone could not tell them apart. The index counts components
    // of the named type from zero, so 1 is the one with text "b".
    data.Write("Prefabs/Labels.prefab.json", R"({"objects": [{
        "name": "Root",
        "components": [
            {"type": "ProbeLabel", "fields": {"text": "a"}},
            {"type": "ProbeLabel", "fields": {"text": "b"}},
            {"type": "ProbeButton", "fields": {"target": "Root",
                "label": {"object": "Root", "component": "ProbeLabel", "index": 1}}}
        ]}]})");
    // The prefab is a temporary that is gone after this statement; the object made from it lives
    // on without it.
    GameObject* root = Prefab::Load("Prefabs/Labels.prefab.json")->Instantiate();
    auto* button = root->GetComponent<ProbeButton>();
    ASSERT_TRUE(button && button->label);
    EXPECT_EQ(button->label->text, "b");
    EXPECT_EQ(DataErrors::Count(), 0u);

    // Written back, the second label stays the second label.
    std::unique_ptr<Prefab> written = Prefab::FromObjects({root}, "written");
    GameObject* copy = written->Instantiate();
    ASSERT_TRUE(copy->GetComponent<ProbeButton>()->label);
    EXPECT_EQ(copy->GetComponent<ProbeButton>()->label->text, "b");
    EXPECT_EQ(DataErrors::Count(), 0u);
}

TEST_F(PrefabTest, DocumentShapeErrors)
{
    data.Write("Prefabs/TwoRoots.prefab.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    data.Write("Prefabs/NoObjects.prefab.json", R"({"things": []})");
    // Two roots are an error, yet the prefab still loads; without "objects" there is nothing to
    // build and Load gives null.
    EXPECT_TRUE(Prefab::Load("Prefabs/TwoRoots.prefab.json"));
    EXPECT_TRUE(FindError("objects"));
    // Cleared so that the next search cannot be answered by an error of the first file.
    DataErrors::Clear();
    EXPECT_FALSE(Prefab::Load("Prefabs/NoObjects.prefab.json"));
    EXPECT_TRUE(FindError("things"));
    EXPECT_FALSE(Prefab::Load("Prefabs/Nothing.prefab.json"));
}

TEST_F(PrefabTest, AFileIsParsedOnceUntilItChanges)
{
    data.Write("Prefabs/Panel.prefab.json", R"({"objects": [{"name": "Old"}]})");
    auto first = Prefab::Load("Prefabs/Panel.prefab.json");
    auto second = Prefab::Load("Prefabs/Panel.prefab.json");
    ASSERT_TRUE(first && second);
    // The two prefabs are separate objects but share one parsed document, so the addresses are
    // equal. Both are still alive here, which rules out an address that was merely used again.
    EXPECT_EQ(&first->document(), &second->document());
    // The new text also differs in length, so the change does not show in the file time alone,
    // which two quick writes may leave equal.
    data.Write("Prefabs/Panel.prefab.json", R"({"objects": [{"name": "Renamed"}]})");
    auto changed = Prefab::Load("Prefabs/Panel.prefab.json");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->Instantiate()->name, "Renamed");
    // A file broken since its last read is refused, not served from memory.
    data.Write("Prefabs/Panel.prefab.json", R"({"objects": [)");
    EXPECT_FALSE(Prefab::Load("Prefabs/Panel.prefab.json"));
}

TEST_F(PrefabTest, ChildrenNestedBeyondTheDocumentBoundsAreRefusedWithAnError)
{
    // Built from the inside out: 1260 wrappings put the leaf 1261 objects deep. Each wrapping adds
    // an object and an array, so the JSON itself nests about twice as far.
    std::string deep = R"({"name": "Leaf"})";
    for (int i = 0; i < 1260; ++i)
        deep = R"({"name": "Level", "children": [)" + deep + "]}";
    data.Write("Prefabs/Deep.prefab.json", R"({"objects": [)" + deep + "]}");
    EXPECT_FALSE(Prefab::Load("Prefabs/Deep.prefab.json"));
    ASSERT_FALSE(DataErrors::All().empty());
    EXPECT_EQ(DataErrors::All().front().file, "Prefabs/Deep.prefab.json");
    // The message shows that the depth limit refused the file, not a syntax error.
    EXPECT_NE(DataErrors::All().front().message.find("nested more than"), std::string::npos);
}

} // namespace
