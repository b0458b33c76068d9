// Bhel puri's views: the vegetables chopped one per visit, the boiling, the
// mixing, the eating.
#include "recipes/bhelpuri/BhelPuriView_1.h"
#include "recipes/bhelpuri/BhelPuriView_2.h"
#include "recipes/bhelpuri/BhelPuriView_3.h"
#include "recipes/bhelpuri/BhelPuriView_4.h"
#include "shared/Dishes.h"

const DishViews& dishes::bhelPuriViews() {
    static const DishViews views = {
        {
            {BhelPuriView_1::kName, &BhelPuriView_1::createScene},
            {BhelPuriView_2::kName, &BhelPuriView_2::createScene},
            {BhelPuriView_3::kName, &BhelPuriView_3::createScene},
            {BhelPuriView_4::kName, &BhelPuriView_4::createScene},
        },
        {
            {BhelPuriView_1::kName, BhelPuriView_2::kName, 0.5f, true},
            {BhelPuriView_2::kName, BhelPuriView_3::kName, 0.5f},
            {BhelPuriView_3::kName, BhelPuriView_4::kName, 7.0f},
        },
    };
    return views;
}
