#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/CloudSaveService.h"
#include "game/PluginInterface/Saving/QMSavingInterface.h"

class QMSavingData;

// Cloud saving through the platform's saved-games service: one saved game holds the whole record with
// every key's write time, merged key by key with the local record (the later write wins, a tie keeps
// the local state) before the local record is uploaded.
class QMSavingAndroid final : public QMSavingInterface
{
public:
    enum class OperationType
    {
        Pull = 0,
        Push = 1,
        Delete = 2
    };

    struct ValueEntry
    {
        int kind = 0;
        std::int64_t ticks = 0;
        std::string raw;
    };

    // The cloud copy: a UTF-8 JSON object of parallel arrays.
    struct Snapshot
    {
        std::vector<std::string> keys;
        std::vector<int> kinds;
        std::vector<std::int64_t> ticks;
        std::vector<std::string> raws;
        std::vector<std::string> tombKeys;
        std::vector<std::int64_t> tombTicks;

        void AddValue(const std::string& _key, const ValueEntry& _value);
        void AddTombstone(const std::string& _key, std::int64_t _ticks);

        // No bytes is an empty snapshot. Unreadable bytes log an error and give an empty snapshot;
        // malformed items are left out with one error line.
        static Snapshot Parse(const engine::CloudSaveBytes& _bytes);
        engine::CloudSaveBytes ToBytes() const;
    };

    bool CloudAvailable() const override;
    void Pull(Callback _callback) override;
    void Push(Callback _callback) override;
    void DeleteCloud(Callback _callback) override;

    // The later of two versions of each key (values and deletion marks separately); a value survives a
    // deletion mark of equal time.
    static Snapshot MergeSnapshots(const Snapshot& _a, const Snapshot& _b);
    // Applies every cloud value and deletion newer than the local state of its key.
    static void MergeIntoLocal(const Snapshot& _cloud, bool _preferLocal);
    // Every key the write times know, with its stored raw text, and every deletion mark.
    static Snapshot BuildLocalSnapshot();
    static CloudResult MapStatus(engine::CloudSaveStatus _status);
    static const char* OperationName(OperationType _operation);

    bool firstSyncResolvedThisSession = false;

private:
    void Open(OperationType _operation, Callback _callback);
    void OnOpened(OperationType _operation, const Callback& _callback, engine::CloudSaveStatus _status,
                  const engine::CloudSaveMetadata& _metadata);
    void OnRead(OperationType _operation, const Callback& _callback,
                const engine::CloudSaveMetadata& _metadata, const engine::CloudSaveBytes& _bytes);
    void Merge(const Snapshot& _cloud, bool _preferLocal, OperationType _operation, const Callback& _callback,
               const engine::CloudSaveMetadata& _metadata);
    void CompleteSync(OperationType _operation, const Callback& _callback,
                      const engine::CloudSaveMetadata& _metadata);
    static void ResolveServiceConflict(const engine::CloudSaveConflict& _conflict);
    static void Log(const std::string& _message);
};
