/*
 * Keeps typed key/value entries in memory and commits them to a JSON file. The file is loaded on
 * the first access that needs entries, or by Open and Reopen; setters change only memory until
 * Save writes the whole set. A commit goes to a temporary file, then keeps the current file as the
 * backup, then renames the temporary one into place. Loading checks the document, moves an
 * unreadable file aside and tries the backup, and drops single damaged entries while keeping the
 * rest. All of this works on one process-wide state, which an engine reset clears.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonBounds.h"
#include "engine/core/SaveFolder.h"
#include "engine/prefs/StoreFileCalls.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <variant>

namespace engine
{
namespace
{
namespace fs = std::filesystem;

static_assert(sizeof(int) == 4 && std::numeric_limits<float>::is_iec559, "entries are 32-bit");

// Float numbers are held as float so the writer prints the shortest text that reads back to the same
// float, and the reader parses straight to float (going through double can round differently).
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

constexpr const char* kFormatName = "dragrace-prefs";
constexpr int kFormatVersion = 1;
constexpr const char* kDefaultFileName = "prefs.json";

// The variant's order is the order of Kind.
using Value = std::variant<int, float, std::string>;

struct StoreState
{
    // Sorted by key, so the same entries are written in the same order each time.
    std::map<std::string, Value> entries;
    fs::path file;
    // Separates a store not loaded yet from one that was loaded and is empty.
    bool opened = false;
    int saveCount = 0;
    bool lastSaveFailed = false;
};

StoreState& State()
{
    static StoreState state;
    return state;
}

[[maybe_unused]] const bool registeredReset = (Engine::AddResetHook([] { PreferenceStore::Reset(); }), true);

const char* KindName(PreferenceStore::Kind _kind)
{
    switch (_kind)
    {
    case PreferenceStore::Kind::Int:
        return "int";
    case PreferenceStore::Kind::Float:
        return "float";
    case PreferenceStore::Kind::String:
        return "string";
    }
    return "int";
}

// Compares against KindName, so each spelling lives in one place. The match is exact: "Int" is no
// kind.
std::optional<PreferenceStore::Kind> KindFromName(const std::string& _name)
{
    for (PreferenceStore::Kind kind :
         {PreferenceStore::Kind::Int, PreferenceStore::Kind::Float, PreferenceStore::Kind::String})
        if (_name == KindName(kind))
            return kind;
    return std::nullopt;
}

std::string Quoted(const fs::path& _path)
{
    // Appended piece by piece: "'" + text trips a false -Wrestrict in GCC 12 release builds.
    std::string quoted(1, '\'');
    quoted += _path.string();
    quoted += '\'';
    return quoted;
}

// Added after the whole name, so prefs.json gives prefs.json.tmp in the same folder; a rename
// between the two then stays within one file system.
fs::path WithSuffix(const fs::path& _path, const std::string& _suffix)
{
    return fs::path(_path.string() + _suffix);
}

// The replaceable file calls used while committing. Loading goes straight to the system.
StoreFileCalls& Calls()
{
    static StoreFileCalls calls = StoreFileCalls::System();
    return calls;
}

fs::path TempPathFor(const fs::path& _file)
{
    return WithSuffix(_file, ".tmp");
}
fs::path BackupPathFor(const fs::path& _file)
{
    return WithSuffix(_file, ".bak");
}
fs::path BackupTempPathFor(const fs::path& _file)
{
    return WithSuffix(_file, ".bak.tmp");
}

// The record being replaced becomes the backup: a second name for the same file, put in place by a
// rename, so there is always a backup once a second commit happened and never a half-written one.
void KeepAsBackup(const fs::path& _file)
{
    if (Calls().access(_file.c_str(), F_OK) != 0)
        return; // nothing committed yet, or it was set aside as unreadable
    fs::path backup = BackupPathFor(_file);
    fs::path temp = BackupTempPathFor(_file);
    // link refuses an existing target, so a leftover from an interrupted commit has to go first.
    Calls().unlink(temp.c_str());
    std::error_code ec;
    if (Calls().link(_file.c_str(), temp.c_str()) != 0)
    {
        const int error = errno;
        if (error == EPERM || error == EOPNOTSUPP || error == EXDEV || error == EMLINK)
            fs::copy_file(_file, temp, fs::copy_options::overwrite_existing, ec); // no hard links here
        else
            ec = std::error_code(error, std::generic_category());
    }
    // The rename swaps the backup in one step; until then the previous backup keeps its name.
    if (!ec && Calls().rename(temp.c_str(), backup.c_str()) != 0)
        ec = std::error_code(errno, std::generic_category());
    // A missing backup does not stop the commit: the current file still stands until the new one
    // is renamed over it.
    if (ec)
    {
        Calls().unlink(temp.c_str());
        Debug::LogWarning("PreferenceStore: could not keep the last record as " + Quoted(backup) + " (" +
                          ec.message() + "); committing without it");
    }
}

// JSON has no NaN or infinity, so those three are written as strings.
Json FloatToJson(float _value)
{
    if (std::isnan(_value))
        return "NaN";
    if (std::isinf(_value))
        return _value > 0 ? "Infinity" : "-Infinity";
    return _value;
}

template <typename J> std::optional<float> FloatFromJson(const J& _value)
{
    if (_value.is_string())
    {
        const std::string& text = _value.template get_ref<const std::string&>();
        if (text == "NaN")
            return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity")
            return std::numeric_limits<float>::infinity();
        if (text == "-Infinity")
            return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!_value.is_number())
        return std::nullopt;
    // Whole numbers are taken as well, so 3 reads as 3.0f. A double holds the float limit exactly,
    // which makes the comparison below exact.
    double number = _value.template get<double>();
    // A number too large for a float is damage, not infinity.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(number);
}

template <typename J> std::optional<int> IntFromJson(const J& _value)
{
    // Tested first because the library's is_number_integer is also true for unsigned numbers, and
    // a huge one read as signed would wrap: 18446744073709551615 would become -1 and pass the
    // range check.
    if (_value.is_number_unsigned())
    {
        std::uint64_t number = _value.template get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(number);
    }
    if (_value.is_number_integer())
    {
        // Parsed text gets here with negative numbers: -2147483648 is accepted, -2147483649 is
        // not. A number written with a fraction, even 3.0, matches neither branch.
        std::int64_t number = _value.template get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(number);
    }
    return std::nullopt;
}

// Gives nothing unless the entry is an object with a known "kind" and a "value" that suits it; the
// caller then drops just this entry and goes on with the others.
template <typename J> std::optional<Value> EntryFromJson(const J& _entry)
{
    if (!_entry.is_object())
        return std::nullopt;
    auto kindIt = _entry.find("kind");
    auto valueIt = _entry.find("value");
    if (kindIt == _entry.end() || valueIt == _entry.end() || !kindIt->is_string())
        return std::nullopt;
    std::optional<PreferenceStore::Kind> kind = KindFromName(kindIt->template get_ref<const std::string&>());
    if (!kind)
        return std::nullopt;
    switch (*kind)
    {
    case PreferenceStore::Kind::Int:
        if (std::optional<int> number = IntFromJson(*valueIt))
            return Value(*number);
        return std::nullopt;
    case PreferenceStore::Kind::Float:
        if (std::optional<float> number = FloatFromJson(*valueIt))
            return Value(*number);
        return std::nullopt;
    case PreferenceStore::Kind::String:
        if (valueIt->is_string())
            return Value(valueIt->template get<std::string>());
        return std::nullopt;
    }
    return std::nullopt;
}

Json EntriesToJson(const std::map<std::string, Value>& _entries)
{
    Json entries = Json::object();
    for (const auto& [key, value] : _entries)
    {
        // index() is 0 for int, 1 for float and 2 for string, and is cast directly, so reordering
        // the variant or Kind would write wrong kind names.
        auto kind = static_cast<PreferenceStore::Kind>(value.index());
        Json entry = Json::object();
        entry["kind"] = KindName(kind);
        if (const int* number = std::get_if<int>(&value))
            entry["value"] = *number;
        else if (const float* real = std::get_if<float>(&value))
            entry["value"] = FloatToJson(*real);
        else
            entry["value"] = std::get<std::string>(value);
        entries[key] = std::move(entry);
    }
    return entries;
}

std::string Dump(const Json& _json, int _indent)
{
    try
    {
        return _json.dump(_indent, ' ', false, Json::error_handler_t::strict);
    }
    catch (const Json::type_error&)
    {
        // JSON text must be UTF-8; a stray byte is replaced rather than losing the whole record.
        Debug::LogWarning(
            "PreferenceStore: some text is not valid UTF-8; invalid bytes are written as U+FFFD");
        return _json.dump(_indent, ' ', false, Json::error_handler_t::replace);
    }
}

std::string ErrnoText(int _error)
{
    return std::strerror(_error);
}

// Appends the file to _text. On failure _reason is set and _text may hold only a part of the file,
// so it must not be used then.
bool ReadWholeFile(const fs::path& _file, std::string& _text, std::string& _reason)
{
    int fd = ::open(_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        _reason = ErrnoText(errno);
        return false;
    }
    char buffer[65536];
    for (;;)
    {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            _reason = ErrnoText(errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        _text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

bool WriteAll(int _fd, const std::string& _text)
{
    const char* data = _text.data();
    std::size_t left = _text.size();
    while (left > 0)
    {
        // write may take only part of the data: with 100 bytes left and 60 written, the next round
        // starts 60 further on with 40 left.
        ssize_t written = Calls().write(_fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The old file is replaced only by a rename of a complete, synced copy, so a crash at any point leaves
// either the old record or the new one.
bool WriteAtomically(const fs::path& _file, const std::string& _text)
{
    fs::path temp = TempPathFor(_file);
    // A bare file name has no parent, and an empty path cannot be opened for the folder sync
    // below.
    fs::path folder = _file.parent_path().empty() ? fs::path(".") : _file.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);

    // Takes the error as a value because logging and unlink may change errno.
    auto fail = [&](const char* _step, int _error)
    {
        Debug::LogError("PreferenceStore: could not commit to " + Quoted(_file) + " (" + _step + ": " +
                        ErrnoText(_error) + "); the file on disk is unchanged");
        Calls().unlink(temp.c_str());
        return false;
    };

    // O_TRUNC empties a temporary file left from earlier, so old bytes cannot trail the new text.
    int fd = Calls().open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("create temporary file", errno);
    if (!WriteAll(fd, _text))
    {
        // close may overwrite errno, so the error of the write is saved before it.
        int error = errno;
        Calls().close(fd);
        return fail("write", error);
    }
    // Without the sync, the rename could reach the disk before the data, leaving an empty or
    // partial file under the real name after a power cut.
    if (Calls().fsync(fd) != 0)
    {
        int error = errno;
        Calls().close(fd);
        return fail("fsync", error);
    }
    if (Calls().close(fd) != 0)
        return fail("close", errno);
    // Runs only once the new copy is complete. With record 1 committed and record 2 being written,
    // this gives record 1 the backup name, and the rename below gives record 2 the main name.
    KeepAsBackup(_file);
    if (Calls().rename(temp.c_str(), _file.c_str()) != 0)
        return fail("rename", errno);
    // Sync the folder too, or the rename itself may not survive a power cut.
    int folderFd = Calls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd >= 0)
    {
        Calls().fsync(folderFd);
        Calls().close(folderFd);
    }
    return true;
}

// Never reuses a name, so evidence from an earlier failure stays.
fs::path EvidencePathFor(const fs::path& _file)
{
    for (int n = 1;; ++n)
    {
        fs::path candidate = WithSuffix(_file, ".corrupt-" + std::to_string(n));
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        // With .corrupt-1 present the next is .corrupt-2.
        if (!fs::exists(fs::symlink_status(candidate, ec)))
            return candidate;
    }
}

void SetAside(const fs::path& _file, const std::string& _reason)
{
    fs::path evidence = EvidencePathFor(_file);
    std::error_code ec;
    // After the move the main name is free, so the next commit finds nothing to back up and the
    // existing backup stays.
    fs::rename(_file, evidence, ec);
    if (ec)
        Debug::LogError("PreferenceStore: " + Quoted(_file) + " is unreadable (" + _reason +
                        ") and could not be moved aside (" + ec.message() + "); starting empty");
    else
        Debug::LogError("PreferenceStore: " + Quoted(_file) + " is unreadable (" + _reason +
                        "); moved it to " + Quoted(evidence) + " and started empty");
}

// Fills the entries from a parsed file; the keys of entries that cannot be read go to _dropped. Gives why the
// document is not a preference file at all, or nothing when it is one.
template <typename J>
std::string ReadDocument(const J& _document, std::map<std::string, Value>& _entries,
                         std::vector<std::string>& _dropped)
{
    if (!_document.is_object())
        return "not a JSON object";
    auto format = _document.find("format");
    if (format == _document.end() || *format != kFormatName)
        return "not a dragrace-prefs file";
    auto version = _document.find("version");
    if (version == _document.end() || !version->is_number_integer())
        return "no format version";
    // Any other version refuses the whole document, which the loader then treats like a damaged
    // file.
    if (version->template get<std::int64_t>() != kFormatVersion)
        return "format version " + version->dump() + " is not one this build reads";
    auto entries = _document.find("entries");
    if (entries == _document.end() || !entries->is_object())
        return "no entries object";
    for (const auto& [key, entry] : entries->items())
    {
        if (std::optional<Value> value = EntryFromJson(entry))
            _entries[key] = std::move(*value);
        else
            _dropped.push_back(key);
    }
    return "";
}

// Parses a record's text into _entries. A number too large for its kind would stop the parser, so each
// such number is read as null instead, and only its entry is lost. Gives why the text is no record at
// all, or nothing when it is one.
std::string ParseRecord(std::string _text, std::map<std::string, Value>& _entries,
                        std::vector<std::string>& _dropped)
{
    // Bounds the repair: after 64 replacements, one more overflow gives the text up as unreadable.
    constexpr int kMostOverflows = 64;
    for (int overflows = 0;; ++overflows)
    {
        JsonBounds::Check check = JsonBounds::Examine<Json>(_text);
        if (check.ok())
            break;
        const std::string& token = check.overflowToken;
        // The replacement needs the token to end exactly at overflowEnd; if the text there
        // differs, the reported error is returned rather than cutting the wrong bytes.
        if (check.overflowEnd == 0 || overflows == kMostOverflows || token.empty() ||
            token.size() > check.overflowEnd ||
            _text.compare(check.overflowEnd - token.size(), token.size(), token) != 0)
            return check.error;
        // In {"value":1e99} the token 1e99 ends at 13, so the 4 characters from 9 become null.
        // EntryFromJson later refuses the null, and the text is examined again for the next
        // overflow.
        _text.replace(check.overflowEnd - token.size(), token.size(), "null");
    }
    try
    {
        // Parse errors come as exceptions whose text becomes the reason; LoadFile takes a
        // non-empty reason as failure.
        return ReadDocument(Json::parse(_text), _entries, _dropped);
    }
    catch (const Json::exception& e)
    {
        return e.what();
    }
}

enum class Outcome
{
    Absent,
    Unreadable,
    Loaded
};

// Reads one file into the store; an unreadable one is set aside and the store left empty.
Outcome LoadFile(const fs::path& _file, std::vector<std::string>& _dropped)
{
    StoreState& s = State();
    std::error_code ec;
    fs::file_status status = fs::status(_file, ec);
    // Checked before ec, because a missing file may set ec too and means there is no record yet,
    // not a damaged one.
    if (status.type() == fs::file_type::not_found)
        return Outcome::Absent;
    std::string text;
    std::string reason;
    if (ec)
        reason = ec.message();
    else if (ReadWholeFile(_file, text, reason) && text.empty())
        reason = "empty file";
    if (reason.empty())
        reason = ParseRecord(std::move(text), s.entries, _dropped);
    if (reason.empty())
        return Outcome::Loaded;
    // Both are shared with the attempt on the backup, which has to start from nothing.
    s.entries.clear();
    _dropped.clear();
    SetAside(_file, reason);
    return Outcome::Unreadable;
}

void Load(const fs::path& _file)
{
    StoreState& s = State();
    s.entries.clear();
    s.file = _file;
    // Set before reading, so a missing or unreadable file still counts as opened and Opened() does
    // not load again on each access.
    s.opened = true;

    std::error_code ec;
    for (const fs::path& temp : {TempPathFor(_file), BackupTempPathFor(_file)})
        if (fs::exists(fs::symlink_status(temp, ec)))
        {
            fs::remove(temp, ec);
            Debug::LogWarning("PreferenceStore: removed " + Quoted(temp) +
                              " left by a commit that did not finish; " + Quoted(_file) + " is as it was");
        }

    std::vector<std::string> dropped;
    fs::path loaded = _file;
    Outcome outcome = LoadFile(_file, dropped);
    if (outcome == Outcome::Unreadable)
    {
        // The record before the last commit is kept beside it for this.
        fs::path backup = BackupPathFor(_file);
        // Only the entries come from the backup: s.file keeps the main name, so the next commit
        // goes there.
        outcome = LoadFile(backup, dropped);
        if (outcome == Outcome::Loaded)
        {
            loaded = backup;
            Debug::LogError("PreferenceStore: went back to the record of the commit before, " +
                            Quoted(backup));
        }
    }
    if (outcome != Outcome::Loaded || dropped.empty())
        return;
    const fs::path& _loaded = loaded;
    // The rest of the record is kept; a copy of the file keeps the damaged entries the next commit drops.
    std::string names;
    // Lists at most five keys: seven dropped ones give five quoted names and " and 2 more".
    for (std::size_t i = 0; i < dropped.size() && i < 5; ++i)
        names += (i > 0 ? ", '" : "'") + dropped[i] + "'";
    if (dropped.size() > 5)
        names += " and " + std::to_string(dropped.size() - 5) + " more";
    // A copy, not a move, since the file that was read stays in use. It is numbered after the main
    // name even when the backup was read.
    fs::path evidence = EvidencePathFor(_file);
    fs::copy_file(_loaded, evidence, ec);
    Debug::LogError("PreferenceStore: " + Quoted(_loaded) + " has " + std::to_string(dropped.size()) +
                    " malformed entries (" + names + "), left out; " +
                    (ec ? "could not copy the file aside (" + ec.message() + ")"
                        : "the file is copied to " + Quoted(evidence)));
}

fs::path DefaultFile()
{
    return SaveFolder::Path() / kDefaultFileName;
}

// Loads the default file on first use, so accessors work without Open. LastSaveFailed, SaveCount
// and FilePath use State() instead and trigger no load.
StoreState& Opened()
{
    StoreState& s = State();
    if (!s.opened)
        Load(DefaultFile());
    return s;
}

// Gives null both for a missing key and for an entry of another kind, so GetFloat on a key stored
// with SetInt returns the default, not a converted number. The pointer refers into the map; the
// getters copy from it at once.
template <typename T> const T* Find(const std::string& _key)
{
    auto& entries = Opened().entries;
    auto it = entries.find(_key);
    return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

template <typename T> void Set(const std::string& _key, T _value)
{
    // Replaces the old entry whatever its kind, in memory only.
    Opened().entries[_key] = Value(std::move(_value));
}
} // namespace

int PreferenceStore::GetInt(const std::string& _key, int _default)
{
    const int* value = Find<int>(_key);
    return value != nullptr ? *value : _default;
}

float PreferenceStore::GetFloat(const std::string& _key, float _default)
{
    const float* value = Find<float>(_key);
    return value != nullptr ? *value : _default;
}

std::string PreferenceStore::GetString(const std::string& _key, const std::string& _default)
{
    const std::string* value = Find<std::string>(_key);
    return value != nullptr ? *value : _default;
}

void PreferenceStore::SetInt(const std::string& _key, int _value)
{
    Set(_key, _value);
}
void PreferenceStore::SetFloat(const std::string& _key, float _value)
{
    Set(_key, _value);
}
void PreferenceStore::SetString(const std::string& _key, const std::string& _value)
{
    Set(_key, _value);
}

bool PreferenceStore::HasKey(const std::string& _key)
{
    return Opened().entries.count(_key) > 0;
}

void PreferenceStore::DeleteKey(const std::string& _key)
{
    Opened().entries.erase(_key);
}

void PreferenceStore::DeleteAll()
{
    Opened().entries.clear();
}

bool PreferenceStore::Save()
{
    StoreState& s = Opened();
    // Counts attempts, including those that fail.
    ++s.saveCount;
    Json document = Json::object();
    document["format"] = kFormatName;
    document["version"] = kFormatVersion;
    document["entries"] = EntriesToJson(s.entries);
    // The result is also kept for LastSaveFailed. The entries stay in memory either way, so a
    // failed Save can be tried again.
    s.lastSaveFailed = !WriteAtomically(s.file, Dump(document, 2) + "\n");
    return !s.lastSaveFailed;
}

bool PreferenceStore::LastSaveFailed()
{
    return State().lastSaveFailed;
}

std::optional<PreferenceStore::Kind> PreferenceStore::KindOf(const std::string& _key)
{
    auto& entries = Opened().entries;
    auto it = entries.find(_key);
    if (it == entries.end())
        return std::nullopt;
    return static_cast<Kind>(it->second.index());
}

std::vector<std::string> PreferenceStore::Keys()
{
    std::vector<std::string> keys;
    for (const auto& entry : Opened().entries)
        keys.push_back(entry.first);
    return keys;
}

std::string PreferenceStore::ToJson()
{
    // Only the entries, on one line, without the format and version members a file has.
    return Dump(EntriesToJson(Opened().entries), -1);
}

bool PreferenceStore::SetFromText(const std::string& _key, const std::string& _kindName,
                                  const std::string& _valueText, std::string& _error)
{
    // Parsing finishes before a setter is called, so a refused text leaves the entries as they
    // were.
    std::optional<Kind> kind = KindFromName(_kindName);
    if (!kind)
    {
        _error = "unknown kind '" + _kindName + "' (expected int, float or string)";
        return false;
    }
    if (*kind == Kind::String)
    {
        SetString(_key, _valueText);
        return true;
    }
    // "+5" is read as 5, while "+-5" and "+" keep their plus and fail in from_chars.
    const char* first = _valueText.data();
    const char* last = first + _valueText.size();
    // from_chars takes no plus sign; one is fine, as long as no minus follows it.
    if (first != last && *first == '+' && first + 1 != last && first[1] != '-')
        ++first;
    std::from_chars_result result{};
    int number = 0;
    float real = 0.0f;
    // from_chars ignores the locale, so 1.5 needs a point everywhere; for floats it also reads inf
    // and nan.
    if (*kind == Kind::Int)
        result = std::from_chars(first, last, number);
    else
        result = std::from_chars(first, last, real);
    if (result.ec == std::errc::result_out_of_range)
    {
        _error = "'" + _valueText + "' is out of range for " + KindName(*kind);
        return false;
    }
    // ptr shows where reading stopped: in "12abc" that is at the a, not the end, so the text is
    // refused rather than stored as 12.
    if (result.ec != std::errc() || result.ptr != last || first == last)
    {
        _error = "'" + _valueText + "' is not " + (*kind == Kind::Int ? "an int" : "a float");
        return false;
    }
    if (*kind == Kind::Int)
        SetInt(_key, number);
    else
        SetFloat(_key, real);
    return true;
}

void PreferenceStore::Open(fs::path _file)
{
    // Loading clears the entries first, so changes not saved are gone.
    Load(_file);
}

void PreferenceStore::Reopen()
{
    StoreState& s = State();
    Load(s.opened ? s.file : DefaultFile());
}

fs::path PreferenceStore::FilePath()
{
    StoreState& s = State();
    return s.opened ? s.file : DefaultFile();
}

// Clears memory only; the file stays, and the next access to an entry loads the default one.
// Replaced file calls are dropped too.
void PreferenceStore::Reset()
{
    StoreState& s = State();
    s.entries.clear();
    s.file.clear();
    s.opened = false;
    s.saveCount = 0;
    s.lastSaveFailed = false;
    Calls() = StoreFileCalls::System();
}

void PreferenceStore::SetFileCalls(const StoreFileCalls* _calls)
{
    // The calls are copied, so the caller's object need not outlive this call; null brings back
    // the system's.
    Calls() = _calls != nullptr ? *_calls : StoreFileCalls::System();
}

int PreferenceStore::SaveCount()
{
    return State().saveCount;
}

} // namespace engine
