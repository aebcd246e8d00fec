#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

struct StoreFileCalls;

// The player's key-value record: 32-bit int, 32-bit float and string entries. Every change stays in memory
// until Save commits the whole store to its file; nothing else writes the disk. The file is opened on first
// use (SaveFolder::Path()/"prefs.json" unless Open names another). Main thread only.
class PreferenceStore
{
public:
    enum class Kind
    {
        Int,
        Float,
        String
    };

    // Each read gives the default when the key is absent or holds another kind.
    static int GetInt(const std::string& _key, int _default = 0);
    static float GetFloat(const std::string& _key, float _default = 0.0f);
    static std::string GetString(const std::string& _key, const std::string& _default = "");

    // A set replaces whatever the key held, of any kind.
    static void SetInt(const std::string& _key, int _value);
    static void SetFloat(const std::string& _key, float _value);
    static void SetString(const std::string& _key, const std::string& _value);

    static bool HasKey(const std::string& _key);
    static void DeleteKey(const std::string& _key);
    static void DeleteAll();

    // Commits the whole store atomically: temporary file, fsync, rename. The file it replaces stays beside
    // it as the backup ("prefs.json.bak"), read when the current file cannot be. On failure the error is
    // logged, the files on disk are left as they were, the record stays in memory for the next commit and
    // false is returned.
    static bool Save();
    // The last commit failed and nothing has been committed since.
    static bool LastSaveFailed();

    static std::optional<Kind> KindOf(const std::string& _key);
    // Every key, in byte order.
    static std::vector<std::string> Keys();
    // Every entry as {"key": {"kind": "int", "value": 5}, ...}, the same shape the file uses.
    static std::string ToJson();
    // Sets an entry from the headless runner's words: kind "int", "float" or "string" and the value as text.
    // False, with the reason in _error, when the kind is unknown or the text is not a value of that kind.
    static bool SetFromText(const std::string& _key, const std::string& _kindName,
                            const std::string& _valueText, std::string& _error);

    // Drop everything in memory and load the file, as a restart would. Reopen keeps the current file.
    static void Open(std::filesystem::path _file);
    static void Reopen();
    static std::filesystem::path FilePath();

    // Empty in memory and no file chosen: the next use opens the default file again. Runs on engine reset.
    static void Reset();
    // Calls of Save since the last Reset, whether or not the disk accepted them.
    static int SaveCount();
    // The calls commits go through from now on; null (and Reset) puts the system's back.
    static void SetFileCalls(const StoreFileCalls* _calls);
};

} // namespace engine
