/*
 * Encodes named fields into one form body, posts it through libcurl on a worker thread and hands
 * the outcome back through the reply channel. Post copies the endpoint and time-out under the
 * mutex, so later changes to the settings do not touch a request already queued. Send runs one
 * blocking transfer and turns curl's code and the HTTP status into a FormPostResult. Stopping the
 * worker makes a running transfer abort, and its result is then dropped.
 */
#include "engine/services/FormPost.h"

#include <mutex>

#include <curl/curl.h>

#include "engine/core/Debug.h"

namespace engine
{
namespace
{
// Runs the global set-up once per process, at the first Send, however many threads arrive
// together.
void StartCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl takes a return value other than the byte count it passed as a write error, so the full size
// is claimed while the data is ignored. Without a write callback curl would print the response
// body to stdout.
size_t DiscardBody(char*, size_t _size, size_t _count, void*)
{
    return _size * _count;
}

// curl calls this repeatedly during a transfer; a non-zero return ends it with an error, so a stop
// need not wait for the time-out.
int AbortWhenStopping(void* _worker, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const ServiceWorker*>(_worker)->Stopping() ? 1 : 0;
}

// Percent-encodes one name or value: "a b&c" becomes "a%20b%26c", so an & inside a value cannot
// split the field. If curl fails to encode, the result is an empty string.
std::string Escaped(CURL* _curl, const std::string& _text)
{
    char* escaped = curl_easy_escape(_curl, _text.data(), static_cast<int>(_text.size()));
    std::string result = escaped != nullptr ? escaped : "";
    curl_free(escaped);
    return result;
}
} // namespace

FormPost& FormPost::Instance()
{
    static FormPost instance;
    return instance;
}

FormPost::~FormPost()
{
    worker.Stop();
}

bool FormPost::Post(std::vector<FormField> _fields, std::function<void(const FormPostResult&)> _onDone)
{
    std::string url;
    std::chrono::milliseconds limit;
    {
        std::lock_guard<std::mutex> lock(mutex);
        url = endpoint;
        limit = timeout;
        // Copies the fields, because the job below moves them away, and keeps the post even when
        // there is no endpoint.
        posts.push_back(Record{url, _fields});
    }
    calls.Record("Post " + std::to_string(_fields.size()) + " fields to " +
                 (url.empty() ? "(no endpoint)" : url));
    if (url.empty())
    {
        Debug::LogWarning("FormPost: no endpoint configured; nothing sent");
        // The refusal takes the same route as a real result, so the callback does not run inside
        // Post.
        if (_onDone)
            replies.Send(
                [_onDone] {
                    _onDone(FormPostResult{FormPostStatus::NoEndpoint, 0, "no endpoint configured"});
                });
        return false;
    }
    worker.Post(
        [this, url, fields = std::move(_fields), limit, _onDone]
        {
            FormPostResult result = Send(url, fields, limit);
            // An aborted transfer comes back as NetworkError; leaving here keeps it out of the
            // call log and away from the caller.
            if (worker.Stopping())
                return;
            calls.Record(std::string("Result ") + StatusName(result.status) + " " +
                         std::to_string(result.httpCode));
            if (_onDone)
                replies.Send([_onDone, result] { _onDone(result); });
        });
    return true;
}

void FormPost::SetEndpoint(std::string _url)
{
    calls.Record("Control endpoint " + _url);
    std::lock_guard<std::mutex> lock(mutex);
    endpoint = std::move(_url);
}

std::string FormPost::Endpoint() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return endpoint;
}

void FormPost::SetTimeout(std::chrono::milliseconds _timeout)
{
    calls.Record("Control timeout " + std::to_string(_timeout.count()));
    std::lock_guard<std::mutex> lock(mutex);
    // curl reads a time-out of 0 as no limit at all, so zero and negative values become 1 ms.
    timeout = _timeout.count() > 0 ? _timeout : std::chrono::milliseconds(1);
}

std::vector<FormPost::Record> FormPost::Posts() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return posts;
}

void FormPost::Reset()
{
    // The worker first: a post in flight gives up, and any answer it queued is dropped with the channel.
    worker.Stop();
    replies.Close();
    std::lock_guard<std::mutex> lock(mutex);
    endpoint.clear();
    timeout = std::chrono::milliseconds(10000);
    posts.clear();
    calls.Clear();
}

const char* FormPost::StatusName(FormPostStatus _status)
{
    switch (_status)
    {
    case FormPostStatus::Delivered:
        return "Delivered";
    case FormPostStatus::HttpError:
        return "HttpError";
    case FormPostStatus::NetworkError:
        return "NetworkError";
    case FormPostStatus::NoEndpoint:
        return "NoEndpoint";
    }
    return "?";
}

FormPostResult FormPost::Send(const std::string& _url, const std::vector<FormField>& _fields,
                              std::chrono::milliseconds _timeout)
{
    StartCurl();
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
        return FormPostResult{FormPostStatus::NetworkError, 0, "could not start a request"};

    std::string body;
    for (const FormField& field : _fields)
    {
        // Puts the separator before every field but the first: a=1 and b="x y" give "a=1&b=x%20y".
        if (!body.empty())
            body += '&';
        body += Escaped(curl, field.name) + "=" + Escaped(curl, field.value);
    }
    // Zeroed so that an empty buffer after a failure means curl wrote no detail, and the generic
    // text for the code is used instead. curl keeps the pointer, so the buffer must outlive the
    // transfer.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, _url.c_str());
    // Only web addresses, straight to the endpoint: no other scheme, no proxy from the environment.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    // A redirect is therefore a final answer: a 302 ends as HttpError.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Must be set before the body, as curl uses this size to decide how many bytes to copy.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeout.count()));
    // Keeps curl from using signals for time-outs, which do not mix with a multi-threaded program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    // Progress reporting is off by default, and AbortWhenStopping would not be called without
    // this.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &worker);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = curl_easy_perform(curl);
    FormPostResult result;
    if (code != CURLE_OK)
    {
        result.status = FormPostStatus::NetworkError;
        result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    }
    else
    {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpCode);
        // 204 counts as delivered, while 404 becomes HttpError with the text "HTTP 404".
        bool ok = result.httpCode >= 200 && result.httpCode < 300;
        result.status = ok ? FormPostStatus::Delivered : FormPostStatus::HttpError;
        if (!ok)
            result.error = "HTTP " + std::to_string(result.httpCode);
    }
    curl_easy_cleanup(curl);
    if (result.status != FormPostStatus::Delivered)
        Debug::LogWarning("FormPost: post to '" + _url + "' failed: " + result.error);
    return result;
}

} // namespace engine
