/*
 * Copies what one camera sees out of the registries of enabled components into plain draw data.
 * The list is reset first, then the camera is settled, and its layer test filters the meshes,
 * lines and particle systems that follow. Lifetime curves of particles are evaluated here, so the
 * list holds final sizes and colours.
 */
#include "engine/render/SceneRenderList.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

void AddParticles(RenderList& list, const ParticleSystem& system) {
    const std::vector<Particle>& particles = system.Particles();
    if (particles.empty()) return;
    ParticleBatch batch;
    batch.sprite = system.sprite;
    batch.blend = system.additive ? BlendMode::Additive : BlendMode::Alpha;
    const Matrix4x4 toWorld = system.SimulationToWorld();
    batch.quads.reserve(particles.size());
    for (const Particle& p : particles) {
        // Age runs from 0 at birth to 1 at the end: a start lifetime of 4 with 1 remaining gives
        // 0.75. A lifetime of zero counts as fully aged, which avoids the division.
        const float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
        float size = p.startSize;
        if (system.sizeOverLifetimeEnabled) size *= system.sizeOverLifetime.Evaluate(age);
        Color color = p.startColor;
        if (system.colorOverLifetimeEnabled) color = color * system.colorOverLifetime.Evaluate(age);
        batch.quads.push_back(
            ParticleQuad{Vector3(toWorld * Vector4(p.position, 1.0f)), size, color.ToVector4(), p.rotation});
    }
    list.particles.push_back(std::move(batch));
}

}  // namespace

const Camera* CollectRenderList(RenderList& list, const Camera* camera) {
    // Cleared before the camera is looked up, so nothing of the last frame remains when there is
    // none.
    list.meshes.clear();
    list.lines.clear();
    list.particles.clear();
    list.camera = RenderCamera{};
    list.light = DirectionalLight{};
    if (!camera) camera = Camera::Main();
    if (!camera) {
        list.camera.clearColor = Vector4(0, 0, 0, 1);
        return nullptr;
    }
    list.camera = camera->ToRenderCamera();
    for (const Light* light : EnabledRegistry<Light>::Current()) {
        // The first directional light in registry order wins; other types are passed over.
        if (light->type != LightType::Directional) continue;
        list.light = light->ToDirectionalLight();
        break;
    }
    const auto drawn = [&](const Component& c) { return camera->DrawsLayer(c.GetGameObject().Layer()); };
    for (const MeshRenderer* r : EnabledRegistry<MeshRenderer>::Current())
        if (drawn(*r)) list.meshes.push_back(r->ToMeshInstance());
    for (const LineRenderer* r : EnabledRegistry<LineRenderer>::Current()) {
        // A strip needs two points to have a length.
        if (!drawn(*r) || r->points.size() < 2) continue;
        LineStrip line;
        line.points = r->WorldPoints();
        // Two values mean start and end; LineStrip spreads them over the points between.
        line.widths = {r->startWidth, r->endWidth};
        line.colors = {r->startColor.ToVector4(), r->endColor.ToVector4()};
        line.loop = r->loop;
        list.lines.push_back(std::move(line));
    }
    for (const ParticleSystem* p : EnabledRegistry<ParticleSystem>::Current())
        if (drawn(*p)) AddParticles(list, *p);
    return camera;
}

}  // namespace engine
