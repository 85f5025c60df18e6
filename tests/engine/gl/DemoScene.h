#pragma once
// A small scene of the game's kind: a textured planet in the middle, a ship of primitives above it, a few
// enemies, particles, a laser line, and a HUD. Tests check the regions this records.
#include <glm/glm.hpp>

#include "engine/render/RenderList.h"

namespace engine::test {

struct DemoScene {
    RenderList list;
    glm::vec2 planetCentre{0.0f};  // pixels
    float planetRadius = 0;        // pixels
    PixelRect heart, coinIcon, scoreText, waveText, titleText, timer;
    glm::vec3 heartColor, scoreColor;
};

// A left-handed camera: at `eye`, looking at `target`, y up; fov in degrees.
RenderCamera LookAt(glm::vec3 eye, glm::vec3 target, float fovDegrees, float aspect);

DemoScene BuildDemoScene(glm::ivec2 size);

}  // namespace engine::test
