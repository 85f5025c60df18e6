/*
 * Builds one fixed scene as a render list: a textured planet, a ship, enemies, a laser, sparks and
 * a HUD. Alongside the list it records where chosen pieces land in pixels and what colour they
 * have, so a caller can look for them in the rendered image. World positions are constant, while
 * the camera's aspect and the HUD follow the requested size. The recorded values are computed from
 * the same variables as the drawn items, and the two must stay in step.
 */
#include "DemoScene.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::test {

namespace {

// glm multiplies each new transform on the right, so a point is scaled first, then turned about z,
// x and y, and moved last. Reordering the lines changes any object with more than one angle, such
// as the red cubes.
glm::mat4 Trs(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

// Sets just these material fields; the rest keep their defaults, and the planet adds its texture
// afterwards.
MeshInstance Mesh(PrimitiveType type, glm::mat4 world, glm::vec4 color, bool flat = false,
                  glm::vec3 emission = glm::vec3(0.0f)) {
    MeshInstance m;
    m.mesh = type;
    m.world = world;
    m.material.color = color;
    m.material.flatShading = flat;
    m.material.emission = emission;
    return m;
}

}  // namespace

// Left-handed, so z grows away from a camera that looks along +z, with clip depth from -1 to 1.
// The view direction must not be parallel to the y axis, or the up vector gives no usable basis.
RenderCamera LookAt(glm::vec3 eye, glm::vec3 target, float fovDegrees, float aspect) {
    RenderCamera c;
    c.view = glm::lookAtLH(eye, target, glm::vec3(0, 1, 0));
    c.projection = glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, 0.3f, 200.0f);
    return c;
}

DemoScene BuildDemoScene(glm::ivec2 size) {
    DemoScene d;
    RenderList& l = d.list;
    const float w = float(size.x), h = float(size.y);
    // Both the camera and the recorded planet radius use these, so a change here keeps them in
    // agreement.
    const float fov = 40.0f, distance = 30.0f, radius = 5.0f;
    // The height must not be zero, as it divides the width. From z = -30, objects with a smaller z
    // are nearer the viewer.
    l.camera = LookAt({0, 0, -distance}, {0, 0, 0}, fov, w / h);
    l.camera.clearColor = glm::vec4(0.04f, 0.05f, 0.11f, 1.0f);
    l.light.direction = glm::vec3(0.5f, -0.5f, 0.7f);  // from the upper left, towards the scene
    d.planetCentre = glm::vec2(w, h) * 0.5f;
    // Projected radius of a sphere: the tangent cone's half angle over the half field of view.
    const float angular = std::asin(radius / distance);
    // The sine of the half angle is 5 / 30, so its tangent is about 0.169; tan 20 degrees is about
    // 0.364. At a height of 640 that gives 0.464 * 320, about 149 pixels. Height is used because
    // the field of view is vertical.
    d.planetRadius = std::tan(angular) / std::tan(glm::radians(fov * 0.5f)) * h * 0.5f;

    // The scale is the diameter, 10, not the radius.
    MeshInstance planet = Mesh(PrimitiveType::Sphere, Trs({0, 0, 0}, {0, 30, 0}, glm::vec3(2 * radius)),
                               glm::vec4(0.35f, 0.62f, 0.95f, 1.0f));
    planet.material.texture = "noise";
    planet.material.textureScale = {3.0f, 2.0f};
    l.meshes.push_back(planet);

    // The ship: a cylinder hull with a cone nose, a cockpit, and two wings (the left one mirrored).
    const glm::vec3 ship(0, radius + 1.3f, -0.5f);
    const glm::vec4 hull(0.92f, 0.92f, 0.96f, 1.0f);
    // The ship's parts and the laser are offsets from one point, so moving that point moves them
    // together.
    l.meshes.push_back(Mesh(PrimitiveType::Cylinder, Trs(ship, {0, 0, 0}, {0.5f, 0.35f, 0.5f}), hull));
    l.meshes.push_back(
        Mesh(PrimitiveType::Cone, Trs(ship + glm::vec3(0, 0.7f, 0), {0, 0, 0}, {0.5f, 0.6f, 0.5f}), hull));
    l.meshes.push_back(Mesh(PrimitiveType::Sphere,
                            Trs(ship + glm::vec3(0, 0.15f, -0.2f), {0, 0, 0}, glm::vec3(0.3f)),
                            glm::vec4(0.2f, 0.6f, 1.0f, 1.0f), false, glm::vec3(0.1f, 0.3f, 0.5f)));
    const glm::vec4 wing(0.9f, 0.3f, 0.25f, 1.0f);
    l.meshes.push_back(Mesh(PrimitiveType::Cube,
                            Trs(ship + glm::vec3(0.55f, -0.2f, 0), {0, 0, -20}, {0.7f, 0.12f, 0.4f}), wing,
                            true));
    // The negative x scale mirrors the cube, which also reverses the winding of its triangles. The
    // renderer has to allow for that or the wrong faces are culled.
    l.meshes.push_back(Mesh(PrimitiveType::Cube,
                            Trs(ship + glm::vec3(-0.55f, -0.2f, 0), {0, 0, 20}, {-0.7f, 0.12f, 0.4f}), wing,
                            true));

    // Enemies around the planet.
    const glm::vec4 red(0.95f, 0.2f, 0.25f, 1.0f), violet(0.6f, 0.3f, 0.9f, 1.0f);
    l.meshes.push_back(
        Mesh(PrimitiveType::Cube, Trs({-4.2f, 8.0f, 0}, {30, 40, 10}, glm::vec3(1.2f)), red, true));
    l.meshes.push_back(
        Mesh(PrimitiveType::Cube, Trs({4.0f, -8.2f, 1}, {15, 60, 30}, glm::vec3(1.0f)), red, true));
    l.meshes.push_back(
        Mesh(PrimitiveType::Cone, Trs({4.3f, 7.6f, 0}, {0, 0, 150}, glm::vec3(1.2f)), violet, true));
    // Shares its centre with the translucent sphere that follows, so the capsule has to show
    // through the shield.
    l.meshes.push_back(Mesh(PrimitiveType::Capsule, Trs({-3.8f, -8.0f, 0}, {0, 0, 60}, {0.6f, 0.6f, 0.6f}),
                            glm::vec4(0.3f, 0.9f, 0.5f, 1.0f)));
    // A translucent shield bubble around one enemy.
    l.meshes.push_back(Mesh(PrimitiveType::Sphere, Trs({-3.8f, -8.0f, 0}, {0, 0, 0}, glm::vec3(2.6f)),
                            glm::vec4(0.4f, 0.8f, 1.0f, 0.25f)));

    // A laser from the ship's nose, and an explosion of particles by the lower enemy.
    LineStrip laser;
    // Points, widths and colours run in parallel, one entry per point. The beam narrows from 0.25
    // to 0.08 and fades from full alpha to 0.2.
    laser.points = {ship + glm::vec3(0, 1.0f, 0), ship + glm::vec3(0, 6.0f, 0)};
    laser.widths = {0.25f, 0.08f};
    laser.colors = {glm::vec4(0.4f, 1.0f, 1.0f, 1.0f), glm::vec4(0.4f, 1.0f, 1.0f, 0.2f)};
    l.lines.push_back(laser);
    ParticleBatch sparks;
    sparks.blend = BlendMode::Additive;
    // Each spark turns a fixed angle further and sits 0.08 further out, which makes a spiral from
    // radius 0.4 to 2.24. Sizes shrink from 0.7 to 0.24 and would reach zero at index 35, so a
    // longer loop needs a smaller decrement.
    for (int i = 0; i < 24; ++i) {
        const float a = float(i) * 2.39996f, r = 0.4f + 0.08f * float(i);
        sparks.quads.push_back({glm::vec3(4.0f + std::cos(a) * r, -8.2f + std::sin(a) * r, -0.8f),
                                0.7f - 0.02f * float(i), glm::vec4(1.0f, 0.6f, 0.2f, 0.8f), 0.0f});
    }
    l.particles.push_back(sparks);

    // The HUD, placed from the corners of a portrait screen.
    const float s = h / 640.0f;
    d.heartColor = glm::vec3(0.95f, 0.2f, 0.3f);
    for (int i = 0; i < 3; ++i) {
        UiImage heart;
        heart.sprite = "heart";
        heart.color = glm::vec4(d.heartColor, 1.0f);
        // HUD sizes are for a 640-pixel height and scale with s. Hearts start at 12, 46 and 80,
        // leaving 4 units between them. Subtracting from h places them near the top, since y goes
        // up.
        heart.placement.rect = PixelRect{(12.0f + 34.0f * float(i)) * s, h - 44.0f * s, 30.0f * s, 30.0f * s};
        l.ui.push_back(heart);
        // Just the leftmost heart is recorded.
        if (i == 0) d.heart = heart.placement.rect;
    }
    UiImage coin;
    coin.sprite = "coin";
    coin.placement.rect = PixelRect{w - 40.0f * s, h - 44.0f * s, 30.0f * s, 30.0f * s};
    l.ui.push_back(coin);
    d.coinIcon = coin.placement.rect;

    d.scoreColor = glm::vec3(1.0f, 0.85f, 0.3f);
    UiText score;
    score.text = "1200";
    score.fontSize = 24.0f * s;
    score.bold = true;
    score.color = glm::vec4(d.scoreColor, 1.0f);
    score.alignment = TextAnchor::MiddleRight;
    // Its right edge is at w - 46 units, 6 short of the coin's left edge, so right-aligned digits
    // grow away from the icon.
    score.placement.rect = PixelRect{w - 150.0f * s, h - 46.0f * s, 104.0f * s, 34.0f * s};
    l.ui.push_back(score);
    d.scoreText = score.placement.rect;

    UiText wave;
    wave.text = "WAVE 3 / 5";
    wave.fontSize = 20.0f * s;
    wave.alignment = TextAnchor::MiddleCenter;
    wave.placement.rect = PixelRect{w * 0.5f - 90.0f * s, h - 90.0f * s, 180.0f * s, 30.0f * s};
    l.ui.push_back(wave);
    d.waveText = wave.placement.rect;

    // A power-up timer: its icon with a radial ring running down.
    const PixelRect timerRect{16.0f * s, 20.0f * s, 56.0f * s, 56.0f * s};
    UiImage ring;
    ring.sprite = "ring";
    ring.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillAmount = 0.7f;
    ring.placement.rect = timerRect;
    l.ui.push_back(ring);
    UiImage icon;
    icon.sprite = "powerup_multishot";
    // A margin of 8 on each side centres the 40-unit icon in the 56-unit ring.
    icon.placement.rect = PixelRect{timerRect.x + 8 * s, timerRect.y + 8 * s, 40 * s, 40 * s};
    l.ui.push_back(icon);
    d.timer = timerRect;

    UiImage bar;
    bar.sprite = "rounded_rect";
    bar.type = ImageType::Sliced;
    // Scaled with s so that the corners keep their proportion to the bar at other screen heights.
    bar.sliceScale = 0.35f * s;
    bar.color = glm::vec4(0.1f, 0.12f, 0.2f, 0.8f);
    bar.placement.rect = PixelRect{w * 0.5f - 100.0f * s, 24.0f * s, 200.0f * s, 44.0f * s};
    l.ui.push_back(bar);
    UiText title;
    title.text = "Planet Siege";
    title.fontSize = 22.0f * s;
    title.bold = true;
    title.alignment = TextAnchor::MiddleCenter;
    // Copies the bar's placement as it is now, so the bar must have its final rect before this
    // line.
    title.placement = bar.placement;
    l.ui.push_back(title);
    d.titleText = title.placement.rect;
    return d;
}

}  // namespace engine::test
