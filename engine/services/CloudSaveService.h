#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/CallLog.h"
#include "engine/services/ReplyChannel.h"

namespace engine
{

using CloudSaveBytes = std::vector<std::uint8_t>;

// What the cloud save service answers an operation with.
enum class CloudSaveStatus
{
    Success,
    Timeout,
    AuthenticationFailed,
    QuotaExceeded,
    InternalError,
    BadInput,
    Other
};

enum class CloudDataSource
{
    ReadCacheOrNetwork,
    ReadNetworkOnly
};

enum class CloudSaveOperation
{
    Open,
    Read,
    Commit,
    Delete
};

// One saved game as the service describes it. The handle is that of the open that produced it: read,
// commit and delete need a handle from a successful open, and a commit or delete closes it.
struct CloudSaveMetadata
{
    std::string name;
    std::string description;
    int handle = 0;
};

// Two stored versions of one saved game that disagree; answered with ResolveConflict.
struct CloudSaveConflict
{
    int id = 0;
    CloudSaveMetadata original;
    CloudSaveBytes originalData;
    CloudSaveMetadata unmerged;
    CloudSaveBytes unmergedData;
};

// The cloud saved-games service. A folder stands for the cloud (by default "cloud" under the save folder),
// so two runs pointed at one folder act as two devices sharing an account. Nothing leaves the machine.
// Every operation answers through its callback at the start of a later frame, on the main thread.
class CloudSaveService
{
public:
    using OpenCallback = std::function<void(CloudSaveStatus, const CloudSaveMetadata&)>;
    using ConflictCallback = std::function<void(const CloudSaveConflict&)>;
    using ReadCallback = std::function<void(CloudSaveStatus, const CloudSaveBytes&)>;
    using StatusCallback = std::function<void(CloudSaveStatus)>;

    static CloudSaveService& Instance();

    bool IsSupported() const { return supported; }
    bool IsSignedIn() const { return signedIn; }

    // With manual resolution a conflict is reported to _onConflict and the open completes only once it is
    // resolved; otherwise the most recent version wins by itself.
    void Open(const std::string& _name, CloudDataSource _source, bool _manualConflict, bool _prefetch,
              OpenCallback _onOpened, ConflictCallback _onConflict);
    // _chosen is one of the conflict's versions; _bytes become the saved game's content and, when given,
    // _newDescription its description. The open waiting on the conflict then completes.
    void ResolveConflict(int _conflictId, const CloudSaveMetadata& _chosen,
                         const std::optional<std::string>& _newDescription, CloudSaveBytes _bytes);
    // A saved game never committed reads as no bytes.
    void Read(const CloudSaveMetadata& _metadata, ReadCallback _onRead);
    void Commit(const CloudSaveMetadata& _metadata, const std::string& _description, CloudSaveBytes _bytes,
                StatusCallback _onCommitted);
    void Delete(const CloudSaveMetadata& _metadata, StatusCallback _onDeleted);

    // Controls. Signed out by default: nothing signs the player in by itself.
    void SetSupported(bool _supported);
    void SetSignedIn(bool _signedIn);
    // The next open reports a conflict between the stored version and this one.
    void ForceConflictOnNextOpen(CloudSaveBytes _otherVersion);
    // The next operation of that kind does nothing and answers _status.
    void FailNext(CloudSaveOperation _operation, CloudSaveStatus _status);
    void SetFolder(std::filesystem::path _folder);
    std::filesystem::path Folder() const;
    // Frames before an answer arrives (at least 1).
    void SetLatencyFrames(int _frames);

    // Inspection: what the cloud folder holds for a saved game.
    std::optional<CloudSaveBytes> StoredData(const std::string& _name) const;
    std::optional<std::string> StoredDescription(const std::string& _name) const;

    std::vector<std::string> Calls() const { return calls.Entries(); }
    void Reset();

    static const char* StatusName(CloudSaveStatus _status);
    static std::optional<CloudSaveStatus> ParseStatus(std::string_view _text);

private:
    struct PendingConflict
    {
        CloudSaveConflict conflict;
        OpenCallback onOpened;
    };

    std::optional<CloudSaveStatus> TakeFailure(CloudSaveOperation _operation);
    // Why an operation cannot go ahead, if it cannot.
    std::optional<CloudSaveStatus> Refusal(CloudSaveOperation _operation, const CloudSaveMetadata* _metadata);
    CloudSaveMetadata OpenHandle(const std::string& _name);
    bool WriteStored(const std::string& _name, const CloudSaveBytes& _bytes, const std::string& _description);
    void Answer(std::function<void()> _reply);

    bool supported = true;
    bool signedIn = false;
    std::optional<CloudSaveBytes> forcedConflict;
    std::map<CloudSaveOperation, CloudSaveStatus> failures;
    std::filesystem::path folder;
    int latencyFrames = 1;
    int nextHandle = 1;
    int nextConflict = 1;
    std::set<int> openHandles;
    std::map<int, PendingConflict> conflicts;
    CallLog calls;
    ReplyChannel replies;
};

} // namespace engine
