// Vada pav's views, in the order they are cooked.
#include "recipes/vadapav/VadaPav_View_1.h"
#include "recipes/vadapav/VadaPav_View_2.h"
#include "recipes/vadapav/VadaPav_View_3.h"
#include "recipes/vadapav/VadaPav_View_4.h"
#include "shared/Dishes.h"

const DishViews& dishes::vadaPavViews() {
    static const DishViews views = {
        {
            {VadaPav_View_1::kName, &VadaPav_View_1::createScene},
            {VadaPav_View_2::kName, &VadaPav_View_2::createScene},
            {VadaPav_View_3::kName, &VadaPav_View_3::createScene},
            {VadaPav_View_4::kName, &VadaPav_View_4::createScene},
        },
        {
            {VadaPav_View_1::kName, VadaPav_View_2::kName, 0.5f},
            {VadaPav_View_2::kName, VadaPav_View_3::kName, 0.5f},
            {VadaPav_View_3::kName, VadaPav_View_4::kName, 0.5f},
        },
    };
    return views;
}
