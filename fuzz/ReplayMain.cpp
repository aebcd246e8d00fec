// Runs a fuzz target over files without libFuzzer: every file named, and every file under every folder
// named, in path order. The ctest replay of the seeds and regressions uses it in every build.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* _argc, char*** _argv);

namespace fs = std::filesystem;

int main(int _argc, char** _argv)
{
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&_argc, &_argv);
    std::vector<fs::path> files;
    for (int i = 1; i < _argc; ++i)
    {
        const fs::path path = _argv[i];
        if (fs::is_directory(path))
        {
            for (const auto& entry : fs::recursive_directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        }
        else if (fs::is_regular_file(path))
            files.push_back(path);
        else
        {
            std::fprintf(stderr, "replay: no such file or folder: %s\n", path.c_str());
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty())
    {
        std::fprintf(stderr, "replay: no inputs\n");
        return 2;
    }
    for (const fs::path& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", file.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %zu inputs\n", files.size());
    return 0;
}
