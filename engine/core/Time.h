#pragma once

namespace engine
{

// Frame time. Scaled time stops at a time scale of 0; unscaled and real time always run.
class Time
{
public:
    static float deltaTime() { return static_cast<float>(delta); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta); }
    static float timeScale() { return scale; }
    static void SetTimeScale(float _scale) { scale = _scale < 0.0f ? 0.0f : _scale; }
    static float time() { return static_cast<float>(scaledTime); }
    static double timeAsDouble() { return scaledTime; }
    static float unscaledTime() { return static_cast<float>(unscaledTotal); }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTotal); }
    static double realtimeAsDouble() { return unscaledTotal; }
    static int frameCount() { return frames; }
    static float timeSinceLevelLoad() { return static_cast<float>(scaledTime - levelLoadTime); }
    static void MarkLevelLoaded() { levelLoadTime = scaledTime; }
    // -1 lets the backend run as fast as it likes.
    static int targetFrameRate() { return targetRate; }
    static void SetTargetFrameRate(int _fps) { targetRate = _fps; }
    // Render one frame in N (1 = every frame).
    static int renderFrameInterval() { return renderInterval; }
    static void SetRenderFrameInterval(int _n) { renderInterval = _n < 1 ? 1 : _n; }
    static bool ShouldRenderThisFrame() { return frames % renderInterval == 0; }

    static void Advance(double _unscaledDelta);
    static void Reset();

private:
    static inline double delta = 0.0;
    static inline double unscaledDelta = 0.0;
    static inline float scale = 1.0f;
    static inline double scaledTime = 0.0;
    static inline double unscaledTotal = 0.0;
    static inline double levelLoadTime = 0.0;
    static inline int frames = 0;
    static inline int targetRate = -1;
    static inline int renderInterval = 1;
};

} // namespace engine
