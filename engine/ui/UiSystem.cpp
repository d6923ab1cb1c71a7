/*
 * Routes touches to the widgets and builds the list of what to draw, both from one ordered walk of
 * the canvases. collect() lists nodes back to front; drawList() takes them in that order and
 * raycast() searches them backwards, so the widget drawn on top gets the touch. beginFrame() fits
 * the canvases first, because hit tests depend on their placement. Between frames, presses_
 * remembers for each finger which object took the press and which takes drags, and focus_ holds
 * the field that receives typing.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/label_text.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

namespace {
// Calls f on the object's active handlers that take drags or presses, as `drag` selects. A null
// object is accepted, since a touch may have hit nothing or its target may be gone.
template <class F>
void eachHandler(GameObject* o, bool drag, F&& f) {
    if (!o) return;
    // Handlers may add components: walk by index over the ones there now.
    const auto& list = o->components();
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i].get();
        auto* h = detail::componentAs<PointerHandler>(c);
        if (!h || !c->isActiveAndEnabled()) continue;
        if (drag ? !h->handlesDrag() : !h->handlesPress()) continue;
        guard(c, "pointer event", [&] { f(*h); });
    }
}

bool hasHandler(const GameObject* o, bool drag) {
    for (const auto& p : o->components())
        if (Component* c = p.get(); auto* h = detail::componentAs<PointerHandler>(c))
            if (c->isActiveAndEnabled() && (drag ? h->handlesDrag() : h->handlesPress()))
                return true;
    return false;
}

// Canvases above count even when switched off, so an inner canvas does not become a root when its
// outer one is disabled.
bool isRootCanvas(const Canvas* c) {
    for (GameObject* p = c->gameObject()->parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

// The nearest object at or above the hit that takes presses (or drags), below the canvas.
GameObject* handlerObject(GameObject* hit, bool drag) {
    // Starts at the hit itself: a label inside a button leads to the button, and a button inside a
    // scroll view leads to the view for drags.
    for (GameObject* o = hit; o; o = o->parent()) {
        if (hasHandler(o, drag)) return o;
        if (o->getComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}
}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
    scene.engine().system<Input>();  // so the devices are read before the UI's turn each frame
}

void UiSystem::fitCanvases() {
    for (Canvas* c : scene_.findComponents<Canvas>())
        if (c->enabled() && isRootCanvas(c)) c->fit();
}

void UiSystem::beginFrame() {
    fitCanvases();
    route();
}

// Adds the object and then its children, so a parent is drawn before, and hit after, what it
// holds. The clip is passed by value: a scroll view narrows it for its own subtree and not for its
// siblings.
void UiSystem::walk(GameObject* o, bool clipped, ScreenRect clip, std::vector<Node>& out,
                    std::vector<Layer>& later) {
    if (!o->activeInHierarchy() || o->destroyed()) return;
    // The root canvas's own object adds no node. A nested canvas's object does, when its layer's
    // turn comes.
    if (Canvas* own = o->getComponent<Canvas>(); !own || !isRootCanvas(own)) {
        Graphic* g = o->getComponent<Graphic>();
        if (g && !g->enabled()) g = nullptr;
        // A graphic marked as a target catches touches even without a handler, and so covers what
        // lies behind it. An object without such a graphic needs both a rectangle and a handler.
        bool catches = (g && g->raycastTarget) || (o->getComponent<RectTransform>() &&
                                                   (hasHandler(o, false) || hasHandler(o, true)));
        ScreenRect r = screenRectOf(*o);
        out.push_back({o, r, clipped, clip, g, catches});
        // Done after the node is added, so the window itself is cut only by outer windows. Nested
        // windows leave just the area they share.
        if (auto* s = o->getComponent<ScrollRect>(); s && s->enabled()) {
            clip = clipped ? clip.intersect(r) : r;
            clipped = true;
        }
    }
    for (GameObject* c : o->children()) {
        if (Canvas* inner = c->getComponent<Canvas>()) {
            // Switched off, a canvas shows nothing, as a root one does.
            if (inner->enabled()) later.push_back({c, inner->sortOrder, clipped, clip});
            continue;
        }
        walk(c, clipped, clip, out, later);
    }
}

// Root canvases by their order; a canvas met inside one takes its turn after the canvases still
// to come of its order or lower, so among equal orders the scene's order stays.
void UiSystem::collect(std::vector<Node>& out) {
    std::vector<Layer> layers;
    for (Canvas* c : scene_.findComponents<Canvas>())
        if (c->enabled() && isRootCanvas(c))
            layers.push_back({c->gameObject(), c->sortOrder, false, {}});
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::vector<Layer> later;
    for (size_t i = 0; i < layers.size(); ++i) {
        // A copy, because the insertions below may reallocate the vector.
        const Layer layer = layers[i];
        later.clear();
        walk(layer.object, layer.clipped, layer.clip, out, later);
        // The search begins after the current layer, so an inner canvas always comes later than
        // the one holding it. With orders 0, 0, 5, an inner canvas of order 0 met in the first
        // lands between the second 0 and the 5.
        for (const Layer& inner : later)
            layers.insert(std::upper_bound(layers.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                           layers.end(), inner.order,
                                           [](int v, const Layer& l) { return v < l.order; }),
                          inner);
    }
}

GameObject* UiSystem::raycast(Vec2 p) {
    std::vector<Node> nodes;
    collect(nodes);
    // Last drawn is topmost, so the search runs backwards. A widget scrolled out of its window is
    // not hit, even where its rectangle contains the point.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->catches && it->rect.contains(p) && (!it->clipped || it->clip.contains(p)))
            return it->object;
    return nullptr;
}

Dropdown* UiSystem::openDropdown() const {
    for (Dropdown* d : scene_.findComponents<Dropdown>())
        if (d->expanded()) return d;
    return nullptr;
}

InputField* UiSystem::focused() const {
    return focus_.get();
}

void UiSystem::setFocus(InputField* f) {
    InputField* old = focus_.get();
    // Set before the old field is told, so a clearFocus() for the old field made during unfocus()
    // leaves the new focus alone.
    focus_ = f;
    if (old && old != f) old->unfocus();
}

void UiSystem::clearFocus(InputField* f) {
    // Only the field that holds the focus can clear it.
    if (focus_.get() == f) focus_ = nullptr;
}

void UiSystem::route() {
    Input& in = scene_.engine().system<Input>();
    // Typing is delivered before this frame's touches, so it goes to the field focused until now,
    // even if a touch then moves the focus.
    if (InputField* f = focus_.get()) {
        bool submit = in.getKeyDown("return") || in.getKeyDown("keypad enter");
        guard(f, "text entry",
              [&] { f->type(in.inputString(), in.getKeyDown("backspace"), submit); });
    }
    // Callbacks may change what is on screen; each touch hit-tests the scene as it stands.
    std::vector<Touch> touches = in.touches();
    for (const Touch& t : touches) {
        PointerData d{t.fingerId, t.position, t.deltaPosition, t.position};
        if (t.phase == TouchPhase::Began) {
            Press p;
            p.start = t.position;
            if (Dropdown* dd = openDropdown()) {
                // An open list takes the next press, whatever it lands on.
                guard(dd, "drop-down", [&] { dd->pressWhileOpen(t.position); });
                // Stored with no objects, so the rest of this touch finds nothing to drag, release
                // or click.
                presses_[t.fingerId] = p;
                continue;
            }
            GameObject* hit = raycast(t.position);
            p.press = handlerObject(hit, false);
            p.drag = handlerObject(hit, true);
            // A press anywhere but on the focused field ends its text entry, before the new target
            // hears of the press.
            if (InputField* f = focus_.get(); f && p.press.get() != f->gameObject())
                guard(f, "text entry", [&] { f->unfocus(); });
            presses_[t.fingerId] = p;
            eachHandler(p.press.get(), false, [&](PointerHandler& h) { h.pointerDown(d); });
            // With a button inside a scroll view, both hear the press; when one object takes both
            // roles it hears it once.
            if (p.drag.get() && p.drag.get() != p.press.get())
                eachHandler(p.drag.get(), true, [&](PointerHandler& h) { h.pointerDown(d); });
            continue;
        }
        auto it = presses_.find(t.fingerId);
        if (it == presses_.end()) continue;
        Press& p = it->second;
        d.pressPosition = p.start;
        if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
            GameObject* dragObj = p.drag.get();
            if (t.phase != TouchPhase::Moved || !dragObj) continue;
            // An object that took the press itself, such as a slider, is dragged from the first
            // movement. A different drag object must wait until the finger is dragThreshold away
            // from its start, so a slightly unsteady tap still clicks the button.
            if (dragObj != p.press.get() && !p.dragging) {
                if ((t.position - p.start).length() < dragThreshold) continue;
                // The finger travelled: the scroll view takes over from the button.
                GameObject* pressed = p.press.get();
                // Cleared so that the button gets its release now, as no click, and not a second
                // one when the finger lifts.
                p.press = nullptr;
                eachHandler(pressed, false, [&](PointerHandler& h) { h.pointerUp(d, false); });
            }
            p.dragging = true;
            eachHandler(dragObj, true, [&](PointerHandler& h) { h.drag(d); });
            continue;
        }
        // Copied because p refers into the map and the entry is erased before the callbacks run.
        Press done = p;
        presses_.erase(it);
        if (GameObject* pressed = done.press.get()) {
            // A click needs a normal end, not a cancelled touch, and a fresh hit test that leads
            // to the same object. Sliding off a button before letting go therefore releases it
            // without clicking.
            bool click = t.phase == TouchPhase::Ended &&
                         handlerObject(raycast(t.position), false) == pressed;
            eachHandler(pressed, false, [&](PointerHandler& h) { h.pointerUp(d, click); });
        }
        // Sent even if the finger never travelled far enough to drag. An object that was also
        // pressed has had pointerUp instead.
        if (GameObject* dragged = done.drag.get(); dragged && dragged != done.press.get())
            eachHandler(dragged, true, [&](PointerHandler& h) { h.endDrag(d); });
    }
    // Fingers that vanished without an end (a scene change, a lost device) let go.
    std::erase_if(presses_, [&](const auto& kv) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == kv.first; });
    });
}

const std::vector<DrawItem>& UiSystem::drawList() {
    int64_t frame = scene_.engine().time().frameCount;
    // Built once per engine frame; later calls in that frame return the same list, even if the
    // scene has changed since.
    if (frame == drawFrame_) return draw_;
    drawFrame_ = frame;
    draw_.clear();
    Screen& screen = scene_.engine().system<Screen>();
    ScreenRect view{{0, 0},
                    {static_cast<float>(screen.width()), static_cast<float>(screen.height())}};
    // Widgets made during the frame's steps take their place before they are first drawn.
    fitCanvases();
    std::vector<Node> nodes;
    collect(nodes);
    for (const Node& n : nodes) {
        // Nodes without a graphic are in the list for hit testing only. Those wholly off the
        // screen, or outside their clip below, are skipped too.
        if (!n.graphic || !n.rect.overlaps(view)) continue;
        if (n.clipped && !n.rect.overlaps(n.clip)) continue;
        DrawItem item;
        item.object = n.object;
        item.rect = n.rect;
        item.color = n.graphic->color;
        item.clipped = n.clipped;
        item.clip = n.clip;
        if (auto* img = detail::castByKey<Image>(n.graphic, n.graphic->typeKey())) {
            item.kind = DrawItem::Kind::Image;
            item.sprite = img->sprite.name;
            item.fillMethod = img->fillMethod;
            item.fillAmount = img->fillAmount;
            // Lengths given in canvas units become pixels through the object's vertical scale,
            // here and for text: font size 14 at scale 2 is drawn at 28.
            item.border = img->border * n.object->lossyScale().y;
            item.borderColor = img->borderColor;
        } else if (auto* txt = detail::castByKey<Text>(n.graphic, n.graphic->typeKey())) {
            item.kind = DrawItem::Kind::Text;
            item.text = labelText(txt->text, txt->cutTold, n.object);
            item.fontSize = static_cast<float>(txt->fontSize) * n.object->lossyScale().y;
            item.font = txt->font.name;
            item.alignment = txt->alignment;
            item.wrap = txt->wrap;
            item.ellipsis = txt->ellipsis;
            item.lineSpacing = txt->lineSpacing;
            const float scale = n.object->lossyScale().y;
            item.outline = txt->outline * scale;
            item.outlineColor = txt->outlineColor;
            item.shadow = txt->shadow * scale;
            item.shadowColor = txt->shadowColor;
            item.plate = txt->plate;
            item.padding = txt->padding * scale;
            item.border = txt->plateBorder * scale;
            item.borderColor = txt->plateBorderColor;
        } else {
            continue;
        }
        draw_.push_back(std::move(item));
    }
    // Added last so that the open list covers every canvas, matching route(), which offers it the
    // next press first.
    if (Dropdown* dd = openDropdown()) {
        // Text takes 0.6 of a row's height: 24 for a row of 40.
        float fontSize = dd->itemRect(0).size().y * 0.6f;
        for (int i = 0; i < static_cast<int>(dd->options.size()); ++i) {
            DrawItem item;
            item.kind = DrawItem::Kind::DropdownItem;
            item.object = dd->gameObject();
            item.rect = dd->itemRect(i);
            item.color = i == dd->value() ? Color{0.85f, 0.85f, 0.85f, 1} : Color::white();
            item.text = dd->options[i];
            item.fontSize = fontSize;
            item.alignment = TextAnchor::MiddleLeft;
            draw_.push_back(std::move(item));
        }
    }
    return draw_;
}

}  // namespace engine
