// Vada pav's views, in the order they are cooked.
#include "recipes/vadapav/VadaPav_View_1.h"
#include "recipes/vadapav/VadaPav_View_2.h"
#include "recipes/vadapav/VadaPav_View_3.h"
#include "recipes/vadapav/VadaPav_View_4.h"
#include "shared/Dishes.h"

const DishViews& dishes::vadaPavViews() {
    static const DishViews views =
        DishViews::of<VadaPav_View_1, VadaPav_View_2, VadaPav_View_3, VadaPav_View_4>().inOrder();
    return views;
}
