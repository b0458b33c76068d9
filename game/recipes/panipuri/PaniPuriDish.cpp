// Pani puri's views, in the order they are cooked; the eating view's fade is
// the filling's long pour.
#include "recipes/panipuri/PaniPuriView_1.h"
#include "recipes/panipuri/PaniPuriView_2.h"
#include "recipes/panipuri/PaniPuriView_3.h"
#include "recipes/panipuri/PaniPuriView_4.h"
#include "recipes/panipuri/PaniPuriView_5.h"
#include "recipes/panipuri/PaniPuriView_6.h"
#include "shared/Dishes.h"

const DishViews& dishes::paniPuriViews() {
    static const DishViews views = DishViews::of<PaniPuriView_1, PaniPuriView_2, PaniPuriView_3,
                                                 PaniPuriView_4, PaniPuriView_5, PaniPuriView_6>()
                                       .inOrder()
                                       .fade(PaniPuriView_5::kName, 7.0f);
    return views;
}
