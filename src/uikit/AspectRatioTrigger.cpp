/*
 * Adapts one RectTransform to the screen's aspect ratio by overwriting parts of its size, position
 * and scale. Apply looks up the current ratio, picks the adjustments made for it and runs their
 * tweaks in list order, so a later tweak of the same type wins. With no matching adjustment the
 * target is left unchanged.
 */
#include "src/uikit/AspectRatioTrigger.h"

#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(AspectRatioTrigger)

void Tweak::Reflect(engine::Reflector& r) {
    r.Field("type", type);
    r.Field("height", height);
    r.Field("width", width);
    r.Field("deltaSize", deltaSize);
    r.Field("position", position);
    r.Field("scale", scale);
    r.Field("tweakEvent", tweakEvent);
}

void Adjustment::Reflect(engine::Reflector& r) {
    r.Field("aspectRatio", aspectRatio);
    r.Field("tweaks", tweaks);
}

void AspectRatioTrigger::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("aspectRatio", aspectRatio);
    r.Field("target", target);
    r.Field("adjustments", adjustments);
    r.Method("Apply", &AspectRatioTrigger::Apply);
}

void AspectRatioTrigger::Apply() {
    aspectRatio = ScreenInfo::AspectRatio();
    for (Adjustment& adjustment : adjustments) {
        // The ratios must be equal; there is no nearest match. The loop goes on after a match, so
        // several adjustments for the same ratio all take effect.
        if (adjustment.aspectRatio != aspectRatio) continue;
        for (Tweak& tweak : adjustment.tweaks) {
            engine::ui::RectTransform* rect = target.Get();
            // Without a target the whole call ends here, so Event tweaks are not invoked either.
            if (!rect) return;
            // All three values are read first and written back below, so a Width tweak of 300 on a
            // 200 by 80 size delta gives 300 by 80 and keeps position and scale.
            engine::Vector2 size = rect->SizeDelta();
            engine::Vector3 position = rect->AnchoredPosition3D();
            engine::Vector3 scale = rect->GetTransform().LocalScale();
            switch (tweak.type) {
                case AspectRatioFixType::Width:
                    size.x = tweak.width;
                    break;
                case AspectRatioFixType::Height:
                    size.y = tweak.height;
                    break;
                case AspectRatioFixType::SizeDelta:
                    size = tweak.deltaSize;
                    break;
                case AspectRatioFixType::PositionAbsolute:
                    position = tweak.position;
                    break;
                case AspectRatioFixType::Scale:
                    scale = tweak.scale;
                    break;
                case AspectRatioFixType::Event:
                    tweak.tweakEvent.Invoke();
                    break;
            }
            rect->SetSizeDelta(size);
            rect->SetAnchoredPosition3D(position);
            rect->GetTransform().SetLocalScale(scale);
        }
    }
}
