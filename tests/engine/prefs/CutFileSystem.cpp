/*
 * Performs a store's file calls on a real folder while modelling what a disk would keep if power
 * failed. The model separates names from contents: names map to inode numbers, and an inode holds
 * its current data beside the data last synced. FileCalls supplies the hooks that update both, and
 * Cut makes them fail from a chosen call onwards. AfterPowerCut then builds the surviving folder
 * from the model, and Write can put such an image back on the real disk.
 */
#include "CutFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

CutFileSystem::CutFileSystem(fs::path _folder) : folder(std::move(_folder))
{
    // Reads the member because the parameter has been moved from. Files already present count as
    // fully synced, so both copies start equal.
    for (const auto& [name, data] : Read(folder))
    {
        files[nextInode] = {data, data};
        names[name] = nextInode++;
    }
    syncedNames = names;
}

bool CutFileSystem::Cut()
{
    // Calls are numbered from 0 and a negative cut disables failure. With cut = 2, calls 0 and 1
    // succeed and call 2 and later ones fail.
    const bool dead = cut >= 0 && calls >= cut;
    ++calls;
    if (dead)
        errno = EIO;
    return dead;
}

std::string CutFileSystem::Name(const char* _path) const
{
    const fs::path path(_path);
    // The model keys files by bare name, so a path in another folder could be mistaken for one
    // inside it.
    if (path.parent_path() != folder)
        throw std::logic_error("the store wrote outside its folder: " + path.string());
    return path.filename().string();
}

engine::StoreFileCalls CutFileSystem::FileCalls()
{
    engine::StoreFileCalls c;
    c.open = [this](const char* _path, int _flags, mode_t _mode)
    {
        if (Cut())
            return -1;
        const int fd = ::open(_path, _flags, _mode);
        if (fd < 0)
            return fd;
        if (_flags & O_DIRECTORY)
        {
            // -1 marks a folder handle, which fsync uses to tell syncing names from syncing
            // contents.
            open[fd] = -1;
            return fd;
        }
        const std::string name = Name(_path);
        // A new file gets a fresh inode at once, but its name is not durable until the folder is
        // synced.
        if (!names.count(name))
            names[name] = nextInode++;
        File& file = files[names[name]];
        // Truncation leaves the synced copy alone, so the old contents can still return after a
        // power cut.
        if (_flags & O_TRUNC)
            file.data.clear();
        open[fd] = names[name];
        return fd;
    };
    c.write = [this](int _fd, const void* _data, std::size_t _size) -> ssize_t
    {
        if (Cut())
            return -1;
        // Capping the size produces short writes, so a caller has to loop until its data is
        // written.
        const ssize_t written = ::write(_fd, _data, std::min(_size, largestWrite));
        // Adds just the bytes accepted, at the end of the data; the model assumes sequential
        // writing.
        if (written > 0)
            files[open.at(_fd)].data.append(static_cast<const char*>(_data),
                                            static_cast<std::size_t>(written));
        return written;
    };
    c.fsync = [this](int _fd)
    {
        if (Cut())
            return -1;
        // Syncing a folder saves its names and no contents; syncing a file saves its contents and
        // not its name.
        const int inode = open.at(_fd);
        if (inode < 0)
            syncedNames = names;
        else
            files[inode].synced = files[inode].data;
        return 0; // the model decides what is on the disk for good; the test's disk need not wait
    };
    c.close = [this](int _fd)
    {
        if (Cut())
            return -1;
        open.erase(_fd);
        return ::close(_fd);
    };
    c.rename = [this](const char* _from, const char* _to)
    {
        if (Cut())
            return -1;
        const int result = ::rename(_from, _to);
        if (result == 0)
        {
            // The replaced file's inode stays in files, because syncedNames may still point to it.
            names[Name(_to)] = names.at(Name(_from));
            names.erase(Name(_from));
        }
        return result;
    };
    c.link = [this](const char* _from, const char* _to)
    {
        if (Cut())
            return -1;
        const int result = ::link(_from, _to);
        // Both names now share one inode, so syncing through either covers both.
        if (result == 0)
            names[Name(_to)] = names.at(Name(_from));
        return result;
    };
    c.unlink = [this](const char* _path)
    {
        if (Cut())
            return -1;
        const int result = ::unlink(_path);
        // Removes the name alone; until the folder is synced, a power cut can bring the file back.
        if (result == 0)
            names.erase(Name(_path));
        return result;
    };
    c.access = [this](const char* _path, int _mode)
    {
        if (Cut())
            return -1;
        return ::access(_path, _mode);
    };
    return c;
}

CutFileSystem::Image CutFileSystem::AfterPowerCut(bool _namesWritten) const
{
    Image image;
    // A disk may write names before being asked, hence the two outcomes. If a new file is renamed
    // over "a" without any fsync, true gives an empty "a" and false gives its old contents.
    for (const auto& [name, inode] : _namesWritten ? names : syncedNames)
        image[name] = files.at(inode).synced;
    return image;
}

CutFileSystem::Image CutFileSystem::Read(const fs::path& _folder)
{
    Image image;
    for (const auto& entry : fs::directory_iterator(_folder))
        if (entry.is_regular_file())
        {
            std::ifstream in(entry.path(), std::ios::binary);
            image[entry.path().filename().string()] =
                std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    return image;
}

void CutFileSystem::Write(const fs::path& _folder, const Image& _image)
{
    // Emptying the folder first makes it match the image exactly, with no leftover files.
    for (const auto& entry : fs::directory_iterator(_folder))
        fs::remove_all(entry.path());
    for (const auto& [name, data] : _image)
    {
        std::ofstream out(_folder / name, std::ios::binary);
        out << data;
    }
}
