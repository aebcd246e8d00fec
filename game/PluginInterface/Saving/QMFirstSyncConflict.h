#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/PluginInterface/Saving/IFirstSyncConflict.h"

// The conflict handed to the first-sync listeners: the cloud copy's raw texts by key and the merge to
// run once the player has chosen.
class QMFirstSyncConflict final : public IFirstSyncConflict
{
public:
    using ResolveAction = std::function<void(bool _keepLocal)>;

    QMFirstSyncConflict(std::map<std::string, std::string> _cloudRaws, std::vector<std::string> _keys,
                        ResolveAction _onResolve);

    const std::vector<std::string>& CloudKeys() const override { return keys; }
    bool HasCloudKey(const std::string& _key) const override;
    int GetCloudInt(const std::string& _key, int _default) const override;
    float GetCloudFloat(const std::string& _key, float _default) const override;
    bool GetCloudBool(const std::string& _key, bool _default) const override;
    std::string GetCloudString(const std::string& _key, const std::string& _default) const override;
    void Resolve(bool _keepLocal) override;

    bool Resolved() const { return resolved; }

private:
    std::map<std::string, std::string> cloudRaws;
    std::vector<std::string> keys;
    ResolveAction onResolve;
    bool resolved = false;
};
