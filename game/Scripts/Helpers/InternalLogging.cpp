/*
 * Builds small JSON records and posts them as a form with a key and a data field. UserID holds the
 * opening part of the JSON object, and BuildDataField adds the content and the closing brace. Once
 * crash logging is set up, a log listener sends errors and exceptions down the same path.
 */
#include "game/Scripts/Helpers/InternalLogging.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/FormPost.h"

std::string InternalLogging::UserID;

namespace
{
int errorListener = -1;
thread_local bool inErrorPost = false;

// Record texts go into hand-built JSON, so quotes and braces in a message must not break it.
std::string Quoted(const std::string& _text)
{
    // The dump adds the surrounding quotes itself. Bytes that are not valid UTF-8 are replaced,
    // where the default handler would throw.
    return nlohmann::json(_text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const bool resetHooked = []
{
    engine::Engine::AddResetHook([] { InternalLogging::Reset(); });
    return true;
}();
} // namespace

std::string InternalLogging::BuildDataField(const std::string& _data)
{
    if (_data.empty())
        return UserID + "}";
    return UserID + "," + _data + "}";
}

void InternalLogging::SubmitData(const std::string& _key, const std::string& _data)
{
    std::string data = BuildDataField(_data);
    engine::Debug::Log(_key + " " + data);
    std::vector<engine::FormField> fields;
    fields.push_back({"key", _key});
    fields.push_back({"data", std::move(data)});
    engine::FormPost::Instance().Post(std::move(fields),
                                      [](const engine::FormPostResult&) { engine::Debug::Log("Log Sent"); });
}

void InternalLogging::InitialiseCrashLogging(const std::string& _referenceId)
{
    // The brace is left open on purpose: with id "abc" this is {"id":"abc", which BuildDataField
    // completes for each record.
    UserID = "{\"id\":" + Quoted(_referenceId);
    // A second call changes the id but adds no second listener, which would post every error
    // twice.
    if (errorListener >= 0)
        return;
    errorListener = engine::Debug::AddListener(
        [](const engine::LogEntry& _entry)
        {
            if (_entry.level != engine::LogLevel::Error && _entry.level != engine::LogLevel::Exception)
                return;
            // A failing post may itself log an error; never feed our own lines back in.
            if (inErrorPost)
                return;
            inErrorPost = true;
            const std::string key = _entry.level == engine::LogLevel::Error ? "ErrorLog" : "ExceptionLog";
            SubmitData(key, "\"condition\":" + Quoted(_entry.message) + ",\"stacktrace\":" + Quoted(""));
            inErrorPost = false;
        });
}

void InternalLogging::Reset()
{
    if (errorListener >= 0)
        engine::Debug::RemoveListener(errorListener);
    errorListener = -1;
    UserID.clear();
}
