#include "engine/core/failure.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {

void reportFailure(const Component* where, const char* what, const std::exception* e) {
    std::string at;
    if (where && where->gameObject())
        at = std::string(where->className()) + " on \"" + where->gameObject()->name() + "\"";
    else if (where)
        at = std::string(where->className());
    std::string why = e ? e->what() : "unknown error";
    const char* kind = dynamic_cast<const MissingObject*>(e) ? "stopped" : "failed";
    log(at.empty() ? std::string() : at + ": ", what, " ", kind, ": ", why);
}

}  // namespace engine
