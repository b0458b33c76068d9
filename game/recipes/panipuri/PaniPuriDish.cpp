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
    static const DishViews views = {
        {
            {PaniPuriView_1::kName, &PaniPuriView_1::createScene},
            {PaniPuriView_2::kName, &PaniPuriView_2::createScene},
            {PaniPuriView_3::kName, &PaniPuriView_3::createScene},
            {PaniPuriView_4::kName, &PaniPuriView_4::createScene},
            {PaniPuriView_5::kName, &PaniPuriView_5::createScene},
            {PaniPuriView_6::kName, &PaniPuriView_6::createScene},
        },
        {
            {PaniPuriView_1::kName, PaniPuriView_2::kName, 0.5f},
            {PaniPuriView_2::kName, PaniPuriView_3::kName, 0.5f},
            {PaniPuriView_3::kName, PaniPuriView_4::kName, 0.5f},
            {PaniPuriView_4::kName, PaniPuriView_5::kName, 0.5f},
            {PaniPuriView_5::kName, PaniPuriView_6::kName, 7.0f},
        },
    };
    return views;
}
