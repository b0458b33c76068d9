// Samosa's views and their chain: the dough, the rolling, the vegetables
// chopped one per visit, the filling in the pan, the wrappers filled, the
// frying, the eating.
#include "recipes/samosa/SamosaView_1.h"
#include "recipes/samosa/SamosaView_2.h"
#include "recipes/samosa/SamosaView_3.h"
#include "recipes/samosa/SamosaView_4.h"
#include "recipes/samosa/SamosaView_5.h"
#include "recipes/samosa/SamosaView_6.h"
#include "recipes/samosa/SamosaView_7.h"
#include "shared/Dishes.h"

const DishViews& dishes::samosaViews() {
    static const DishViews views = {
        {
            {SamosaView_1::kName, &SamosaView_1::createScene},
            {SamosaView_2::kName, &SamosaView_2::createScene},
            {SamosaView_3::kName, &SamosaView_3::createScene},
            {SamosaView_4::kName, &SamosaView_4::createScene},
            {SamosaView_5::kName, &SamosaView_5::createScene},
            {SamosaView_6::kName, &SamosaView_6::createScene},
            {SamosaView_7::kName, &SamosaView_7::createScene},
        },
        {
            {SamosaView_1::kName, SamosaView_2::kName, 0.5f},
            {SamosaView_2::kName, SamosaView_4::kName, 0.5f},
            {SamosaView_4::kName, SamosaView_5::kName, 0.5f, true},
            {SamosaView_5::kName, SamosaView_6::kName, 0.5f},
            {SamosaView_6::kName, SamosaView_3::kName, 0.5f},
            {SamosaView_3::kName, SamosaView_7::kName, 0.5f},
        },
    };
    return views;
}
