/*
 * Holds one size for the whole program in two file-local ints, so every reader sees the last Set.
 */
#include "platform/ui/ui_screen.h"

#include <algorithm>

namespace gw {
namespace {
int gWidth = UiScreen::kDefaultWidth;
int gHeight = UiScreen::kDefaultHeight;
}  // namespace

int UiScreen::width() {
    return gWidth;
}

int UiScreen::height() {
    return gHeight;
}

void UiScreen::Set(int width, int height) {
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
}

}  // namespace gw
