// The eating views' bite canvas: the dish drawn into it, the inside under
// the crust, the bites and the dish's ending.
#include "shared/stations/BiteCanvas.h"

#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTarget.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "shared/EatingShow.h"
#include "shared/Sounds.h"
#include "shared/ViewFrame.h"
#include "shared/setting_penal.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

using namespace engine;

BiteCanvas::BiteCanvas() = default;
BiteCanvas::~BiteCanvas() = default;

namespace {
constexpr float kBiteScale = 0.5f;     // the stamp "eat.png" on the dish
constexpr float kFanfareAfter = 0.7f;  // the last bite's fanfare, after the burst's jingle began
constexpr float kStarAfter = 0.25f;    // the reward star, once the dish's last piece has gone
constexpr float kStarPeak = 0.8f;      // its size at the pop, so the emptied plate shows round it

constexpr double kFillBy = 0.25;  // of a fade that brings the view in: the canvases are full

// Runs fn at every frame until it returns true, then leaves.
class UntilDone : public Node {
public:
    explicit UntilDone(std::function<bool()> fn) : m_fn(std::move(fn)) { scheduleUpdate(); }
    void update(float) override {
        if (m_fn && m_fn()) {
            m_fn = nullptr;
            unscheduleUpdate();
            removeFromParent();
        }
    }

private:
    std::function<bool()> m_fn;
};

// The smallest rectangle holding both (an empty one holds nothing).
Rect unite(const Rect& a, const Rect& b) {
    if (a.isEmpty()) {
        return b;
    }
    if (b.isEmpty()) {
        return a;
    }
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

// The screen's box of a node and its visible children (empty when hidden).
Rect screenBoxOf(const Node& n) {
    if (!n.isVisible()) {
        return {};
    }
    const Affine parent = n.getParent() ? n.getParent()->nodeToWorldTransform() : Affine::identity();
    Rect box = transformRect(parent, n.getBoundingBox());
    for (const auto& child : n.getChildren()) {
        box = unite(box, screenBoxOf(*child));
    }
    return box;
}

// Dish pictures with a crumb or a filling under the crust, and the picture
// of that inside (the same size, inside the crust's outline): a first bite
// shows it, a bite through it the plate.
const char* insideOf(const Node& n) {
    static const std::pair<const char*, const char*> kInsides[] = {
        {"vada-cut-down.png", "vada-cut-down-inside.png"}, {"vada-1.png", "vada-1-inside.png"},
        {"vada-cut-up.png", "vada-cut-up-inside.png"},     {"Samosa.png", "Samosa-inside.png"},
        {"dabeliFry_4.png", "dabeliFry_4-inside.png"},     {"bhel-puri.png", "bhel-puri-inside.png"},
        {"waterInpuri_3.png", "waterInpuri_3-inside.png"},
    };
    const auto* sprite = dynamic_cast<const Sprite*>(&n);
    if (sprite && sprite->getTexture()) {
        for (const auto& [crust, inside] : kInsides) {
            if (sprite->getTexture()->name() == crust) {
                return inside;
            }
        }
    }
    return nullptr;
}
}  // namespace

void BiteCanvas::create(ViewFrame& frame, int canvasZ) {
    m_frame = &frame;
    m_builtInFrame = Engine::get().frame();
    Layer& view = frame.view();
    m_stamp = addSprite(view, "eat.png", {0, 0}, -1, kBiteScale * frame.POSX, kBiteScale * frame.POSY);
    m_stamp->setBlendFunc(BlendFunc::erase());
    // A point each until the dish is served: then they cover its box.
    m_inside = view.addChild(RenderTarget::create(1, 1), canvasZ);
    m_inside->setPosition(512, 384);
    m_canvas = view.addChild(RenderTarget::create(1, 1), canvasZ);
    m_canvas->setPosition(512, 384);
    m_bites = 0;
    m_show = std::make_unique<EatingShow>(view, frame.className(), *m_canvas, *m_inside, *m_stamp,
                                          Vec2{frame.POSX, frame.POSY});
    // The pictures of the crumbs and of the reward star come with the view,
    // so they decode ahead with its other pictures, not in a bite's frame.
    auto& textures = engine::Engine::get().textures();
    m_eatingPictures = {textures.get("particle_crumb.png"), textures.get("rewardStar.png")};
}

void BiteCanvas::drawDishIntoCanvas(const std::vector<Node*>& dish, const Node* plate) {
    if (Engine::get().frame() != m_builtInFrame) {
        fill(dish, plate);
        return;
    }
    // Served as the view is built, while a fade brings it in: the canvases
    // are filled on a later frame of the fade, before the view shows, once
    // the dish's pictures and their insides have decoded ahead with the
    // view's others (not in the frame that builds the view).
    auto& textures = Engine::get().textures();
    std::vector<std::shared_ptr<Texture>> pictures;
    for (Node* n : dish) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(n); sprite && sprite->getTexture()) {
            pictures.push_back(sprite->getTexture());
        }
        if (const char* file = insideOf(*n)) {
            pictures.push_back(textures.get(file));
        }
    }
    m_frame->view().addChild(std::make_unique<UntilDone>([this, dish, plate, pictures] {
        const SceneManager& scenes = Engine::get().scenes();
        const bool decoded = std::all_of(pictures.begin(), pictures.end(),
                                         [](const std::shared_ptr<Texture>& t) { return t->hasPixels(); });
        const bool early = scenes.isFading() && scenes.fadeProgress() < kFillBy;
        if (!m_crustDrawn) {
            if (!decoded && early) {
                return false;
            }
            fillCrust(dish);
            // The inside on the next frame, while the fade is still dark.
            if (early) {
                return false;
            }
        }
        fillInside(dish, plate);
        return true;
    }));
}

void BiteCanvas::fill(const std::vector<Node*>& dish, const Node* plate) {
    fillCrust(dish);
    fillInside(dish, plate);
}

void BiteCanvas::fillCrust(const std::vector<Node*>& dish) {
    // The insides: the same place, scale and turn as their crusts (drawn
    // into the inside only).
    std::vector<Sprite*>& insides = m_insides;
    for (Node* n : dish) {
        if (const char* file = insideOf(*n); file && n->getParent() && n->isVisible()) {
            Sprite* in =
                addSprite(*n->getParent(), file, n->getPosition(), -1, n->getScaleX(), n->getScaleY());
            in->setRotation(n->getRotation());
            in->setVisible(false);
            insides.push_back(in);
        }
    }
    // Both canvases cover the dish's box on the screen, with a point of
    // margin so that filtering at its edge sees transparent pixels.
    Rect box;
    for (Node* n : dish) {
        box = unite(box, screenBoxOf(*n));
    }
    for (Sprite* in : insides) {
        in->setVisible(true);
        box = unite(box, screenBoxOf(*in));
        in->setVisible(false);
    }
    if (!box.isEmpty()) {
        const float x0 = std::max(0.0f, std::floor(box.minX()) - 1);
        const float y0 = std::max(0.0f, std::floor(box.minY()) - 1);
        const float x1 = std::min(kDesignSize.width, std::ceil(box.maxX()) + 1);
        const float y1 = std::min(kDesignSize.height, std::ceil(box.maxY()) + 1);
        box = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    if (box.isEmpty()) {
        box = Rect(512, 384, 1, 1);
    }
    m_canvas->cover(box);
    m_inside->cover(box);
    m_canvas->beginWithClear({0, 0, 0, 0});
    for (Node* n : dish) {
        m_canvas->drawNode(*n);
    }
    m_canvas->end();
    m_crustDrawn = true;
}

void BiteCanvas::fillInside(const std::vector<Node*>& dish, const Node* plate) {
    m_inside->beginWithClear({0, 0, 0, 0});
    for (Sprite* in : m_insides) {
        in->setVisible(true);
        m_inside->drawNode(*in);
        in->removeFromParent();
    }
    m_insides.clear();
    m_inside->end();
    Vec2 sum{0, 0};
    for (Node* n : dish) {
        const Vec2 world =
            n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
        sum = sum + m_frame->view().convertToNodeSpace(world);
        n->setVisible(false);
    }
    m_dishAt = dish.empty() ? Vec2{512, 384} : sum * (1.0f / static_cast<float>(dish.size()));
    m_dishInCanvas = true;
    m_show->served(plate);
}

bool BiteCanvas::bite(Vec2 p, int bitesToFinish) {
    if (!m_dishInCanvas) {
        return false;
    }
    m_frame->hintLayer->HideHandHint();
    m_stamp->setPosition(p);
    // The stamp lies below the background so the scene never shows it; in
    // the canvas it draws on its own, erasing. The show opens the inside
    // where the bite goes through and draws the cut.
    m_stamp->setVisible(true);
    m_show->cut(p, [this] {
        m_canvas->begin();
        m_canvas->drawNode(*m_stamp);
        m_canvas->end();
    });
    sounds::bite(m_crunches++);
    if (m_bites != bitesToFinish) {
        ++m_bites;
    }
    if (m_bites >= bitesToFinish) {
        m_bites = 0;
        m_frame->after("dishFanfare", kFanfareAfter, sounds::lastBite);
        return true;
    }
    return false;
}

void BiteCanvas::hide() {
    m_canvas->setVisible(false);
    m_inside->setVisible(false);
}

bool BiteCanvas::eatBite(Vec2 p, int bitesToFinish, Vec2 burstAt) {
    Layer& view = m_frame->view();
    const Vec2 scale{m_frame->POSX, m_frame->POSY};
    // A bite that lands on the food the player sees (the crust or the ring of
    // inside a bite left) throws a puff of crumbs; an eaten dish has none.
    const bool onFood =
        m_dishInCanvas && m_canvas->isVisible() && (m_canvas->pixelAt(p).a > 0 || m_inside->pixelAt(p).a > 0);
    if (onFood) {
        auto* crumbs = view.addChild(ParticleSystem::create("biteCrumbs.plist"), m_canvas->getLocalZOrder());
        crumbs->setPosition(p);
        crumbs->setScale(scale.x, scale.y);
        crumbs->setDuration(0.1f);
        crumbs->setAutoRemoveOnFinish(true);
    }
    const bool served = m_dishInCanvas;
    if (!bite(p, bitesToFinish)) {
        if (served) {
            m_show->bitten(p, onFood, false);
        }
        return false;
    }
    hide();
    m_show->bitten(p, onFood, true);
    m_frame->celebrate(burstAt, 0);
    // A dish served away from the middle pops where it was as well.
    if (const Vec2 d = m_dishAt - burstAt; d.x * d.x + d.y * d.y > 150.0f * 150.0f) {
        auto pop = ParticleSystem::create("fruit.plist");
        pop->setPosition(m_dishAt);
        pop->setDuration(0.5f);
        pop->setAutoRemoveOnFinish(true);
        m_frame->particleLayer->addChild(std::move(pop));
    }
    // The reward over the empty plate: a sticker star pops up where the dish
    // was; a repeated ending pops the same star again.
    if (!m_star) {
        m_star = addSprite(view, "rewardStar.png", m_dishAt, 60, 0, 0);
    }
    m_star->stopAllActions();
    m_star->setPosition(m_dishAt);
    m_star->setScale(0);
    // It comes once what was left of the dish has gone, then rises over the
    // plate, so the emptied plate and its crumbs show.
    const Rect dish = m_show->dishBox();
    const Vec2 above{m_dishAt.x, std::min(dish.maxY() + 40 * scale.y, 600 * scale.y)};
    m_star->runAction(sequence(
        delay(kStarAfter), easeBackOut(scaleTo(0.4, kStarPeak * scale.x, kStarPeak * scale.y)), delay(0.05),
        spawn(easeOut(moveTo(0.5, above), 2), scaleTo(0.5, 0.55f * scale.x, 0.55f * scale.y))));
    finishDish();
    return true;
}

void BiteCanvas::finishDish() {
    m_frame->settingsPanel->Setting_btn_effect_Open();
    Engine::get().callHost("ApplovinInterstitial");
}
