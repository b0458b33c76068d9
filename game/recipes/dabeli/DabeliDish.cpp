// Dabeli's one view (its eating included).
#include "recipes/dabeli/DabeliView.h"
#include "shared/Dishes.h"

const DishViews& dishes::dabeliViews() {
    static const DishViews views = DishViews::of<DabeliView>();
    return views;
}
