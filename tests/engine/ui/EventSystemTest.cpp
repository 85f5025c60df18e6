/*
 * Feeds simulated touches, mouse moves, clicks and scrolls to the event system and checks which
 * objects receive which events, and in what order. Elements write entries such as "down:A" to one
 * shared log, and Take returns and empties it, so a bare Take() drops the entries of the setup
 * steps. The touch and mouse helpers deliver their events before they return, whereas direct
 * UiInput calls are queued until h.Step runs a frame. Positions are screen pixels and elements are
 * given by centre and size, which decides what lies under the pointer.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui::test {
namespace {

using Log = std::vector<std::string>;

class EventSystemTest : public UiTest {};

TEST_F(EventSystemTest, ATapEntersPressesReleasesClicksAndLeaves) {
    Element("A", {100, 100}, {80, 80});
    TouchDown({110, 90});
    EXPECT_EQ(Take(), (Log{"enter:A", "down:A"}));
    TouchUp({110, 90});
    // Lifting a finger also ends its hover, so the exit follows the click.
    EXPECT_EQ(Take(), (Log{"up:A", "click:A", "exit:A"}));
    EXPECT_EQ(eventSystem->CurrentInputModule(), inputModule);
}

TEST_F(EventSystemTest, ReleasingAwayFromThePressedElementDoesNotClickIt) {
    Element("A", {100, 100}, {80, 80});
    Element("B", {300, 100}, {80, 80});
    TouchDown({100, 100});
    Take();
    TouchMove({300, 100});
    EXPECT_EQ(Take(), (Log{"exit:A", "enter:B"}));
    TouchUp({300, 100});
    // The release belongs to the element that took the press, even with the pointer over B. B was
    // never pressed, so it gets neither an up nor a click.
    EXPECT_EQ(Take(), (Log{"up:A", "exit:B"}));
}

TEST_F(EventSystemTest, ThePressAndClickGoToTheNearestHandlerUpTheHierarchy) {
    SceneObject* panel = Element("Panel", {200, 200}, {300, 300});
    // The label has a graphic but no handlers: the panel under it takes the events.
    SceneObject* label = h.Create("Label", &panel->GetTransform());
    RectTransform::Ensure(*label).SetSizeDelta({50, 50});
    label->AddComponent<Image>();
    h.Step();
    TouchDown({200, 200});
    TouchUp({200, 200});
    EXPECT_EQ(Take(), (Log{"enter:Panel", "down:Panel", "up:Panel", "click:Panel", "exit:Panel"}));
}

TEST_F(EventSystemTest, TheTopmostGraphicTakesTheHitUnlessItIsNoRaycastTarget) {
    Element("Below", {200, 200}, {200, 200});
    SceneObject* above = Element("Above", {200, 200}, {100, 100});
    TouchDown({200, 200});
    TouchUp({200, 200});
    EXPECT_EQ(Take(), (Log{"enter:Above", "down:Above", "up:Above", "click:Above", "exit:Above"}));

    // The graphic stays on top and is still an Image, but hit testing now skips it and reaches the
    // one below.
    above->GetComponent<Image>()->raycastTarget = false;
    TouchDown({200, 200});
    TouchUp({200, 200});
    EXPECT_EQ(Take(), (Log{"enter:Below", "down:Below", "up:Below", "click:Below", "exit:Below"}));
}

TEST_F(EventSystemTest, CanvasGroupsThatDoNotBlockRaycastsLetPointersThrough) {
    Element("Below", {200, 200}, {200, 200});
    SceneObject* group = h.Create("Group", &canvasObject->GetTransform());
    RectTransform::Ensure(*group).SetSizeDelta({400, 400});
    auto* cg = group->AddComponent<CanvasGroup>();
    Element("Above", {200, 200}, {100, 100}, group);
    h.Step();

    // Above has no group of its own: it inherits the setting from its parent.
    cg->SetBlocksRaycasts(false);
    TouchDown({200, 200});
    TouchUp({200, 200});
    EXPECT_EQ(Take(), (Log{"enter:Below", "down:Below", "up:Below", "click:Below", "exit:Below"}));

    // A nested group that ignores its parents decides for itself.
    SceneObject* inner = h.Create("Inner", &group->GetTransform());
    RectTransform::Ensure(*inner).SetSizeDelta({400, 400});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    // Group still lets pointers through at this point. Inner stops looking at it and uses its own
    // setting, which blocks by default, so Top is hit.
    innerGroup->SetIgnoreParentGroups(true);
    Element("Top", {200, 200}, {50, 50}, inner);
    h.Step();
    TouchDown({200, 200});
    TouchUp({200, 200});
    EXPECT_EQ(Take(), (Log{"enter:Top", "down:Top", "up:Top", "click:Top", "exit:Top"}));
}

TEST_F(EventSystemTest, AnAlphaThresholdLetsPointersPassTheClearCornersOfASprite) {
    Element("Below", {200, 200}, {300, 300});
    SceneObject* disc = Element("Disc", {200, 200}, {200, 200});
    Image* image = disc->GetComponent<Image>();
    image->sprite = "circle";
    // Points where the sprite's alpha is below this value do not count as hits, even inside the
    // rect.
    image->alphaHitTestMinimumThreshold = 0.5f;
    struct Case {
        Vector2 at;
        const char* hit;
    };
    // The disc's rect runs from 100 to 300, so all four points are inside it and a plain rect test
    // would always give Disc. With a radius of 100, (110, 110) is about 127 from the centre and
    // falls outside the circle, while (200, 285) is only 85 away.
    const Case cases[] = {
        {{200, 200}, "Disc"},   // the middle of the disc
        {{110, 110}, "Below"},  // the disc's transparent lower-left corner
        {{290, 290}, "Below"},
        {{200, 285}, "Disc"},  // inside the circle near its top
    };
    for (const Case& c : cases) {
        TouchDown(c.at);
        TouchUp(c.at);
        std::string hit = c.hit;
        EXPECT_EQ(Take(), (Log{"enter:" + hit, "down:" + hit, "up:" + hit, "click:" + hit, "exit:" + hit}))
            << c.at.x << "," << c.at.y;
    }
}

TEST_F(EventSystemTest, TheMouseHoversWithoutPressing) {
    Element("A", {100, 100}, {80, 80});
    Element("B", {300, 100}, {80, 80});
    MouseTo({100, 100});
    EXPECT_EQ(Take(), (Log{"enter:A"}));
    // A covers 60 to 140, so this move stays inside it and must not repeat the enter.
    MouseTo({105, 105});
    EXPECT_EQ(Take(), Log{});
    MouseTo({300, 100});
    EXPECT_EQ(Take(), (Log{"exit:A", "enter:B"}));
    MouseTo({200, 300});
    EXPECT_EQ(Take(), (Log{"exit:B"}));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ExitAndEnterStopAtTheCommonParent) {
    SceneObject* panel = Element("Panel", {200, 200}, {400, 200});
    Element("A", {100, 200}, {80, 80}, panel);
    Element("B", {300, 200}, {80, 80}, panel);
    MouseTo({100, 200});
    // Entering a child also enters its parents, from the innermost outwards.
    EXPECT_EQ(Take(), (Log{"enter:A", "enter:Panel"}));
    MouseTo({300, 200});
    // Panel is a parent of both elements, so it is neither left nor entered again.
    EXPECT_EQ(Take(), (Log{"exit:A", "enter:B"}));
    // This point lies in the gap between A, which ends at 140, and B, which starts at 260. Panel's
    // own graphic is still under the pointer, so only B is left.
    MouseTo({200, 200});
    EXPECT_EQ(Take(), (Log{"exit:B"}));
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, QuickSecondClicksCountUpWithinTheWindow) {
    SceneObject* a = Element("A", {100, 100}, {80, 80});
    auto* rec = a->GetComponent<EventRecorder>();
    // Steps a frame after the press and another after the release, so that each is handled by
    // itself, then returns the count that came with the click.
    auto click = [&] {
        UiInput::PointerDown(InputState::MOUSE_POINTER_ID, {100, 100}, true);
        h.Step();
        UiInput::PointerUp(InputState::MOUSE_POINTER_ID, {100, 100});
        h.Step();
        return rec->lastClickCount;
    };
    EXPECT_EQ(click(), 1);
    EXPECT_EQ(click(), 2);
    EXPECT_EQ(click(), 3);
    // The pause is longer than the multiple click window, so the count starts again at 1.
    h.StepSeconds(0.4f);
    EXPECT_EQ(click(), 1);
}

TEST_F(EventSystemTest, ADragStartsOncePastTheThresholdAndCancelsTheClickBelow) {
    // A list that scrolls by dragging, with a button in it: the usual case of a drag cancelling a tap.
    SceneObject* list = Element<DragRecorder>("List", {200, 200}, {300, 300});
    Element("Item", {200, 200}, {100, 100}, list);
    eventSystem->pixelDragThreshold = 10;
    struct Case {
        float move;
        Log afterMove;
        Log afterRelease;
    };
    // The threshold is inclusive: 9.9 pixels is still a tap, 10 is a drag. When List starts to
    // drag, Item gets its up at once and loses its click. Item reaches to x = 250, so even the 40
    // pixel move stays over it and the exits wait for the release.
    const Case cases[] = {
        {6, {}, {"up:Item", "click:Item", "exit:Item", "exit:List"}},
        {9.9f, {}, {"up:Item", "click:Item", "exit:Item", "exit:List"}},
        // Past the threshold the item's press is let go and the release is a drop, not a click.
        {10,
         {"begindrag:List", "up:Item", "drag:List"},
         {"drop:List", "enddrag:List", "exit:Item", "exit:List"}},
        {40,
         {"begindrag:List", "up:Item", "drag:List"},
         {"drop:List", "enddrag:List", "exit:Item", "exit:List"}},
    };
    for (const Case& c : cases) {
        TouchDown({200, 200});
        // Each case ends with the exits, so the next one starts from a clean hover state and sees
        // the full set of enters.
        EXPECT_EQ(Take(), (Log{"enter:Item", "enter:List", "down:Item"}));
        TouchMove({200 + c.move, 200});
        EXPECT_EQ(Take(), c.afterMove) << c.move;
        TouchUp({200 + c.move, 200});
        EXPECT_EQ(Take(), c.afterRelease) << c.move;
    }
}

TEST_F(EventSystemTest, DragsReportTheirMovementAndDropOnWhatIsBelow) {
    SceneObject* piece = Element<DragRecorder>("Piece", {100, 100}, {60, 60});
    Element<DragRecorder>("Slot", {300, 100}, {80, 80});
    auto* rec = piece->GetComponent<DragRecorder>();
    TouchDown({100, 100});
    TouchMove({150, 100});
    TouchMove({200, 110});
    TouchMove({300, 100});
    // The three moves add up to (50 + 50 + 100, 0 + 10 - 10). The total counts from the press, so
    // the move that crossed the threshold is not lost.
    EXPECT_EQ(rec->dragged, Vector2(200, 0));
    Take();
    TouchUp({300, 100});
    // Piece is both the pressed and the dragged object, so it keeps its press until the release,
    // unlike a button inside a dragged list. The drop goes to the element under the pointer, and
    // the drag's end to the one that was dragged.
    EXPECT_EQ(Take(), (Log{"up:Piece", "drop:Slot", "enddrag:Piece", "exit:Slot"}));
}

TEST_F(EventSystemTest, ScrollGoesToTheHandlerUnderTheMouse) {
    SceneObject* list = Element<DragRecorder>("List", {200, 200}, {300, 300});
    Element("Item", {200, 200}, {100, 100}, list);
    MouseTo({200, 200});
    Take();
    // Item is under the mouse but handles no scrolling, so the event climbs to List.
    UiInput::Scroll({0, -3});
    h.Step();
    EXPECT_EQ(Take(), (Log{"scroll:List"}));
    EXPECT_EQ(list->GetComponent<DragRecorder>()->lastScroll, Vector2(0, -3));
    // Nothing to scroll outside.
    MouseTo({10, 10});
    Take();
    UiInput::Scroll({0, 1});
    h.Step();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(EventSystemTest, AMouseClickIsSeenEvenWhenPressAndReleaseShareAFrame) {
    Element("A", {100, 100}, {80, 80});
    UiInput::PointerDown(InputState::MOUSE_POINTER_ID, {100, 100}, true);
    UiInput::PointerUp(InputState::MOUSE_POINTER_ID, {100, 100});
    // Both events were queued before any frame ran. The check looks only for the click and leaves
    // open how the others are spread over the two frames.
    h.Step(2);
    Log got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "click:A"), got.end());
}

TEST_F(EventSystemTest, ACancelledTouchReleasesWithoutAClick) {
    Element("A", {100, 100}, {80, 80});
    TouchDown({100, 100});
    Take();
    // Pointer 1 is the finger that TouchDown put down. The element still gets its up, so it can
    // drop its pressed state, but no click.
    UiInput::PointerCancel(1);
    h.Step();
    Log got = Take();
    EXPECT_EQ(std::find(got.begin(), got.end(), "click:A"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "up:A"), got.end());
}

TEST_F(EventSystemTest, AnElementMadeThisFrameIsHitFromTheNext) {
    // A tap before the element exists logs nothing, so the later entries can only come from A.
    TouchDown({100, 100});
    TouchUp({100, 100});
    EXPECT_EQ(Take(), Log{});
    Element("A", {100, 100}, {80, 80});
    TouchDown({100, 100});
    EXPECT_EQ(Take(), (Log{"enter:A", "down:A"}));
}

// Takes the press and destroys its own object with it.
class DestroyOnDown : public UIBehaviour, public IPointerDownHandler, public IPointerClickHandler {
    ENGINE_TYPE(DestroyOnDown, UIBehaviour)
public:
    // The object is destroyed inside the callback, while the event system is still handling the
    // press, so nothing here may use the component after this call.
    void OnPointerDown(PointerEventData&) override { DestroyImmediate(&GetGameObject()); }
    // Being a click handler too makes this object a candidate for the click, so a click that still
    // reached it would fail the test.
    void OnPointerClick(PointerEventData&) override { ADD_FAILURE() << "clicked after its destruction"; }
};
ENGINE_REGISTER_TYPE(DestroyOnDown)

TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectEndsTheSequenceSafely) {
    SceneObject* panel = Element("Panel", {200, 200}, {300, 300});
    SceneObject* doomed = h.Create("Doomed", &panel->GetTransform());
    RectTransform::Ensure(*doomed).SetSizeDelta({50, 50});
    doomed->AddComponent<Image>();
    doomed->AddComponent<DestroyOnDown>();
    h.Step();
    // Touching Doomed also enters its parent Panel, but Doomed takes the press, which is why Panel
    // logs no down. With Doomed gone the hover is dropped and then found again on Panel, and the
    // release clicks nothing.
    TouchDown({200, 200});
    TouchMove({220, 200});
    TouchUp({220, 200});
    // The press frame's hit is gone, so the pointer is over nothing until the next frame finds the panel.
    EXPECT_EQ(Take(), (Log{"enter:Panel", "exit:Panel", "enter:Panel", "exit:Panel"}));
    // A second tap shows that no state is left over from the broken press: Panel now gets the
    // complete sequence.
    TouchDown({200, 200});
    TouchUp({200, 200});
    EXPECT_EQ(Take(), (Log{"enter:Panel", "down:Panel", "up:Panel", "click:Panel", "exit:Panel"}));
}

}  // namespace
}  // namespace engine::ui::test
