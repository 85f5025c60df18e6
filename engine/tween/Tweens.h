#pragma once
// Making tweens. Every function returns a handle for chaining options (TweenHandle.h):
//
//   Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f).SetEase(Ease::OutBack);
//   Tweens::Sequence().Append(a).Join(b).AppendInterval(0.2f).AppendCallback(done);
//
// Value tweens animate float, int, Vector2, Vector3, Vector4 and Color. The start value is read when the
// tween starts (after its delay), so a tween queued behind another starts from where that one ended.
// Transform shortcuts are in TransformTweens.h; UI shortcuts take the element's getter and setter.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::Tweens {

template <class T, class Getter, class Setter>
requires Tweenable<T> TweenHandle To(Getter&& getter, Setter&& setter, T endValue, float duration) {
    return TweenManager::Instance().CreateTween(
        std::make_unique<ValuePlugin<T>>(std::function<T()>(std::forward<Getter>(getter)),
                                         std::function<void(T)>(std::forward<Setter>(setter)), endValue),
        duration);
}

// A value from `from` to `to` handed to onValue at every step (no property behind it).
template <class T>
requires Tweenable<T> TweenHandle Value(T from, T to, float duration,
                                        std::type_identity_t<std::function<void(T)>> onValue) {
    return To<T>([from] { return from; }, std::move(onValue), to, duration);
}

// The alpha of a colour, leaving its other channels alone.
inline TweenHandle Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                        float duration) {
    return TweenManager::Instance().CreateTween(
        std::make_unique<AlphaPlugin>(std::move(getter), std::move(setter), endAlpha), duration);
}

// One axis (0 = x, 1 = y, ...) of a vector value; the other axes are re-read at every step.
template <class V>
TweenHandle ToAxis(std::function<V()> getter, std::function<void(V)> setter, int axis, float endValue,
                   float duration) {
    return To<float>([getter, axis] { return getter()[axis]; },
                     [getter, setter, axis](float v) {
                         V value = getter();
                         value[axis] = v;
                         setter(value);
                     },
                     endValue, duration);
}

// Anchored position of a UI element.
inline TweenHandle AnchorPos(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                             float duration) {
    return To<Vector2>(std::move(getter), std::move(setter), to, duration);
}
inline TweenHandle AnchorPosX(std::function<Vector2()> getter, std::function<void(Vector2)> setter, float x,
                              float duration) {
    return ToAxis<Vector2>(std::move(getter), std::move(setter), 0, x, duration);
}
inline TweenHandle AnchorPosY(std::function<Vector2()> getter, std::function<void(Vector2)> setter, float y,
                              float duration) {
    return ToAxis<Vector2>(std::move(getter), std::move(setter), 1, y, duration);
}

// Calls cb after `delay` seconds (of unscaled time when ignoreTimeScale).
inline TweenHandle DelayedCall(float delay, std::function<void()> cb, bool ignoreTimeScale = false) {
    return TweenManager::Instance()
        .CreateTween(nullptr, 0.0f)
        .SetDelay(delay)
        .SetUpdate(ignoreTimeScale)
        .OnComplete(std::move(cb));
}

inline SequenceHandle Sequence() {
    return TweenManager::Instance().CreateSequence();
}

// By target (see TweenManager::Kill / Complete).
inline int Kill(const void* target, bool complete = false) {
    return TweenManager::Instance().Kill(target, complete);
}
inline int Complete(const void* target, bool withCallbacks = false) {
    return TweenManager::Instance().Complete(target, withCallbacks);
}
inline bool IsTweening(const void* target) {
    return TweenManager::Instance().IsTweening(target);
}

}  // namespace engine::Tweens
