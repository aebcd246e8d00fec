#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/prefs/StoreFileCalls.h"

// The preference store's file calls in one folder, counted, with the system doing the work and a model
// of what a disk keeps beside it. From the cut on, every call fails and does nothing, as if the process
// had been killed there: what the system did before it is what a kill leaves. A power cut keeps less: a
// file's data only once it was synced, a name (created, renamed, linked, removed) only once its folder
// was synced after it.
class CutFileSystem
{
public:
    using Image = std::map<std::string, std::string>; // file name in the folder -> contents

    // Everything in the folder now counts as on the disk for good.
    explicit CutFileSystem(std::filesystem::path _folder);

    void CutAt(std::int64_t _call) { cut = _call; }
    std::int64_t CallCount() const { return calls; }
    // Each write takes at most this many bytes, so a record is written in many calls.
    void SetLargestWrite(std::size_t _bytes) { largestWrite = _bytes; }
    engine::StoreFileCalls FileCalls();

    // What the disk holds once the power comes back. _namesWritten: the file system wrote every name
    // change the process made (as some journals do) but still only synced data.
    Image AfterPowerCut(bool _namesWritten) const;

    static Image Read(const std::filesystem::path& _folder);
    // The folder then holds exactly the image.
    static void Write(const std::filesystem::path& _folder, const Image& _image);

private:
    struct File
    {
        std::string data;
        std::string synced;
    };
    bool Cut();
    std::string Name(const char* _path) const;

    std::filesystem::path folder;
    std::map<int, File> files; // by inode
    std::map<std::string, int> names;
    std::map<std::string, int> syncedNames;
    std::map<int, int> open; // fd -> inode, -1 for the folder
    int nextInode = 1;
    std::int64_t calls = 0;
    std::int64_t cut = -1;
    std::size_t largestWrite = 64;
};
