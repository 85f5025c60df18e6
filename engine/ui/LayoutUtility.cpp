/*
 * Reads an object's layout sizes from its ILayoutElement components and drives the layout passes
 * over a tree of rects. The size getters walk the component list on each call and cache nothing,
 * so they return what the elements report at that moment. RebuildLayout takes one snapshot of the
 * active tree, marks which nodes take part, then for each axis calls the input methods from the
 * end of the snapshot and the controllers from its start. Controllers of the vertical axis
 * therefore run after every horizontal size has been set.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui::LayoutUtility {

namespace {

// Disabled, inactive or dying components have no say in sizes and get no layout calls.
bool Counts(const Component& c) {
    return !c.IsDestroying() && c.IsActiveAndEnabled();
}

float GetLayoutProperty(const RectTransform& rect,
                        const std::function<float(const ILayoutElement&)>& property, float defaultValue) {
    float value = defaultValue;
    int maxPriority = INT_MIN;
    for (const auto& c : rect.GetGameObject().Components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element || !Counts(*c)) continue;
        int priority = element->LayoutPriority();
        // The cheap priority test comes first, so an outranked element is never asked for its
        // value.
        if (priority < maxPriority) continue;
        float prop = property(*element);
        // A negative value leaves maxPriority alone, so an element without an opinion cannot shut
        // out one of lower priority.
        if (prop < 0) continue;
        // A higher priority replaces the value even when it is smaller: 30 at priority 1 beats 80
        // at priority 0, while 30 and 80 at the same priority give 80.
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

// Appends parents before their descendants, the order RebuildLayout relies on in both directions.
// An inactive object, or a child without a RectTransform, drops its whole subtree.
void CollectPreOrder(RectTransform& rect, std::vector<RectTransform*>& out) {
    if (!rect.GetGameObject().ActiveInHierarchy()) return;
    out.push_back(&rect);
    Transform& t = rect.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        if (RectTransform* child = RectTransform::Of(t.GetChild(i)->GetGameObject()))
            CollectPreOrder(*child, out);
}

// Matches are gathered before the first call, so a callback that adds a component does not disturb
// the walk over Components().
template <class I, class Fn>
void ForEach(RectTransform& rect, Fn&& fn) {
    std::vector<I*> found;
    for (const auto& c : rect.GetGameObject().Components())
        if (auto* i = dynamic_cast<I*>(c.get()); i && Counts(*c)) found.push_back(i);
    for (I* i : found)
        fn(*i);
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}
float GetPreferredSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float GetMinWidth(const RectTransform& rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0);
}
float GetPreferredWidth(const RectTransform& rect) {
    // An element with minimum 120 and preferred 80 yields 120.
    return std::max(GetMinWidth(rect),
                    GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0));
}
float GetFlexibleWidth(const RectTransform& rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0);
}
float GetMinHeight(const RectTransform& rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}
float GetPreferredHeight(const RectTransform& rect) {
    return std::max(GetMinHeight(rect),
                    GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0));
}
float GetFlexibleHeight(const RectTransform& rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

// One walk replaces the four that the separate getters need, since the preferred getter also reads
// the minimum. Each property keeps its own priority, so the minimum may come from one component
// and the preferred size from another.
LayoutSizes GetSizes(const RectTransform& rect, int axis) {
    // The same choice as GetLayoutProperty, made for the three properties side by side.
    struct Pick {
        float value = 0;
        int priority = INT_MIN;
        void Offer(float v, int p) {
            // Rejected offers must leave priority unchanged, or a silent element would block later
            // ones.
            if (v < 0 || p < priority) return;
            if (p > priority || v > value) value = v;
            priority = p;
        }
    } min, preferred, flexible;
    for (const auto& c : rect.GetGameObject().Components()) {
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e || !Counts(*c)) continue;
        int p = e->LayoutPriority();
        min.Offer(axis == 0 ? e->MinWidth() : e->MinHeight(), p);
        preferred.Offer(axis == 0 ? e->PreferredWidth() : e->PreferredHeight(), p);
        flexible.Offer(axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight(), p);
    }
    return LayoutSizes{min.value, std::max(min.value, preferred.value), flexible.value};
}

bool IgnoresLayout(const RectTransform& rect) {
    for (const auto& c : rect.GetGameObject().Components())
        if (auto* i = dynamic_cast<const ILayoutIgnorer*>(c.get()); i && Counts(*c) && i->IgnoreLayout())
            return true;
    return false;
}

void RebuildLayout(RectTransform& root) {
    std::vector<RectTransform*> nodes;
    CollectPreOrder(root, nodes);
    // Only objects with a layout controller, and the children a controller reads, take part: most of a
    // screen is placed by hand and costs nothing here.
    std::vector<char> controls(nodes.size(), 0), inputs(nodes.size(), 0);
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& c : nodes[i]->GetGameObject().Components())
            if (dynamic_cast<ILayoutController*>(c.get()) && Counts(*c)) controls[i] = 1;
    }
    // Children are reached as Transforms, so this maps them back to their index in nodes. Those
    // left out of the snapshot are not found and get no input call.
    std::unordered_map<const Transform*, size_t> indexOf;
    for (size_t i = 0; i < nodes.size(); ++i)
        indexOf.emplace(&nodes[i]->GetTransform(), i);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!controls[i]) continue;
        // A controller's own inputs are computed too, as its parent may be a controller that reads
        // them.
        inputs[i] = 1;
        const Transform& t = nodes[i]->GetTransform();
        for (size_t k = 0; k < t.ChildCount(); ++k)
            if (auto it = indexOf.find(t.GetChild(k)); it != indexOf.end()) inputs[it->second] = 1;
    }
    // Layout callbacks may destroy objects. The handles are taken while all nodes are still alive,
    // and alive() tests the handle before it touches the node pointer.
    std::vector<Handle> handles;
    handles.reserve(nodes.size());
    for (RectTransform* n : nodes)
        handles.push_back(n->GetHandle());
    auto alive = [&](size_t i) { return Object::IsAlive(handles[i]) && !nodes[i]->IsDestroying(); };
    for (int axis = 0; axis < 2; ++axis) {
        // Counts down with an unsigned index: the test reads i before the decrement, so index 0 is
        // visited and an empty list ends at once. For a root, its child and a grandchild, the
        // order is grandchild, child, root.
        for (size_t i = nodes.size(); i-- > 0;) {
            if (!inputs[i] || !alive(i)) continue;
            ForEach<ILayoutElement>(*nodes[i], [axis](ILayoutElement& e) {
                if (axis == 0)
                    e.CalculateLayoutInputHorizontal();
                else
                    e.CalculateLayoutInputVertical();
            });
        }
        // Parents go first because a parent controller may resize a child, whose own controller
        // then works with the final size.
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (!controls[i] || !alive(i)) continue;
            ForEach<ILayoutController>(*nodes[i], [axis](ILayoutController& c) {
                if (axis == 0)
                    c.SetLayoutHorizontal();
                else
                    c.SetLayoutVertical();
            });
        }
    }
}

}  // namespace engine::ui::LayoutUtility
