// What an eating view shows around its bite canvas, taking no touch and
// holding no game state: the cut face a bite opens (with its dark lines and
// shade), the scraps a bite cuts loose falling as crumbs, the dish's squash
// and chew at each bite, the crumbs that settle on the plate, the finished
// dish presented when it is served, the chef who eats each bite, and the
// dish's sticker at the end.
//
// The frame owns the canvas and the bites; it calls cut() around each
// bite's erase and bitten() after it.
#pragma once

#include "engine/Geometry.h"
#include "engine/Random.h"
#include "engine/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Layer;
class Node;
class RenderTarget;
class Sprite;
}  // namespace engine

class EatingShow {
public:
    /// The dish an eating view of className serves (nullptr: none).
    struct Dish;
    static const Dish* dishOf(const std::string& className);
    /// The settings key of the sticker of the dish at dish index 1..5
    /// (the dish list's order), or "" when there is none.
    static std::string stickerKey(int dishIndex);
    /// The sticker's picture of dish index 1..5.
    static std::string stickerPicture(int dishIndex);

    EatingShow(engine::Layer& view, const std::string& className, engine::RenderTarget& canvas,
               engine::RenderTarget& inside, engine::Sprite& stamp, engine::Vec2 scale);
    ~EatingShow();
    EatingShow(const EatingShow&) = delete;
    EatingShow& operator=(const EatingShow&) = delete;

    /// The dish is in the canvas: finds its box, presents it and brings the
    /// chef in. plate: what crumbs settle on (nullptr: the dish's box).
    void served(const engine::Node* plate);
    /// One bite at p: erase() takes the stamp out of the crust; around it the
    /// inside is opened where the food is bitten through (a spot bitten
    /// before, or past the dish's edge), the crust's cut gets its dark rim
    /// and the new face its shadow.
    void cut(engine::Vec2 p, const std::function<void()>& erase);
    /// After the bite: onFood when it landed on food that showed (a bite
    /// that took food beside the finger counts too); last when it finished
    /// the dish (the canvas is off the screen by then).
    void bitten(engine::Vec2 p, bool onFood, bool last);

    /// The canvas's and the inside's transform at rest (hits use it).
    bool atRest() const;
    /// The middle of the dish's box (layer coordinates).
    engine::Vec2 dishCentre() const;
    const engine::Rect& dishBox() const { return m_box; }
    const engine::Rect& plateArea() const { return m_plate; }
    engine::Sprite* chef() const { return m_chef; }
    engine::Sprite* sticker() const { return m_sticker; }
    /// The crumbs lying on the plate.
    const std::vector<engine::Sprite*>& crumbs() const { return m_crumbs; }

private:
    void tick(float dt);
    void pose(float sx, float sy, float degrees, float dy = 0);
    void throwCrumbs(engine::Vec2 from, int count, float spread);
    void dropLooseFace();
    void present();
    void chefFace(const char* face);
    void chefTastes(bool last);
    void chefEats(engine::Vec2 from);
    float lean() const;
    void awardSticker();

    engine::Layer& m_view;
    const Dish* m_dish;
    engine::RenderTarget& m_canvas;
    engine::RenderTarget& m_inside;
    engine::Sprite& m_stamp;
    engine::Vec2 m_scale;  // the layout factors (POSX, POSY)
    engine::Node* m_ticker = nullptr;
    engine::Vec2 m_rest{512, 384};
    engine::Rect m_box;       // the dish, layer coordinates
    engine::IntRect m_boxPx;  // the dish, canvas pixels
    engine::Rect m_plate;     // where crumbs may land
    bool m_presentPending = false;
    float m_dropping = -1;   // seconds into the dish's drop onto the plate; < 0: not dropping
    float m_sinceBite = -1;  // seconds since the last bite's squash began; < 0: at rest
    float m_clock = 0;
    float m_servedAt = 0;
    float m_nextBlink = 2.4f;
    float m_faceUntil = -1;                              // a reaction's face shows until then
    std::vector<std::pair<float, const char*>> m_faces;  // the faces to come, at their times
    bool m_cheering = false;
    int m_tastes = 0;
    engine::Sprite* m_chef = nullptr;
    engine::Sprite* m_sticker = nullptr;
    std::vector<engine::Sprite*> m_crumbs;
    bool m_ate = false;                              // the last bite took food
    std::unique_ptr<engine::RenderTarget> m_morsel;  // what it took, to fly to the chef
    engine::Vec2 m_ateAt{};                          // the middle of what it took
    std::vector<std::uint8_t> m_food;                // per canvas pixel: food when served
    // The crust's and the inside's pixels as served, from which every bite
    // draws its lines afresh.
    std::vector<std::uint8_t> m_crustServed, m_insideServed;
    engine::Random m_random{19};
};
