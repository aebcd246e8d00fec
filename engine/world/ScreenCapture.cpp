/*
 * Records screenshot paths in two lists: one that TakePending empties through the writer, and one
 * that keeps the whole history until Reset.
 */
#include "engine/world/ScreenCapture.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine
{
namespace
{
struct CaptureState
{
    std::vector<std::string> pending;
    std::vector<std::string> requested;
};

CaptureState& State()
{
    static CaptureState state;
    return state;
}

// Kept apart from CaptureState so that Reset clears the requests but leaves the installed writer
// in place.
ScreenCapture::Writer& WriterSlot()
{
    static ScreenCapture::Writer writer;
    return writer;
}

const bool registered = []
{
    Engine::AddResetHook([] { ScreenCapture::Reset(); });
    return true;
}();
} // namespace

void ScreenCapture::CaptureScreenshot(std::string _path)
{
    if (_path.empty())
    {
        Debug::LogWarning("ScreenCapture: no file name given; nothing captured");
        return;
    }
    // The copy must come first, because the next line moves the path away.
    State().requested.push_back(_path);
    State().pending.push_back(std::move(_path));
}

const std::vector<std::string>& ScreenCapture::Pending()
{
    return State().pending;
}
const std::vector<std::string>& ScreenCapture::Requested()
{
    return State().requested;
}
void ScreenCapture::SetWriter(Writer _writer)
{
    WriterSlot() = std::move(_writer);
}

void ScreenCapture::TakePending()
{
    if (!WriterSlot())
        return;
    // Taking the list out first means a request made by the writer itself waits for the next call
    // instead of changing the list being walked. A failed path is logged and not retried.
    auto pending = std::move(State().pending);
    State().pending.clear();
    for (const std::string& path : pending)
        if (!WriterSlot()(path))
            Debug::LogError("ScreenCapture: could not write " + path);
}

void ScreenCapture::Reset()
{
    State() = CaptureState{};
}

} // namespace engine
