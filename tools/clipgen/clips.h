#pragma once
// Every clip the game plays, drawn by the synthesiser.
#include <functional>
#include <string>
#include <vector>

#include "tools/clipgen/synth.h"

namespace clipgen {

struct ClipDef {
    std::string name;
    std::string use;  // what plays it, for the manifest
    bool loop = false;
    std::function<Buf()> draw;
};

std::vector<ClipDef> allClips();

}  // namespace clipgen
