#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine
{

// Saving the screen to a PNG file. A request is taken at the end of the frame's drawing by the backend
// that draws (the desktop window); without one it is only recorded.
class ScreenCapture
{
public:
    static void CaptureScreenshot(std::string _path);
    // Requests not yet taken, oldest first, and every request since start-up.
    static const std::vector<std::string>& Pending();
    static const std::vector<std::string>& Requested();

    // The drawing backend: writes the file, returns false when it could not.
    using Writer = std::function<bool(const std::string&)>;
    static void SetWriter(Writer _writer);
    // Hands every pending request to the writer (called after the frame is drawn).
    static void TakePending();
    static void Reset();
};

} // namespace engine
