// Bhel puri's views: the vegetables chopped one per visit, the boiling, the
// mixing, the eating (after a long fade).
#include "recipes/bhelpuri/BhelPuriView_1.h"
#include "recipes/bhelpuri/BhelPuriView_2.h"
#include "recipes/bhelpuri/BhelPuriView_3.h"
#include "recipes/bhelpuri/BhelPuriView_4.h"
#include "shared/Dishes.h"

const DishViews& dishes::bhelPuriViews() {
    static const DishViews views =
        DishViews::of<BhelPuriView_1, BhelPuriView_2, BhelPuriView_3, BhelPuriView_4>()
            .inOrder()
            .perVegetable(BhelPuriView_1::kName)
            .fade(BhelPuriView_3::kName, 7.0f);
    return views;
}
