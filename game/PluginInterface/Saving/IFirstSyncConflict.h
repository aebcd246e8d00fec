#pragma once
#include <string>
#include <vector>

// The first cloud sync of a record whose local values predate any write time, offered to a listener
// that lets the player choose a side. The getters read the cloud copy.
class IFirstSyncConflict
{
public:
    virtual ~IFirstSyncConflict() = default;

    virtual const std::vector<std::string>& CloudKeys() const = 0;
    virtual bool HasCloudKey(const std::string& _key) const = 0;
    virtual int GetCloudInt(const std::string& _key, int _default) const = 0;
    virtual float GetCloudFloat(const std::string& _key, float _default) const = 0;
    virtual bool GetCloudBool(const std::string& _key, bool _default) const = 0;
    virtual std::string GetCloudString(const std::string& _key, const std::string& _default) const = 0;
    // Merges with the chosen side preferred and completes the sync; only the first call acts.
    virtual void Resolve(bool _keepLocal) = 0;
};
