/*
 * Finds pieces of one moped by walking its object tree depth first, and swaps the part models
 * fitted to it. A fitting asks canPlace, clears the old models with removeTagged and then calls
 * place for each placement. That order matters, because place stops the operation on a missing
 * piece, and by then the old parts would be gone. Nothing is kept here between calls; the removed
 * objects go into the caller's list.
 */
#include "game/garage/moped_pieces.h"

#include "engine/assets/template.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

engine::GameObject* pieceIn(engine::GameObject& moped, std::string_view name) {
    if (moped.name() == name && !moped.destroyed()) return &moped;
    for (engine::GameObject* c : moped.children())
        if (engine::GameObject* hit = pieceIn(*c, name)) return hit;
    return nullptr;
}

engine::GameObject& needPiece(engine::GameObject& moped, std::string_view name) {
    return engine::need(pieceIn(moped, name), "the moped lacks a piece");
}

namespace {

void collect(engine::GameObject& o, const std::vector<std::string_view>& tags,
             std::vector<engine::GameObject*>& out) {
    // A destroyed object ends the walk of its whole branch, so nothing below it is listed either.
    if (o.destroyed()) return;
    for (std::string_view t : tags)
        if (o.compareTag(t)) {
            out.push_back(&o);
            // One match is enough; without the break an object would be listed twice if its tag
            // stood twice in the tags.
            break;
        }
    for (engine::GameObject* c : o.children()) collect(*c, tags, out);
}

}  // namespace

std::vector<engine::GameObject*> taggedIn(engine::GameObject& moped,
                                          const std::vector<std::string_view>& tags) {
    std::vector<engine::GameObject*> out;
    collect(moped, tags, out);
    return out;
}

void removeTagged(const engine::Component& by, engine::GameObject& moped,
                  const std::vector<std::string_view>& tags,
                  std::vector<engine::Ref<engine::GameObject>>& found) {
    found.clear();
    // The list is complete before the first destroy, so the tree is not walked while it is being
    // changed.
    for (engine::GameObject* o : taggedIn(moped, tags)) {
        found.emplace_back(o);
        by.destroy(o);
    }
}

// Changes nothing, so after a false the caller can simply return. It ends at the first template or
// piece that is lacking, and an empty list gives true.
bool canPlace(const engine::Component& by, engine::GameObject& moped,
              const std::vector<Placement>& placements, std::string_view what) {
    for (const Placement& p : placements) {
        if (!by.engine().templates().exists(p.model)) {
            engine::log(what, ": no part model ", p.model, ", the moped keeps its part");
            return false;
        }
        for (std::string_view piece : {p.at, p.under})
            if (!pieceIn(moped, piece)) {
                engine::log(what, ": ", moped.name(), " has no ", piece, " for ", p.model,
                            ", the moped keeps its part");
                return false;
            }
    }
    return true;
}

engine::GameObject& place(const engine::Component& by, engine::GameObject& moped,
                          const Placement& p, bool keepScale) {
    engine::GameObject& at = needPiece(moped, p.at);
    engine::GameObject& under = needPiece(moped, p.under);
    engine::GameObject& model = engine::need(by.instantiate(p.model, at.position(), at.rotation()),
                                             "the part model was not made");
    model.setParent(&under, true);
    // The zeroes count from the new parent, so they must follow the attaching; the model then sits
    // at the origin of `under`, wherever `at` was.
    model.setLocalPosition({0, 0, 0});
    model.setLocalEulerAngles({0, 0, 0});
    if (!keepScale) model.setLocalScale({1, 1, 1});
    return model;
}

}  // namespace game
