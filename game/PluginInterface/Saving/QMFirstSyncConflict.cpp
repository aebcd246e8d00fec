/*
 * Answers typed reads from the cloud copy's raw texts and runs the merge callback once. Texts are
 * parsed at each read, and a missing key or a text that does not parse gives the caller's default.
 */
#include "game/PluginInterface/Saving/QMFirstSyncConflict.h"

#include "engine/core/TextFormat.h"

// The key list and the texts are taken as given and not compared, so the caller has to keep them
// in step.
QMFirstSyncConflict::QMFirstSyncConflict(std::map<std::string, std::string> _cloudRaws,
                                         std::vector<std::string> _keys, ResolveAction _onResolve)
    : cloudRaws(std::move(_cloudRaws)), keys(std::move(_keys)), onResolve(std::move(_onResolve))
{
}

bool QMFirstSyncConflict::HasCloudKey(const std::string& _key) const
{
    return cloudRaws.contains(_key);
}

int QMFirstSyncConflict::GetCloudInt(const std::string& _key, int _default) const
{
    auto it = cloudRaws.find(_key);
    int value = 0;
    return it != cloudRaws.end() && engine::TextFormat::TryParseInt(it->second, value) ? value : _default;
}

float QMFirstSyncConflict::GetCloudFloat(const std::string& _key, float _default) const
{
    auto it = cloudRaws.find(_key);
    float value = 0.0f;
    return it != cloudRaws.end() && engine::TextFormat::TryParseFloat(it->second, value) ? value : _default;
}

bool QMFirstSyncConflict::GetCloudBool(const std::string& _key, bool _default) const
{
    auto it = cloudRaws.find(_key);
    int value = 0;
    // Only 1 is true: "0" and "2" read false, while "yes" is not an int and gives the default.
    return it != cloudRaws.end() && engine::TextFormat::TryParseInt(it->second, value) ? value == 1
                                                                                       : _default;
}

std::string QMFirstSyncConflict::GetCloudString(const std::string& _key, const std::string& _default) const
{
    auto it = cloudRaws.find(_key);
    return it != cloudRaws.end() ? it->second : _default;
}

void QMFirstSyncConflict::Resolve(bool _keepLocal)
{
    if (resolved)
        return;
    // Set before the callback runs, so a Resolve call made from inside it returns at once.
    resolved = true;
    if (onResolve)
        onResolve(_keepLocal);
}
