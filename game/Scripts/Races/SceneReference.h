#pragma once
#include <string>

namespace engine
{
class Fields;
}

// Names a scene by its path, as tracks and race entries store it ("Scenes/Track1Day.scene.json").
class SceneReference
{
public:
    SceneReference() = default;
    explicit SceneReference(std::string _scenePath);
    SceneReference(const SceneReference& _other) = default;
    SceneReference& operator=(const SceneReference& _other) = default;
    virtual ~SceneReference() = default;

    SceneReference Clone() const { return SceneReference(*this); }

    const std::string& ScenePath() const { return m_ScenePath; }
    void SetScenePath(std::string _scenePath) { m_ScenePath = std::move(_scenePath); }
    // The file name without its folders and extension: the name the scene manager loads it by.
    std::string SceneName() const;
    bool IsEmpty() const { return m_ScenePath.empty(); }

    virtual std::string ToString() const { return m_ScenePath; }
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}

    void Reflect(engine::Fields& _fields);

private:
    std::string m_ScenePath;
};
