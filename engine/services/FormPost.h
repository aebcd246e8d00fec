#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/CallLog.h"
#include "engine/services/ReplyChannel.h"
#include "engine/services/ServiceWorker.h"

namespace engine
{

struct FormField
{
    std::string name;
    std::string value;
};

enum class FormPostStatus
{
    Delivered,    // the server answered 2xx
    HttpError,    // the server answered something else
    NetworkError, // no answer: refused, unreachable, timed out
    NoEndpoint    // no endpoint is configured, so nothing was sent
};

struct FormPostResult
{
    FormPostStatus status = FormPostStatus::NoEndpoint;
    long httpCode = 0;
    std::string error;

    bool Succeeded() const { return status == FormPostStatus::Delivered; }
};

// Posts URL-encoded form fields over HTTP(S) to the one configured endpoint, on its own thread, with a
// time-out. The endpoint is a setting and empty by default; without it nothing is sent. The result
// reaches the callback at the start of a later frame, on the main thread. Redirects are not followed, so
// no other address is ever contacted.
class FormPost
{
public:
    struct Record
    {
        std::string url;
        std::vector<FormField> fields;
    };

    static FormPost& Instance();
    FormPost() = default;
    ~FormPost();
    FormPost(const FormPost&) = delete;
    FormPost& operator=(const FormPost&) = delete;

    // False when nothing will be sent (no endpoint); the callback is told so either way.
    bool Post(std::vector<FormField> _fields, std::function<void(const FormPostResult&)> _onDone);

    void SetEndpoint(std::string _url);
    std::string Endpoint() const;
    void SetTimeout(std::chrono::milliseconds _timeout);

    // Every post asked for, sent or not.
    std::vector<Record> Posts() const;
    std::vector<std::string> Calls() const { return calls.Entries(); }
    void Reset();

    static const char* StatusName(FormPostStatus _status);

private:
    FormPostResult Send(const std::string& _url, const std::vector<FormField>& _fields,
                        std::chrono::milliseconds _timeout);

    mutable std::mutex mutex;
    std::string endpoint;
    std::chrono::milliseconds timeout{10000};
    std::vector<Record> posts;
    CallLog calls;
    ReplyChannel replies;
    ServiceWorker worker;
};

} // namespace engine
