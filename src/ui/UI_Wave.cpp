/*
 * Sets up one mark for a wave and recolours it as the match advances. SetWave has to come first,
 * since it stores the index that ShowProgress compares with the current wave. Each recolouring is
 * a tween from the image's present colour, so a change in mid-fade continues from there.
 */
#include "src/ui/UI_Wave.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/game/enemies/Spawner.h"

ENGINE_REGISTER_TYPE(UI_Wave)

void UI_Wave::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("image", image);
    r.Field("turretIcon", turretIcon);
    r.Field("colorChangeDuration", colorChangeDuration);
    r.Field("regularSize", regularSize);
    r.Field("turretSize", turretSize);
    r.Field("completedColor", completedColor);
    r.Field("currentColor", currentColor);
}

void UI_Wave::SetWave(int wave) {
    currentWave = wave;
    const bool turret = Spawner::IsTurretWave(wave);
    if (engine::SceneObject* icon = turretIcon.Get()) icon->SetActive(turret);
    const float size = turret ? turretSize : regularSize;
    engine::ui::RectTransform::Ensure(GetGameObject()).SetSizeDelta({size, size});
}

void UI_Wave::ShowProgress(int w) {
    engine::ui::Image* img = image.Get();
    if (!img) return;
    // When `w` is 3, marks 0 to 2 take the completed colour, mark 3 the current one and marks from
    // 4 on white.
    const engine::Color to = currentWave < w    ? completedColor
                             : currentWave == w ? currentColor
                                                : engine::Color::White();
    // The tween's functions hold this reference instead of the raw pointer, so they can test
    // whether the image still exists.
    engine::Ref<engine::ui::Image> target = img;
    // The earlier fade, found by the target set below, must end first, or two tweens would write
    // the same colour.
    engine::Tweens::Kill(img);
    engine::Tweens::To<engine::Color>([target] { return target ? target->color : engine::Color::White(); },
                                      [target](engine::Color c) {
                                          if (engine::ui::Image* i = target.Get()) i->color = c;
                                      },
                                      to, colorChangeDuration)
        .SetLink(img->GetGameObject())
        .SetTarget(img);
}
