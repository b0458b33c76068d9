// The eating views' bite canvas: the finished dish drawn into a picture of
// its own, the inside layer under it, the erasing stamp, the bites and the
// dish's ending (the fruit burst, the reward star, the panel's menu and the
// interstitial). EatingShow plays around it.
//
//     m_canvas.create(frame);                    // while the view is built
//     m_canvas.drawDishIntoCanvas(dish, plate);  // when the dish is served
//     m_canvas.eatBite(p, kBites, burstAt);      // at every touch
#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class EatingShow;
class ViewFrame;
namespace engine {
class Node;
class RenderTarget;
class Sprite;
class Texture;
}  // namespace engine

class BiteCanvas {
public:
    BiteCanvas();
    ~BiteCanvas();
    BiteCanvas(const BiteCanvas&) = delete;
    BiteCanvas& operator=(const BiteCanvas&) = delete;

    /// The bite canvas (z canvasZ, over the dish's box once served) on the
    /// frame's view, the inside layer just below it, and the stamp "eat.png"
    /// (z -1, scale 0.5 * (POSX, POSY), erasing; 0.3 in the inside).
    void create(ViewFrame& frame, int canvasZ = 10);
    /// Draws the finished dish into the canvas, which then covers its box on
    /// the screen, and hides its pictures: from then on the canvas alone
    /// shows it. plate: what the crumbs settle on. Served as the view is
    /// built, the dish goes in on a later frame (while the fade that brings
    /// the view in is dark, or the next frame when none does).
    void drawDishIntoCanvas(const std::vector<engine::Node*>& dish, const engine::Node* plate = nullptr);
    bool isDishInCanvas() const { return m_dishInCanvas; }
    /// Takes the canvas off the screen (it stays alive: later bites still
    /// draw into it).
    void hide();
    /// An eating view's touch: one bite, with a puff of crumbs when it lands
    /// on food the canvas shows; the touch that reaches bitesToFinish takes
    /// the canvas off, bursts fruit at burstAt, pops the view's one reward
    /// star over the dish and finishes the dish. True on that touch.
    bool eatBite(engine::Vec2 p, int bitesToFinish, engine::Vec2 burstAt);

    engine::RenderTarget* canvas() const { return m_canvas; }
    /// What lies under the crust, just below the canvas.
    engine::RenderTarget* inside() const { return m_inside; }
    engine::Sprite* stamp() const { return m_stamp; }
    /// What the eating view shows around the canvas (nullptr before it).
    EatingShow* show() const { return m_show.get(); }
    int biteCount() const { return m_bites; }

private:
    /// One bite at p; counts up to bitesToFinish. True on the touch that
    /// reaches it: the count starts again from 0. Until the dish is in the
    /// canvas a touch neither bites nor counts (views that serve the dish
    /// late would otherwise finish it unseen).
    bool bite(engine::Vec2 p, int bitesToFinish);
    /// Makes both canvases cover the dish's box and draws the dish and its
    /// insides into them; the dish's pictures are hidden. In two parts, so
    /// they may go in two frames: the crust (the canvases made), then the
    /// inside.
    void fill(const std::vector<engine::Node*>& dish, const engine::Node* plate);
    void fillCrust(const std::vector<engine::Node*>& dish);
    void fillInside(const std::vector<engine::Node*>& dish, const engine::Node* plate);
    /// The end of every dish: the panel's menu slides out and the host is
    /// asked for an interstitial.
    void finishDish();

    ViewFrame* m_frame = nullptr;
    std::uint64_t m_builtInFrame = 0;  // the engine's frame that built the view
    engine::RenderTarget* m_canvas = nullptr;
    engine::RenderTarget* m_inside = nullptr;  // what lies under the crust, below the canvas
    engine::Vec2 m_dishAt{512, 384};           // the middle of the dish's pictures
    engine::Sprite* m_stamp = nullptr;
    std::unique_ptr<EatingShow> m_show;
    engine::Sprite* m_star = nullptr;                                // the reward over the empty plate
    std::vector<std::shared_ptr<engine::Texture>> m_eatingPictures;  // held from the view's build
    int m_bites = 0;
    int m_crunches = 0;  // bites heard, for the next crunch
    bool m_dishInCanvas = false;
    bool m_crustDrawn = false;
    std::vector<engine::Sprite*> m_insides;  // the insides' pictures, between the two parts of a fill
};
