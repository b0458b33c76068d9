// The dishes, one row each, in the dish list's order. The router's routes,
// classes and chains, the dish list's frames, titles, icons and locks, the
// next-dish popup and the last dish all derive from this table; adding a
// dish adds its row and its views' declaration here (and its folder under
// recipes/, its pictures and its tests).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {
class Scene;
}

using SceneFactory = std::unique_ptr<engine::Scene> (*)();

/// A dish's views, written in its folder under recipes/: each class with
/// its factory, and which view hands over to which.
struct DishViews {
    struct View {
        const char* className;
        SceneFactory factory;
    };
    struct Handover {
        const char* from;
        const char* to;
        float fadeSeconds;
        /// One vegetable per visit: from comes back until all four are chopped.
        bool perVegetable = false;
    };
    std::vector<View> views;
    std::vector<Handover> chain;

    /// The view classes V..., each with its factory, in the order listed.
    template <class... V>
    static DishViews of() {
        return {{{V::kName, &V::createScene}...}, {}};
    }
    /// Each view hands over to the next listed (fades of 0.5 s).
    DishViews& inOrder() {
        for (std::size_t i = 1; i < views.size(); ++i) {
            chain.push_back({views[i - 1].className, views[i].className, 0.5f});
        }
        return *this;
    }
    /// The views hand over along names, in that order (fades of 0.5 s).
    DishViews& chained(std::initializer_list<const char*> names) {
        const char* from = nullptr;
        for (const char* to : names) {
            if (from) {
                chain.push_back({from, to, 0.5f});
            }
            from = to;
        }
        return *this;
    }
    /// The hand-over from the view called from fades in seconds.
    DishViews& fade(const char* from, float seconds) {
        return change(from, [seconds](Handover& h) { h.fadeSeconds = seconds; });
    }
    /// The view called from comes back once per vegetable (perVegetable).
    DishViews& perVegetable(const char* from) {
        return change(from, [](Handover& h) { h.perVegetable = true; });
    }

private:
    template <class F>
    DishViews& change(const char* from, F set) {
        bool found = false;
        for (Handover& h : chain) {
            if (std::strcmp(h.from, from) == 0) {
                set(h);
                found = true;
            }
        }
        assert(found && "a dish's list names a hand-over it does not have");
        (void)found;
        return *this;
    }
};

struct DishRow {
    int routeCode;          // whichLevelSelected while it is cooked; its route opens firstView
    int listIndex;          // whichFoodLevel: its frame on the dish list, from 1
    const char* firstView;  // the class its route opens (the router checks it has a factory)
    const char*
        assets;         // its asset group, the folder under recipes/ (a browser fetches it after the title's)
    const char* icon;   // its picture in the dish list's frame
    const char* title;  // its name under the frames
    bool locked;        // behind a rewarded video on the dish list
    const char* logText;          // the debug line as it is chosen
    const DishViews& (*views)();  // its views and their chain (in its folder)
};

namespace dishes {

// Each dish's views, defined in its folder.
const DishViews& dabeliViews();
const DishViews& vadaPavViews();
const DishViews& samosaViews();
const DishViews& paniPuriViews();
const DishViews& bhelPuriViews();

/// Route codes below this open the title (0) and the dish list (1).
constexpr int kFirstRoute = 2;

inline constexpr DishRow kAll[] = {
    {2, 1, "DabeliView", "dabeli", "FoodIcon_1.png", "lvl_title_1.png", false, "Dabeli", &dabeliViews},
    {3, 2, "VadaPav_View_1", "vadapav", "FoodIcon_2.png", "lvl_title_2.png", true, "vadaPauView",
     &vadaPavViews},
    {4, 3, "SamosaView_1", "samosa", "FoodIcon_3.png", "lvl_title_3.png", false, "SamosaView", &samosaViews},
    {5, 4, "PaniPuriView_1", "panipuri", "FoodIcon_4.png", "lvl_title_4.png", true, "panipuriView",
     &paniPuriViews},
    {6, 5, "BhelPuriView_1", "bhelpuri", "FoodIcon_5.png", "lvl_title_5.png", false, "BhelpuriView",
     &bhelPuriViews},
};
constexpr int kCount = static_cast<int>(std::size(kAll));

/// The dish of a route code, or nullptr (the title, the dish list, others).
constexpr const DishRow* byRoute(int code) {
    return code >= kFirstRoute && code < kFirstRoute + kCount ? &kAll[code - kFirstRoute] : nullptr;
}
/// The dish of a frame of the dish list, or nullptr.
constexpr const DishRow* byListIndex(int index) {
    return index >= 1 && index <= kCount ? &kAll[index - 1] : nullptr;
}
/// The dish after it in the list, or nullptr after the last.
constexpr const DishRow* next(const DishRow& dish) {
    return byListIndex(dish.listIndex + 1);
}
constexpr bool isLast(int routeCode) {
    return byRoute(routeCode) != nullptr && next(*byRoute(routeCode)) == nullptr;
}

// The rows keep their order: route codes and list indices count up from
// their first values.
constexpr bool inOrder() {
    for (int i = 0; i < kCount; ++i) {
        if (kAll[i].routeCode != kFirstRoute + i || kAll[i].listIndex != 1 + i) {
            return false;
        }
    }
    return true;
}
static_assert(inOrder(), "dish rows in order: route codes from kFirstRoute, list indices from 1");

}  // namespace dishes
