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
    static const DishViews views =
        DishViews::of<SamosaView_1, SamosaView_2, SamosaView_3, SamosaView_4, SamosaView_5, SamosaView_6,
                      SamosaView_7>()
            .chained({SamosaView_1::kName, SamosaView_2::kName, SamosaView_4::kName, SamosaView_5::kName,
                      SamosaView_6::kName, SamosaView_3::kName, SamosaView_7::kName})
            .perVegetable(SamosaView_4::kName);
    return views;
}
