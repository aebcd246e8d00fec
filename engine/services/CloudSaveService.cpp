/*
 * Simulates a cloud save store on local files: for each name, a .data file with the bytes and a
 * .json file with the description. Open gives out a numbered handle, which Read leaves open and
 * Commit or Delete uses up, so a second Commit needs a new Open. File work is done during the
 * request; only the reply waits, by latencyFrames, in the reply channel. Refusal decides first
 * whether a request may go ahead. An Open that meets a forced conflict is settled at once or
 * parked until ResolveConflict finishes it.
 */
#include "engine/services/CloudSaveService.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonBounds.h"
#include "engine/core/SaveFolder.h"

namespace engine
{
namespace
{
namespace fs = std::filesystem;

// A saved game's name becomes a file name, so only plain names are taken: no separators, no "..".
bool ValidName(const std::string& _name)
{
    // A dot is refused only at the front: "slot.1" passes, while ".slot" and ".." do not.
    if (_name.empty() || _name.size() > 100 || _name.front() == '.')
        return false;
    for (char c : _name)
    {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

std::optional<std::string> ReadFile(const fs::path& _path)
{
    // Binary, so the bytes come back exactly as written, with no line-end conversion.
    std::ifstream in(_path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // An empty file gives an empty string, which callers can tell from the nullopt of a file that
    // cannot be opened.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written beside the target and renamed over it, so the other device never reads half a file.
bool WriteFileAtomically(const fs::path& _path, const std::string& _content)
{
    // The suffix is added to the whole name, so "slot.data" and "slot.json" get different
    // temporary files.
    fs::path temporary = _path;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename, which some platforms refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(_content.data(), static_cast<std::streamsize>(_content.size()));
        // Pushes buffered bytes out now, so that a failed write, as on a full disk, shows in the
        // test below and the old file is kept.
        out.flush();
        if (!out)
            return false;
    }
    std::error_code ec;
    fs::rename(temporary, _path, ec);
    return !ec;
}

const char* SourceName(CloudDataSource _source)
{
    return _source == CloudDataSource::ReadNetworkOnly ? "network-only" : "cache-or-network";
}

const char* OperationName(CloudSaveOperation _operation)
{
    switch (_operation)
    {
    case CloudSaveOperation::Open:
        return "Open";
    case CloudSaveOperation::Read:
        return "Read";
    case CloudSaveOperation::Commit:
        return "Commit";
    case CloudSaveOperation::Delete:
        return "Delete";
    }
    return "?";
}
} // namespace

CloudSaveService& CloudSaveService::Instance()
{
    static CloudSaveService instance;
    return instance;
}

void CloudSaveService::Open(const std::string& _name, CloudDataSource _source, bool _manualConflict,
                            bool _prefetch, OpenCallback _onOpened, ConflictCallback _onConflict)
{
    calls.Record("Open " + _name + " source=" + SourceName(_source) +
                 " manual=" + (_manualConflict ? "1" : "0") + " prefetch=" + (_prefetch ? "1" : "0"));
    // Everything the reply needs is captured by value, because it runs after Open has returned.
    auto finish = [this, _onOpened](CloudSaveStatus _status, CloudSaveMetadata _metadata)
    {
        if (_onOpened)
            Answer([_onOpened, _status, _metadata] { _onOpened(_status, _metadata); });
    };
    // Open has no handle yet, so it passes null and Refusal skips the handle test.
    std::optional<CloudSaveStatus> refusal = Refusal(CloudSaveOperation::Open, nullptr);
    // The name is looked at last: a bad name while signed out is answered with
    // AuthenticationFailed, not BadInput.
    if (!refusal && !ValidName(_name))
    {
        Debug::LogWarning("CloudSaveService: '" + _name + "' is not a valid saved game name");
        refusal = CloudSaveStatus::BadInput;
    }
    if (refusal)
    {
        // Handle 0 means nothing is open; after a Reset the real handles count from 1.
        finish(*refusal, CloudSaveMetadata{_name, "", 0});
        return;
    }
    // Refused requests have returned by now, so a forced conflict waits for the next Open that is
    // accepted.
    if (!forcedConflict)
    {
        finish(CloudSaveStatus::Success, OpenHandle(_name));
        return;
    }

    CloudSaveConflict conflict;
    // A game not stored yet takes part with an empty description and no bytes. Neither side has a
    // handle, as nothing is open until the conflict is settled.
    conflict.original = CloudSaveMetadata{_name, StoredDescription(_name).value_or(""), 0};
    conflict.originalData = StoredData(_name).value_or(CloudSaveBytes{});
    conflict.unmerged = CloudSaveMetadata{_name, "", 0};
    conflict.unmergedData = std::move(*forcedConflict);
    // Moving the bytes out leaves the optional engaged, so without this reset the next Open would
    // meet a conflict too.
    forcedConflict.reset();
    // A manual conflict also needs a callback to hand it to; otherwise nobody could resolve it, so
    // it is settled here.
    if (!_manualConflict || !_onConflict)
    {
        // The other device wrote last, so its version is the most recent one.
        bool written = WriteStored(_name, conflict.unmergedData, conflict.original.description);
        finish(written ? CloudSaveStatus::Success : CloudSaveStatus::InternalError, OpenHandle(_name));
        return;
    }
    conflict.id = nextConflict++;
    // Only the conflict is reported now. _onOpened is kept with it, and ResolveConflict calls it
    // once a choice has been made.
    conflicts[conflict.id] = PendingConflict{conflict, _onOpened};
    Answer([_onConflict, conflict] { _onConflict(conflict); });
}

void CloudSaveService::ResolveConflict(int _conflictId, const CloudSaveMetadata& _chosen,
                                       const std::optional<std::string>& _newDescription,
                                       CloudSaveBytes _bytes)
{
    calls.Record("Resolve " + _chosen.name + " conflict=" + std::to_string(_conflictId) + " " +
                 std::to_string(_bytes.size()) + " bytes");
    auto found = conflicts.find(_conflictId);
    if (found == conflicts.end())
    {
        // Also reached when an id is resolved twice. The callback went with the erased entry, so
        // there is nobody to answer.
        Debug::LogError("CloudSaveService: no open conflict " + std::to_string(_conflictId) + " to resolve");
        return;
    }
    // Moved out first, because the erase destroys the entry. The id is used up even when the
    // choice below turns out to be bad or the write fails.
    PendingConflict pending = std::move(found->second);
    conflicts.erase(found);
    const std::string& name = pending.conflict.original.name;
    CloudSaveStatus status = CloudSaveStatus::Success;
    // Keeps handle 0 unless the write succeeds, so a failed resolve leaves nothing open to commit
    // to.
    CloudSaveMetadata opened{name, "", 0};
    if (_chosen.name != name)
    {
        Debug::LogWarning("CloudSaveService: conflict on '" + name + "' resolved with '" + _chosen.name +
                          "'");
        status = CloudSaveStatus::BadInput;
    }
    else if (!WriteStored(name, _bytes, _newDescription.value_or(_chosen.description)))
        status = CloudSaveStatus::InternalError;
    else
        opened = OpenHandle(name);
    if (pending.onOpened)
        Answer([onOpened = pending.onOpened, status, opened] { onOpened(status, opened); });
}

void CloudSaveService::Read(const CloudSaveMetadata& _metadata, ReadCallback _onRead)
{
    calls.Record("Read " + _metadata.name);
    std::optional<CloudSaveStatus> refusal = Refusal(CloudSaveOperation::Read, &_metadata);
    CloudSaveStatus status = refusal.value_or(CloudSaveStatus::Success);
    CloudSaveBytes bytes;
    // A missing file is a success with no bytes, which is how a newly opened game reads before its
    // first Commit.
    if (!refusal)
        bytes = StoredData(_metadata.name).value_or(CloudSaveBytes{});
    if (_onRead)
        Answer([_onRead, status, bytes = std::move(bytes)] { _onRead(status, bytes); });
}

void CloudSaveService::Commit(const CloudSaveMetadata& _metadata, const std::string& _description,
                              CloudSaveBytes _bytes, StatusCallback _onCommitted)
{
    calls.Record("Commit " + _metadata.name + " '" + _description + "' " + std::to_string(_bytes.size()) +
                 " bytes");
    std::optional<CloudSaveStatus> refusal = Refusal(CloudSaveOperation::Commit, &_metadata);
    CloudSaveStatus status = refusal.value_or(CloudSaveStatus::Success);
    if (!refusal)
    {
        // Closed before the write, so a failed write uses the handle up as well; a refused Commit
        // leaves it open.
        openHandles.erase(_metadata.handle);
        if (!WriteStored(_metadata.name, _bytes, _description))
            status = CloudSaveStatus::InternalError;
    }
    if (_onCommitted)
        Answer([_onCommitted, status] { _onCommitted(status); });
}

void CloudSaveService::Delete(const CloudSaveMetadata& _metadata, StatusCallback _onDeleted)
{
    calls.Record("Delete " + _metadata.name);
    std::optional<CloudSaveStatus> refusal = Refusal(CloudSaveOperation::Delete, &_metadata);
    CloudSaveStatus status = refusal.value_or(CloudSaveStatus::Success);
    if (!refusal)
    {
        openHandles.erase(_metadata.handle);
        // Removing a file that is not there is no error, so a game opened but never committed can
        // be deleted too.
        std::error_code ec;
        fs::remove(Folder() / (_metadata.name + ".data"), ec);
        fs::remove(Folder() / (_metadata.name + ".json"), ec);
    }
    if (_onDeleted)
        Answer([_onDeleted, status] { _onDeleted(status); });
}

void CloudSaveService::SetSupported(bool _supported)
{
    calls.Record(std::string("Control supported ") + (_supported ? "true" : "false"));
    supported = _supported;
}

void CloudSaveService::SetSignedIn(bool _signedIn)
{
    calls.Record(std::string("Control signedin ") + (_signedIn ? "true" : "false"));
    signedIn = _signedIn;
}

void CloudSaveService::ForceConflictOnNextOpen(CloudSaveBytes _otherVersion)
{
    calls.Record("Control conflict " + std::to_string(_otherVersion.size()) + " bytes");
    // A second call before an Open replaces the first version; they do not queue up.
    forcedConflict = std::move(_otherVersion);
}

void CloudSaveService::FailNext(CloudSaveOperation _operation, CloudSaveStatus _status)
{
    calls.Record(std::string("Control fail ") + OperationName(_operation) + " " + StatusName(_status));
    // One failure is held for each operation, and a later call for the same one replaces it.
    failures[_operation] = _status;
}

void CloudSaveService::SetFolder(std::filesystem::path _folder)
{
    calls.Record("Control folder " + _folder.string());
    folder = std::move(_folder);
}

std::filesystem::path CloudSaveService::Folder() const
{
    // An empty setting means the default. It is worked out on each call, so SetFolder counts from
    // the next file access.
    return folder.empty() ? SaveFolder::Path() / "cloud" : folder;
}

void CloudSaveService::SetLatencyFrames(int _frames)
{
    calls.Record("Control latency " + std::to_string(_frames));
    // 0 and -3 are both logged as given and stored as 1.
    latencyFrames = _frames < 1 ? 1 : _frames;
}

std::optional<CloudSaveBytes> CloudSaveService::StoredData(const std::string& _name) const
{
    // Read passes the name in the caller's metadata, so it is checked here again before it becomes
    // part of a path.
    if (!ValidName(_name))
        return std::nullopt;
    std::optional<std::string> text = ReadFile(Folder() / (_name + ".data"));
    if (!text)
        return std::nullopt;
    return CloudSaveBytes(text->begin(), text->end());
}

std::optional<std::string> CloudSaveService::StoredDescription(const std::string& _name) const
{
    if (!ValidName(_name))
        return std::nullopt;
    std::optional<std::string> text = ReadFile(Folder() / (_name + ".json"));
    if (!text)
        return std::nullopt;
    nlohmann::json meta;
    std::string error;
    // The order matters: the lookup by key runs only on a parsed object that has the key. Damaged
    // details give an empty text, while a missing file gives nullopt.
    if (!JsonBounds::Parse(*text, meta, error) || !meta.is_object() || !meta.contains("description") ||
        !meta["description"].is_string())
    {
        Debug::LogWarning("CloudSaveService: unreadable details of '" + _name +
                          "'; description taken as empty");
        return std::string();
    }
    return meta["description"].get<std::string>();
}

void CloudSaveService::Reset()
{
    replies.Close();
    supported = true;
    signedIn = false;
    forcedConflict.reset();
    failures.clear();
    // Back to the default folder; the saved files themselves stay on disk.
    folder.clear();
    latencyFrames = 1;
    // Restarting the numbers goes with emptying openHandles and conflicts below, or a new handle 1
    // could meet an old one.
    nextHandle = 1;
    nextConflict = 1;
    openHandles.clear();
    conflicts.clear();
    calls.Clear();
}

std::optional<CloudSaveStatus> CloudSaveService::TakeFailure(CloudSaveOperation _operation)
{
    auto found = failures.find(_operation);
    if (found == failures.end())
        return std::nullopt;
    CloudSaveStatus status = found->second;
    // Taken once: the next request of this kind goes through again.
    failures.erase(found);
    return status;
}

std::optional<CloudSaveStatus> CloudSaveService::Refusal(CloudSaveOperation _operation,
                                                         const CloudSaveMetadata* _metadata)
{
    if (!supported)
        return CloudSaveStatus::Other;
    if (!signedIn)
        return CloudSaveStatus::AuthenticationFailed;
    // Tested after sign-in, so a planned failure is not spent early. With FailNext(Open, Timeout)
    // while signed out, Open answers AuthenticationFailed; after signing in, the next Open answers
    // Timeout.
    if (std::optional<CloudSaveStatus> failure = TakeFailure(_operation))
        return failure;
    if (_metadata != nullptr && openHandles.count(_metadata->handle) == 0)
    {
        Debug::LogWarning(std::string("CloudSaveService: ") + OperationName(_operation) + " of '" +
                          _metadata->name + "' without an open saved game");
        return CloudSaveStatus::BadInput;
    }
    return std::nullopt;
}

CloudSaveMetadata CloudSaveService::OpenHandle(const std::string& _name)
{
    // Each Open gets its own number, so opening one name twice gives two handles, and committing
    // one leaves the other open.
    int handle = nextHandle++;
    openHandles.insert(handle);
    return CloudSaveMetadata{_name, StoredDescription(_name).value_or(""), handle};
}

bool CloudSaveService::WriteStored(const std::string& _name, const CloudSaveBytes& _bytes,
                                   const std::string& _description)
{
    fs::path target = Folder();
    std::error_code ec;
    // The error is not looked at here: without the folder the writes below fail and report it.
    fs::create_directories(target, ec);
    // The description may hold bytes that are not UTF-8; the replace handler in the dump below
    // swaps them, where the default one would throw.
    nlohmann::json meta = {{"description", _description}};
    // The description is written only once the data is in place, so a failed data write leaves
    // both old files as they were.
    bool written =
        WriteFileAtomically(target / (_name + ".data"), std::string(_bytes.begin(), _bytes.end())) &&
        WriteFileAtomically(target / (_name + ".json"),
                            meta.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!written)
        Debug::LogError("CloudSaveService: could not write '" + _name + "' under '" + target.string() + "'");
    return written;
}

void CloudSaveService::Answer(std::function<void()> _reply)
{
    // The latency in force at the request counts; changing it later does not touch replies already
    // sent.
    replies.Send(std::move(_reply), latencyFrames);
}

const char* CloudSaveService::StatusName(CloudSaveStatus _status)
{
    switch (_status)
    {
    case CloudSaveStatus::Success:
        return "Success";
    case CloudSaveStatus::Timeout:
        return "Timeout";
    case CloudSaveStatus::AuthenticationFailed:
        return "AuthenticationFailed";
    case CloudSaveStatus::QuotaExceeded:
        return "QuotaExceeded";
    case CloudSaveStatus::InternalError:
        return "InternalError";
    case CloudSaveStatus::BadInput:
        return "BadInput";
    case CloudSaveStatus::Other:
        return "Other";
    }
    return "Other";
}

std::optional<CloudSaveStatus> CloudSaveService::ParseStatus(std::string_view _text)
{
    // "network" is how a lost connection reaches the caller: the request times out.
    static const std::pair<std::string_view, CloudSaveStatus> names[] = {
        {"network", CloudSaveStatus::Timeout},
        {"timeout", CloudSaveStatus::Timeout},
        {"auth", CloudSaveStatus::AuthenticationFailed},
        {"quota", CloudSaveStatus::QuotaExceeded},
        {"internal", CloudSaveStatus::InternalError},
        {"badinput", CloudSaveStatus::BadInput},
        {"error", CloudSaveStatus::Other},
        {"other", CloudSaveStatus::Other},
    };
    // The match is exact and in lower case, so "Timeout", as StatusName writes it, is not found.
    // Success has no word here and gives nullopt as well.
    for (const auto& [name, status] : names)
        if (_text == name)
            return status;
    return std::nullopt;
}

} // namespace engine
