#pragma once
#include <string>

// Short key/data records for the maker's development log, sent as a form post. The endpoint is the
// form post's setting and empty by default, so nothing leaves the machine unless a build sets one.
class InternalLogging
{
public:
    InternalLogging() = delete;

    // Put in front of every data field; empty unless crash logging was set up.
    static std::string UserID;

    // Posts "key" and "data"; returns at once, the caller never waits.
    static void SubmitData(const std::string& _key, const std::string& _data);

    // Sets UserID from the installation's reference id and forwards every engine error and exception.
    // Nothing in the game calls it.
    static void InitialiseCrashLogging(const std::string& _referenceId);

    // The "data" field as it is posted.
    static std::string BuildDataField(const std::string& _data);

    static void Reset();
};
