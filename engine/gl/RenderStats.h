#pragma once
// What one rendered frame cost, as shown by the debug overlay.
namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int triangles = 0;
    int uiQuads = 0;
    int billboardQuads = 0;  // line segments and particles
    double frameMs = 0.0;    // time between the starts of the last two frames, smoothed
    double cpuMs = 0.0;      // time spent in Render, smoothed
};

}  // namespace engine
