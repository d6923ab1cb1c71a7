/*
 * Collects the child pages in setup, then shows the one at _screenID and hides the rest on each
 * change.
 */
#include "game/menus/UIManager.h"

#include "engine/assets/fields.h"

namespace game {

void UIManager::setup() {
    screens.clear();
    for (UIScreen* s : obj().getComponentsInChildren<UIScreen>(true)) screens.emplace_back(s);
}

void UIManager::setScreenID(int id) {
    const int n = static_cast<int>(screens.size());
    _screenID = id;
    // Going past either end wraps to the other: with three pages, 3 becomes 0 and -1 becomes 2.
    if (_screenID >= n) _screenID = 0;
    if (_screenID < 0) _screenID = n - 1;
    for (int i = 0; i < n; ++i)
        if (UIScreen* s = screens[static_cast<size_t>(i)].get()) s->SetActive(i == _screenID);
}

void UIManager::OnClickLeftRight(int right) { setScreenID(_screenID + (right != 0 ? 1 : -1)); }

REGISTER_COMPONENT(UIManager) {
    REGISTER_FIELD(_screenID);
    c.method("OnClickLeftRight", &UIManager::OnClickLeftRight);
}

}  // namespace game
