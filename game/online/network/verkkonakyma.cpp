/*
 * Connects a scene object to its room counterpart. On the owner's side update gathers records from
 * the sibling components and sends them at the service's rate; on the other side receive hands
 * each record to the matching component by its channel. viewID and isMine decide which of the two
 * directions is active.
 */
#include "game/online/network/verkkonakyma.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/TextMesh.h"
#include "game/online/network/netride.h"
#include "game/online/network/photontiedot.h"
#include "game/online/network/rigidnakyma.h"
#include "game/online/network/siirtonakyma.h"
#include "services/rooms/client/Rooms.h"

namespace game {

void verkkonakyma::setup() {
    if (!netride::keepsNetworkViews(scene().buildIndex())) {
        destroy(this);
        return;
    }
    // Outside a network spawn the defaults stay: isMine is true but viewID is 0, and that zero
    // keeps update from sending.
    if (auto* s = netride::spawning()) {
        viewID = s->view;
        ownerActor = s->owner;
        isMine = s->mine;
    }
}

void verkkonakyma::update() {
    if (!isMine || viewID == 0) return;
    auto& rooms = netride::rooms(*this);
    sinceSend_ += time().unscaledDeltaTime;
    // At 10 sends a second and 0.03 s frames, the fourth frame reaches 0.12 s and sends. The timer
    // then restarts from 0, without carrying over the extra 0.02 s.
    if (sinceSend_ < 1.0f / static_cast<float>(rooms.sendRate())) return;
    sinceSend_ = 0;
    using services::rooms::StreamChannel;
    // Each part is optional and has its own channel, so an object without one of them still
    // streams the others.
    if (auto* data = getComponent<photontiedot>()) rooms.sendStream(viewID, StreamChannel::State, data->write());
    if (auto* pose = getComponent<siirtonakyma>()) rooms.sendStream(viewID, StreamChannel::Pose, pose->write());
    if (auto* body = getComponent<rigidnakyma>()) rooms.sendStream(viewID, StreamChannel::Body, body->write());
}

void verkkonakyma::receive(const services::rooms::StreamRecord& r) {
    using services::rooms::StreamChannel;
    // The owner's object is the source of the values and must not be set back by a record.
    if (isMine) return;
    switch (r.channel) {
    case StreamChannel::State:
        if (auto* data = getComponent<photontiedot>()) data->read(r.values);
        break;
    case StreamChannel::Pose:
        if (auto* pose = getComponent<siirtonakyma>()) pose->read(r.values);
        break;
    case StreamChannel::Body:
        if (auto* body = getComponent<rigidnakyma>()) body->read(r.values);
        break;
    }
}

void verkkonakyma::checkplayers() {
    respawns.clear();
    auto& rooms = netride::rooms(*this);
    for (auto* o : scene().findAllWithTag(netride::kPlayerTag)) {
        respawns.emplace_back(o);
        auto* view = o->getComponent<verkkonakyma>();
        if (!view || view->isMine) continue;
        auto* owner = rooms.player(view->ownerActor);
        auto* marker = o->child(2);
        auto* text = marker ? marker->getComponent<engine::TextMesh>() : nullptr;
        // When the owner is no longer in the room or the marker has no text, the old text stays.
        if (owner && text) text->text = owner->nickname;
    }
}

REGISTER_COMPONENT(verkkonakyma) {
    REGISTER_FIELD(ownerActor);
    REGISTER_FIELD(isMine);
    c.method("checkplayers", &verkkonakyma::checkplayers);
}

}  // namespace game
