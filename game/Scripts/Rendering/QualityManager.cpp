/*
 * Picks a quality profile from system memory, saves it, and derives the frame rate and the engine
 * quality level from it. RunTestAndSetQuality measures only while the saved profile is Unknown and
 * then reads the saved value back to apply it, so a known profile set through SetDeviceQuality is
 * not measured over. The static getters read the saved record and need no instance; the instance
 * itself is created on demand and tracked through a handle.
 */
#include "game/Scripts/Rendering/QualityManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TextFormat.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/Saving/QMSaveEnum.h"

namespace
{
const engine::ComponentRegistration<QualityManager> registration("QualityManager");

engine::Handle<QualityManager>& InstanceHandle()
{
    static engine::Handle<QualityManager> instance;
    return instance;
}

// The profile is read and written through this one record, with Unknown as its default.
QMSaveEnum<GraphicalQuality>& SavedProfile()
{
    return QMSaveEnum<GraphicalQuality>::Get("DeviceQuality", GraphicalQuality::Unknown, true);
}
} // namespace

QualityManager* QualityManager::Instance()
{
    if (QualityManager* existing = InstanceHandle().Get())
        return existing;
    engine::GameObject* host = engine::GameObject::Create("QualityManager");
    engine::DontDestroyOnLoad(host);
    auto* made = host->AddComponent<QualityManager>();
    InstanceHandle() = engine::Handle<QualityManager>(made);
    return made;
}

GraphicalQuality QualityManager::DeviceQuality()
{
    return SavedProfile().Value();
}
void QualityManager::SetDeviceQuality(GraphicalQuality _value)
{
    SavedProfile().SetValue(_value);
}

int QualityManager::TargetFrameRate()
{
    return DeviceQuality() == GraphicalQuality::Low ? 30 : 60;
}

int QualityManager::TargetFrameRateWithRender(int& _renderInterval)
{
    // Both branches come to about 30 drawn pictures a second (30 / 1 and 60 / 2), but the second
    // one keeps the game running at 60 frames.
    if (DeviceQuality() == GraphicalQuality::Low)
    {
        _renderInterval = 1;
        return 30;
    }
    _renderInterval = 2;
    return 60;
}

void QualityManager::RunTestAndSetQuality()
{
    // Has to come before SetQualityLevel, which would otherwise be given Unknown and choose
    // "medium".
    if (DeviceQuality() == GraphicalQuality::Unknown)
        SetDeviceQuality(ProfileForMemory(engine::SystemInfo::systemMemorySize()));
    SetQualityLevel(DeviceQuality());
    if (DeviceQuality() == GraphicalQuality::Low)
        QMFirebaseManager::Analytics().LogEvent("IsPotato", "value", "TRUE");
}

void QualityManager::SetQualityLevel(GraphicalQuality _level)
{
    const char* wanted = _level == GraphicalQuality::Flapship ? "high"
                         : _level == GraphicalQuality::Low    ? "low"
                                                              : "medium";
    // The whole name has to match, so a level called "Very High" would be passed over.
    const auto& names = engine::QualitySettings::names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (engine::TextFormat::ToLowerInvariant(names[i]) == wanted)
        {
            engine::QualitySettings::SetQualityLevel(static_cast<int>(i), true);
            return;
        }
}

GraphicalQuality QualityManager::ProfileForMemory(int _megabytes)
{
    // The limits are inclusive: 3000 is Low, 3001 Medium, 7000 still Medium and 7001 Flapship. A
    // zero or negative reading counts as Low.
    if (_megabytes <= 3000)
        return GraphicalQuality::Low;
    if (_megabytes <= 7000)
        return GraphicalQuality::Medium;
    return GraphicalQuality::Flapship;
}
