// A scene or prefab document as a data file gives it: read, built into objects and destroyed again,
// whatever its shape, with every problem reported instead of crashing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "FuzzCheck.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/DataFolder.h"
#include "engine/scene/Prefab.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    static const fs::path root = []
    {
        engine::Debug::SetEchoToStderr(false);
        fs::path dir = fs::temp_directory_path() / ("dragrace-fuzz-documents-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir;
    }();
    engine::DataFolder::SetRoot(root);
    {
        std::ofstream out(root / "Fuzzed.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(_data), static_cast<std::streamsize>(_size));
    }
    engine::Debug::ClearHistory();
    engine::DataErrors::Clear();
    if (std::unique_ptr<engine::Prefab> prefab = engine::Prefab::Load("Fuzzed.json"))
    {
        prefab->InstantiateAll();
        prefab->InstantiateAll();
    }
    engine::Engine::ResetAll();
    FUZZ_CHECK(engine::Engine::ObjectCount() == 0, "a reset leaves no object behind");
    return 0;
}
