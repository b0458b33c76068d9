/*
 * Scales by window over design size: 2048 x 768 gives 2, 1 and 1.5.
 */
#include "shared/Layout.h"

#include "engine/Engine.h"

void LayoutFactors::computeLayoutFactors() {
    const engine::Size win = engine::Engine::get().scenes().getWinSize();
    POSX = win.width / kDesignSize.width;
    POSY = win.height / kDesignSize.height;
    POSAVG = (POSX + POSY) / 2.0f;
}
