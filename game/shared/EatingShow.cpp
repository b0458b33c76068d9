// The eating views' show around the bite canvas: cut faces, squash and chew,
// crumbs, the presented dish, the tasting chef and the sticker.
// Index: the dishes' table (dishOf, the sticker's key and picture); the
// served dish presented (with its steam); a bite: the cut face and its lines
// (cut), the scraps it cuts loose (dropLooseFace), the last piece gulped down
// (bitten), the squash and chew (pose, atRest, tick), the chef's faces, the
// bite flying to its mouth (chefEats) and its cheer, the crumbs; the sticker
// awarded at the last bite.
#include "shared/EatingShow.h"

#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTarget.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "shared/Screen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

using namespace engine;

struct EatingShow::Dish {
    const char* className;
    int index;  // in the dish list's order, 1..5
    const char* sticker;
    const char* name;  // the dish's name in the game's lettering
    const char* crumbs[3];
    const char* accent;  // what flies from the plate at the last bite, beside the fruit burst
    const char* taste;   // the chef's face for this dish, every other bite
    bool hot;            // served steaming
    Vec2 chefFoot;       // design point under the chef's feet
    float chefScale;
};

namespace {
constexpr EatingShow::Dish kDishes[] = {
    // The free part of the table left of the plate (the right half holds
    // the chutney bowls).
    {"VadaPav_View_4",
     2,
     "sticker_vadapav.png",
     "eatName_vadapav.png",
     {"eatCrumb_vadapav_1.png", "eatCrumb_vadapav_2.png", "eatCrumb_vadapav_3.png"},
     "accentSparks.plist",
     "chef_spicy.png",
     true,
     {150, 150},
     1.0f},
    {"SamosaView_7",
     3,
     "sticker_samosa.png",
     "eatName_samosa.png",
     {"eatCrumb_samosa_1.png", "eatCrumb_samosa_2.png", "eatCrumb_samosa_3.png"},
     "accentLeaves.plist",
     "chef_crunchy.png",
     true,
     {150, 150},
     1.0f},
    // Beside the plate, once the bowls and the spoon have left.
    {"PaniPuriView_6",
     4,
     "sticker_panipuri.png",
     "eatName_panipuri.png",
     {"eatCrumb_panipuri_1.png", "eatCrumb_panipuri_2.png", "eatCrumb_panipuri_3.png"},
     "accentSplash.plist",
     "chef_splash.png",
     false,
     {600, 160},
     1.0f},
    // The right half of the table.
    {"BhelPuriView_4",
     5,
     "sticker_bhelpuri.png",
     "eatName_bhelpuri.png",
     {"eatCrumb_bhelpuri_1.png", "eatCrumb_bhelpuri_2.png", "eatCrumb_bhelpuri_3.png"},
     "accentLeaves.plist",
     "chef_tangy.png",
     false,
     {880, 190},
     1.0f},
    // Right of the served dabeli and of the hand that shows the first bite.
    {"DabeliView",
     1,
     "sticker_dabeli.png",
     "eatName_dabeli.png",
     {"eatCrumb_dabeli_1.png", "eatCrumb_dabeli_2.png", "eatCrumb_dabeli_3.png"},
     "accentPuff.plist",
     "chef_spicy.png",
     true,
     {828, 190},
     1.0f},
};
// The stickers' keys in the dish list's order.
const char* const kStickerKeys[] = {"sticker_dabeli", "sticker_vadapav", "sticker_samosa", "sticker_panipuri",
                                    "sticker_bhelpuri"};
const char* const kChefRest = "chef_rest.png";
const char* const kChefBlink = "chef_blink.png";
const char* const kChefCheer = "chef_cheer.png";
const char* const kChefTastes[] = {"chef_mmm_1.png", "chef_mmm_2.png", "chef_mmm_3.png"};
const char* const kChefOpen = "chef_open.png";
const char* const kChefChews[] = {"chef_chew_1.png", "chef_chew_2.png"};
// A bite at the chef: the morsel's flight to its mouth, the chewing, the
// reaction's face (seconds).
constexpr float kMorselSeconds = 0.46f, kChewStep = 0.12f, kReactionSeconds = 0.6f;
constexpr float kMouthHeight = 44;  // design points above the chef's feet: its mouth

constexpr float kSquashSeconds = 0.12f;
constexpr float kChewSeconds = 0.42f;  // the wobble after the squash
constexpr float kSquashX = 0.045f, kSquashY = 0.065f;
constexpr float kDropSeconds = 0.22f;
constexpr float kDropHeight = 60;  // design points
constexpr float kChew = 0.018f;    // the chew: a small stretch and squash, unturned (cheap to draw)
// A bite's lines, in pixels: the crust's cut, the face's edge on the plate;
// the face's shade under the crust; how far a bite goes through past the
// dish's edge and past an earlier bite; the band of face kept along the
// crust, and along it where the face lies open to the plate; the margin
// looked at round the stamp's box.
constexpr float kCrustLine = 2.5f, kFaceLine = 2.0f;
constexpr int kShade = 5, kEdge = 16, kAgain = 2, kBand = 10, kHold = 16, kMargin = 6;
constexpr int kStep = 5;     // a pixel in the distances' measure
constexpr float kCore = 26;  // pixels round the finger where a first bite always shows the face
constexpr int kScrap = 250;  // a piece with less crust than this (pixels) is a loose scrap
constexpr float kShadeTint[3] = {0.84f, 0.72f, 0.6f};  // a warm shade, not a grey one
constexpr float kSteamSeconds = 3;                     // a hot dish steams once served
constexpr int kShowZ = 40;  // the presentation and the sticker, under the hints (50)
constexpr int kChefZ = 30;
constexpr std::size_t kMaxCrumbs = 90;
constexpr Vec2 kStickerCorner{104, 104};  // design: the free lower-left corner of the table
constexpr float kStickerScale = 0.5f;
constexpr std::uint8_t kOutline[3] = {0x4a, 0x2c, 0x17};

// Runs a function every frame.
class Ticker : public Node {
public:
    explicit Ticker(std::function<void(float)> fn) : m_fn(std::move(fn)) { scheduleUpdate(); }
    void update(float dt) override { m_fn(dt); }

private:
    std::function<void(float)> m_fn;
};

// The middle of a canvas's pixel (x, y) on the screen (the rasteriser's
// mapping, whatever the canvas's own transform).
Vec2 designOf(const RenderTarget& rt, int x, int y) {
    return rt.pointOfPixel(x, y);
}

std::uint8_t* pixelAt(RenderTarget& rt, int x, int y) {
    return rt.texture()->mutablePixels() + static_cast<std::size_t>((y * rt.widthPx() + x) * 4);
}

// The distance of every pixel of a w x h mask to its nearest set pixel,
// in kStep per pixel, by a round measure (a chamfer distance), so the lines
// drawn along a cut are round, never straight.
std::vector<int> distances(const std::vector<std::uint8_t>& mask, int w, int h) {
    constexpr int kDiagonal = 7, kFar = 1 << 20;
    std::vector<int> dist(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) {
        dist[i] = mask[i] ? 0 : kFar;
    }
    auto at = [&](int x, int y) -> int& { return dist[static_cast<std::size_t>(y * w + x)]; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int& d = at(x, y);
            if (x > 0) {
                d = std::min(d, at(x - 1, y) + kStep);
            }
            if (y > 0) {
                d = std::min(d, at(x, y - 1) + kStep);
            }
            if (x > 0 && y > 0) {
                d = std::min(d, at(x - 1, y - 1) + kDiagonal);
            }
            if (x + 1 < w && y > 0) {
                d = std::min(d, at(x + 1, y - 1) + kDiagonal);
            }
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            int& d = at(x, y);
            if (x + 1 < w) {
                d = std::min(d, at(x + 1, y) + kStep);
            }
            if (y + 1 < h) {
                d = std::min(d, at(x, y + 1) + kStep);
            }
            if (x + 1 < w && y + 1 < h) {
                d = std::min(d, at(x + 1, y + 1) + kDiagonal);
            }
            if (x > 0 && y + 1 < h) {
                d = std::min(d, at(x - 1, y + 1) + kDiagonal);
            }
        }
    }
    return dist;
}

// A pixel of the served picture drawn in the outline's colour.
bool isOutline(const std::uint8_t* px) {
    int off = 0;
    for (int c = 0; c < 3; ++c) {
        off += std::abs(px[c] - kOutline[c]);
    }
    return off < 60;
}

// Inks a pixel at distance d (in kStep per pixel) from a cut with a line of
// the given width, its outer pixel blended; true when inked.
bool ink(std::uint8_t* px, int d, float width) {
    const float k = std::clamp(width + 1 - static_cast<float>(d) / kStep, 0.0f, 1.0f);
    for (int c = 0; c < 3 && k > 0; ++c) {
        px[c] = static_cast<std::uint8_t>(std::lround(px[c] * (1 - k) + kOutline[c] * k));
    }
    return k > 0;
}
}  // namespace

const EatingShow::Dish* EatingShow::dishOf(const std::string& className) {
    for (const Dish& d : kDishes) {
        if (className == d.className) {
            return &d;
        }
    }
    return nullptr;
}

std::string EatingShow::stickerKey(int dishIndex) {
    if (dishIndex < 1 || dishIndex > 5) {
        return "";
    }
    return kStickerKeys[dishIndex - 1];
}

std::string EatingShow::stickerPicture(int dishIndex) {
    for (const Dish& d : kDishes) {
        if (d.index == dishIndex) {
            return d.sticker;
        }
    }
    return "";
}

EatingShow::EatingShow(Layer& view, const std::string& className, RenderTarget& canvas, RenderTarget& inside,
                       Sprite& stamp, Vec2 scale)
    : m_view(view),
      m_dish(dishOf(className)),
      m_canvas(canvas),
      m_inside(inside),
      m_stamp(stamp),
      m_scale(scale),
      m_rest(canvas.getPosition()) {
    m_ticker = m_view.addChild(std::make_unique<Ticker>([this](float dt) { tick(dt); }));
    // The show's pictures decode with the view's, not in a bite's frame.
    if (m_dish) {
        auto& textures = Engine::get().textures();
        for (const char* face : {kChefRest, kChefBlink, kChefCheer}) {
            textures.get(face);
        }
        for (const char* face : kChefTastes) {
            textures.get(face);
        }
        for (const char* face : {kChefOpen, kChefChews[0], kChefChews[1], m_dish->taste}) {
            textures.get(face);
        }
        textures.get(m_dish->sticker);
    }
}

EatingShow::~EatingShow() = default;

// --- served --------------------------------------------------------------------

void EatingShow::served(const Node* plate) {
    // The dish's box: every pixel of food in the canvas or under it.
    const int w = m_canvas.widthPx(), h = m_canvas.heightPx();
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    const std::uint8_t* crust = m_canvas.texture()->pixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (crust[static_cast<std::size_t>((y * w + x) * 4 + 3)] > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    m_boxPx = {x0, y0, std::max(0, x1 + 1 - x0), std::max(0, y1 + 1 - y0)};
    // The canvases now cover the dish's box: their place at rest.
    m_rest = m_canvas.getPosition();
    if (x1 < 0) {
        m_box = {m_rest.x, m_rest.y, 0, 0};
    } else {
        const Vec2 lo = designOf(m_canvas, x0, y1), hi = designOf(m_canvas, x1, y0);
        m_box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    if (plate) {
        // The plate's flat middle, inside its rim.
        const Rect pb = plate->getBoundingBox();
        m_plate = {pb.minX() + pb.size.width * 0.12f, pb.minY() + pb.size.height * 0.18f,
                   pb.size.width * 0.76f, pb.size.height * 0.64f};
    } else {
        m_plate = m_box;
    }
    // Shown once the scene's fade is over (a view may come in slowly).
    m_presentPending = true;
    // What was food when served: a bite past it goes through at once.
    const std::size_t n = static_cast<std::size_t>(w * h);
    m_food.assign(n, 0);
    const std::uint8_t* under = m_inside.texture()->pixels();
    for (std::size_t i = 0; i < n; ++i) {
        m_food[i] = crust[i * 4 + 3] > 0 || under[i * 4 + 3] > 0;
    }
    m_crustServed.assign(crust, crust + n * 4);
    m_insideServed.assign(under, under + n * 4);
    if (m_dish && !m_chef) {
        const Vec2 foot{m_dish->chefFoot.x * m_scale.x, m_dish->chefFoot.y * m_scale.y};
        m_chef = addSprite(m_view, kChefRest, foot, kChefZ, 0, 0);
        m_chef->setVisible(false);
        m_chef->setAnchorPoint({0.5f, 0});
        m_chef->setName("chef");
    }
}

// The finished dish is presented: a light sweeps across it, sparkles ring
// it and its name pops up over it, all in about a second.
void EatingShow::present() {
    if (!m_dish || m_box.isEmpty()) {
        return;
    }
    const Vec2 c = dishCentre();
    Sprite* shine = addSprite(m_view, "eatShine.png", {m_box.minX() - 40, c.y}, kShowZ, m_scale.x,
                              (m_box.size.height + 60) / 400.0f);
    shine->setBlendFunc(BlendFunc::additive());
    shine->setRotation(18);
    shine->setOpacity(110);
    shine->runAction(
        sequence(moveTo(0.6, {m_box.maxX() + 40, c.y}), callFunc([shine] { shine->removeFromParent(); })));
    constexpr int kSparkles = 10;
    const float rx = m_box.size.width * 0.5f + 18, ry = m_box.size.height * 0.5f + 14;
    for (int i = 0; i < kSparkles; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSparkles + 0.3f;
        Sprite* s = addSprite(m_view, "eatSparkle.png", {c.x + rx * std::cos(a), c.y + ry * std::sin(a)},
                              kShowZ, 0, 0);
        const float k = (i % 2 ? 0.7f : 1.0f);
        s->runAction(sequence(delay(0.05 * i), easeBackOut(scaleTo(0.2, k * m_scale.x, k * m_scale.y)),
                              delay(0.3), scaleTo(0.2, 0), callFunc([s] { s->removeFromParent(); })));
        s->runAction(rotateBy(1.0, 90));
    }
    if (m_dish->hot) {
        // Hot from the pan: steam rises off it for a while.
        auto* steam = m_view.addChild(ParticleSystem::create("steam.plist"), kShowZ - 1);
        steam->setPosition({c.x, m_box.maxY() - 20 * m_scale.y});
        steam->setDuration(kSteamSeconds);
        steam->setAutoRemoveOnFinish(true);
    }
    const float nameY = std::min(m_box.maxY() + 62 * m_scale.y, 600 * m_scale.y);
    // Over the dish, kept whole on the screen; it pops in and out.
    const float half = 230 * m_scale.x;
    const float nameX = std::clamp(c.x, half, 1024 * m_scale.x - half);
    Sprite* name = addSprite(m_view, m_dish->name, {nameX, nameY}, kShowZ, 0, 0);
    name->runAction(sequence(easeBackOut(scaleTo(0.3, m_scale.x, m_scale.y)), delay(0.7),
                             easeBackIn(scaleTo(0.25, 0)), callFunc([name] { name->removeFromParent(); })));
}

// --- a bite --------------------------------------------------------------------

void EatingShow::cut(Vec2 p, const std::function<void()>& erase) {
    m_ate = false;
    const int w = m_canvas.widthPx(), h = m_canvas.heightPx();
    // The stamp's box in canvas pixels: only these change.
    const Rect b = m_stamp.getBoundingBox();
    const Vec2 lo = m_view.convertToWorldSpace(b.origin);
    const Vec2 hi = m_view.convertToWorldSpace({b.maxX(), b.maxY()});
    const IntRect under = m_canvas.pixelsOver({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    const int bx0 = under.x, bx1 = under.x + under.w, by0 = under.y, by1 = under.y + under.h;
    if (under.isEmpty() || m_food.empty()) {
        erase();
        return;
    }
    // The region looked at: the box and a margin, so lines of earlier
    // bites just outside the box are seen.
    const int x0 = std::max(0, bx0 - kMargin), x1 = std::min(w, bx1 + kMargin);
    const int y0 = std::max(0, by0 - kMargin), y1 = std::min(h, by1 + kMargin);
    const int rw = x1 - x0, rh = y1 - y0;
    const auto at = [&](int x, int y) { return static_cast<std::size_t>((y - y0) * rw + (x - x0)); };
    const auto whole = [w](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    std::vector<std::uint8_t> before(static_cast<std::size_t>(rw * rh));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            before[at(x, y)] = pixelAt(m_canvas, x, y)[3];
        }
    }
    // The bite itself, as it was: what the chef eats.
    const int cw = bx1 - bx0, ch = by1 - by0;
    std::vector<std::uint8_t> bite(static_cast<std::size_t>(cw * ch * 4));
    for (int y = by0; y < by1; ++y) {
        const std::uint8_t* row = pixelAt(m_canvas, bx0, y);
        std::copy(row, row + cw * 4, &bite[static_cast<std::size_t>((y - by0) * cw * 4)]);
    }
    erase();
    // What the bite took: the food it erased, and the middle of it.
    Vec2 took{0, 0};
    int taken = 0;
    for (int y = by0; y < by1; ++y) {
        for (int x = bx0; x < bx1; ++x) {
            if (before[at(x, y)] >= 128 && pixelAt(m_canvas, x, y)[3] < 128) {
                took = took + designOf(m_canvas, x, y);
                ++taken;
            }
        }
    }
    m_ate = taken > 0;
    m_ateAt = m_ate ? took * (1.0f / static_cast<float>(taken)) : p;
    m_morsel.reset();
    if (m_ate) {
        // Only what the bite took of it, the rest of the box clear.
        for (int y = by0; y < by1; ++y) {
            for (int x = bx0; x < bx1; ++x) {
                std::uint8_t* px = &bite[static_cast<std::size_t>(((y - by0) * cw + (x - bx0)) * 4)];
                px[3] = static_cast<std::uint8_t>(std::max(0, px[3] - pixelAt(m_canvas, x, y)[3]));
            }
        }
        m_morsel = RenderTarget::create(cw, ch);
        m_morsel->beginWithClear({0, 0, 0, 1});
        m_morsel->end();
        std::copy(bite.begin(), bite.end(), m_morsel->texture()->mutablePixels());
        m_morsel->texture()->markDirty({0, 0, cw, ch});
        const Rect shown = m_canvas.areaOf({bx0, by0, cw, ch});
        m_morsel->setPosition(m_view.convertToNodeSpace(
            {shown.minX() + shown.size.width * 0.5f, shown.minY() + shown.size.height * 0.5f}));
    }

    // The stamp's alpha at a design point.
    const Texture& tex = *m_stamp.getTexture();
    const std::uint8_t* sp = tex.pixels();
    const Affine inv = m_stamp.nodeToWorldTransform().inverse();
    auto stamp = [&](Vec2 world) -> int {
        const Vec2 l = inv.apply(world);
        if (l.x < 0 || l.y < 0 || l.x >= static_cast<float>(tex.width()) ||
            l.y >= static_cast<float>(tex.height())) {
            return 0;
        }
        const int u = static_cast<int>(l.x), v = tex.height() - 1 - static_cast<int>(l.y);
        return sp[static_cast<std::size_t>((v * tex.width() + u) * 4 + 3)];
    };

    // Where the bite goes through to the plate: near what was open before it
    // and never food (past the dish's edge: kEdge pixels in, so an edge bite
    // takes a crescent out of the outline), or a spot bitten before (just
    // past that bite's cut); never within kBand of the crust left, so a band
    // of the face stays along every cut and no crust floats on the plate.
    std::vector<std::uint8_t> outside(before.size()), bitten(before.size()), crustLeft(before.size());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = at(x, y);
            const bool open = before[i] < 128;
            const bool food = m_food[whole(x, y)] != 0;
            outside[i] = open && !food;
            bitten[i] = open && food;
            crustLeft[i] = pixelAt(m_canvas, x, y)[3] >= 128;
        }
    }
    const auto nearEdge = distances(outside, rw, rh), nearBitten = distances(bitten, rw, rh);
    // How far the face lies from the body of the crust that holds it: from
    // crust that is not a drawn outline, across the face only, so a piece's
    // outline never holds the face of a neighbour eaten beside it.
    std::vector<int> byCrust(before.size(), 1 << 20);
    {
        std::vector<std::pair<int, int>> ring;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* served = &m_crustServed[whole(x, y) * 4];
                if (crustLeft[at(x, y)] && !isOutline(served)) {
                    byCrust[at(x, y)] = 0;
                    ring.emplace_back(x, y);
                }
            }
        }
        for (int d = kStep; !ring.empty(); d += kStep) {
            std::vector<std::pair<int, int>> next;
            for (const auto& [x, y] : ring) {
                for (const auto& [dx, dy] :
                     {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1 || crustLeft[at(nx, ny)] ||
                        byCrust[at(nx, ny)] <= d || pixelAt(m_inside, nx, ny)[3] < 128) {
                        continue;
                    }
                    byCrust[at(nx, ny)] = d;
                    next.emplace_back(nx, ny);
                }
            }
            ring.swap(next);
        }
    }
    for (int y = by0; y < by1; ++y) {
        for (int x = bx0; x < bx1; ++x) {
            const std::size_t i = at(x, y);
            const bool through = (nearEdge[i] <= kEdge * kStep || nearBitten[i] <= kAgain * kStep) &&
                                 byCrust[i] > kBand * kStep && stamp(designOf(m_canvas, x, y)) >= 128;
            if (through) {
                pixelAt(m_inside, x, y)[3] = 0;
            }
        }
    }
    // Face that lies open to the plate keeps only its band along the crust:
    // from every hole the plate shows through, the bite goes on through the
    // face farther than kHold from any crust (no flap of filling stands
    // without its crust). A face the crust rings all round stays whole, and
    // so does the face a first bite opens round the finger.
    {
        const auto inBox = [&](int x, int y) { return x >= bx0 && x < bx1 && y >= by0 && y < by1; };
        // The face this bite opens right under the finger stays, whatever.
        const auto underFinger = [&](int x, int y) {
            const Vec2 d = designOf(m_canvas, x, y) - p;
            return before[at(x, y)] >= 128 && d.x * d.x + d.y * d.y < kCore * kCore;
        };
        const auto loose = [&](int x, int y) {
            return inBox(x, y) && !crustLeft[at(x, y)] && pixelAt(m_inside, x, y)[3] >= 128 &&
                   byCrust[at(x, y)] > kHold * kStep && !underFinger(x, y);
        };
        std::vector<std::pair<int, int>> todo;
        std::vector<std::uint8_t> queued(before.size());
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!crustLeft[at(x, y)] && pixelAt(m_inside, x, y)[3] < 128) {
                    todo.emplace_back(x, y);
                    queued[at(x, y)] = 1;
                }
            }
        }
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            for (const auto& [dx, dy] :
                 {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1 || queued[at(nx, ny)] || !loose(nx, ny)) {
                    continue;
                }
                queued[at(nx, ny)] = 1;
                pixelAt(m_inside, nx, ny)[3] = 0;
                todo.emplace_back(nx, ny);
            }
        }
    }

    // The picture after the bite, drawn from the dish as served: a crisp dark
    // line along every cut of the crust, a line where the face meets the
    // plate, and the face shaded in a band under the crust's edge.
    std::vector<std::uint8_t> cutAway(before.size()), hole(before.size());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = at(x, y);
            const bool crust = crustLeft[i] != 0;
            cutAway[i] = !crust && m_crustServed[whole(x, y) * 4 + 3] >= 128;
            hole[i] = !crust && pixelAt(m_inside, x, y)[3] < 128;
        }
    }
    const auto toCut = distances(cutAway, rw, rh), toHole = distances(hole, rw, rh);
    for (int y = by0; y < by1; ++y) {
        for (int x = bx0; x < bx1; ++x) {
            const std::size_t i = at(x, y), j = whole(x, y) * 4;
            std::uint8_t* crust = pixelAt(m_canvas, x, y);
            std::uint8_t* in = pixelAt(m_inside, x, y);
            if (crust[3] > 0) {
                std::copy(&m_crustServed[j], &m_crustServed[j] + 3, crust);
                ink(crust, toCut[i], kCrustLine);
            }
            if (in[3] > 0) {
                std::copy(&m_insideServed[j], &m_insideServed[j] + 3, in);
                if (crustLeft[i]) {
                    continue;  // under the crust: as served
                }
                if (!ink(in, toHole[i], kFaceLine) && byCrust[i] <= kShade * kStep) {
                    for (int k = 0; k < 3; ++k) {
                        in[k] = static_cast<std::uint8_t>(static_cast<float>(in[k]) * kShadeTint[k]);
                    }
                }
            }
        }
    }
    const IntRect changed{bx0, by0, bx1 - bx0, by1 - by0};
    m_canvas.texture()->markDirty(changed);
    m_inside.texture()->markDirty(changed);
    dropLooseFace();
}

// A scrap that a bite left loose (the face that no crust holds any more, a
// sliver of crust) falls to the plate as crumbs rather than hover there.
void EatingShow::dropLooseFace() {
    const int bw = m_boxPx.w, bh = m_boxPx.h;
    if (bw <= 0 || bh <= 0) {
        return;
    }
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * bw + x); };
    const auto crustAt = [&](int x, int y) { return pixelAt(m_canvas, m_boxPx.x + x, m_boxPx.y + y); };
    const auto insideAt = [&](int x, int y) { return pixelAt(m_inside, m_boxPx.x + x, m_boxPx.y + y); };
    const auto shows = [&](int x, int y) { return crustAt(x, y)[3] >= 128 || insideAt(x, y)[3] >= 128; };
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(bw * bh));
    std::vector<std::pair<int, int>> part, todo;
    bool dropped = false;
    for (int sy = 0; sy < bh; ++sy) {
        for (int sx = 0; sx < bw; ++sx) {
            if (seen[at(sx, sy)] || !shows(sx, sy)) {
                continue;
            }
            // One piece of what shows.
            part.clear();
            todo.assign(1, {sx, sy});
            seen[at(sx, sy)] = 1;
            int crust = 0;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                part.emplace_back(x, y);
                crust += crustAt(x, y)[3] >= 128;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < bw && ny < bh && !seen[at(nx, ny)] && shows(nx, ny)) {
                            seen[at(nx, ny)] = 1;
                            todo.emplace_back(nx, ny);
                        }
                    }
                }
            }
            if (crust >= kScrap) {
                continue;
            }
            // It goes, with the soft fringe round it.
            Vec2 sum{0, 0};
            for (const auto& [x, y] : part) {
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= bw || ny >= bh) {
                            continue;
                        }
                        if ((dx == 0 && dy == 0) || !shows(nx, ny)) {
                            crustAt(nx, ny)[3] = 0;
                            insideAt(nx, ny)[3] = 0;
                        }
                    }
                }
                sum = sum + designOf(m_canvas, m_boxPx.x + x, m_boxPx.y + y);
            }
            const float n = static_cast<float>(part.size());
            throwCrumbs(sum * (1.0f / n), std::clamp(static_cast<int>(n / 400), 1, 2), 16 * m_scale.x);
            dropped = true;
        }
    }
    if (dropped) {
        m_canvas.texture()->markDirty(m_boxPx);
        m_inside.texture()->markDirty(m_boxPx);
    }
}

void EatingShow::bitten(Vec2 p, bool onFood, bool last) {
    if (!last) {
        // A bite that took some of the food, wherever the finger was.
        if (onFood || m_ate) {
            if (m_dropping < 0) {
                m_sinceBite = 0;
            }
            const Vec2 at = m_ate ? m_ateAt : p;
            throwCrumbs(at, 3, 36 * m_scale.x);
            chefEats(at);
        }
        return;
    }
    // The last bite: what was left is gulped down in a puff of crumbs.
    m_sinceBite = -1;
    m_dropping = -1;
    pose(1, 1, 0);
    // What was left, over the dish's box only (its pixels' middles, grown
    // to whole pixels): the crust over its inside.
    const IntRect left =
        m_canvas.pixelsOver({m_box.minX(), m_box.minY() - 1, m_box.size.width + 1, m_box.size.height + 2});
    const int x0 = left.x, x1 = left.x + left.w, y0 = left.y, y1 = left.y + left.h;
    if (left.isEmpty()) {
        chefTastes(true);
        awardSticker();
        return;
    }
    auto ghost = RenderTarget::create(x1 - x0, y1 - y0);
    // A clear to a colour makes the whole picture shown; every pixel is
    // then written.
    ghost->beginWithClear({0, 0, 0, 1});
    ghost->end();
    std::uint8_t* out = ghost->texture()->mutablePixels();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* top = pixelAt(m_canvas, x, y);
            const std::uint8_t* under = pixelAt(m_inside, x, y);
            std::uint8_t* d = out + static_cast<std::size_t>(((y - y0) * (x1 - x0) + (x - x0)) * 4);
            const int ta = top[3], ua = under[3] * (255 - ta) / 255, a = ta + ua;
            for (int k = 0; k < 3 && a > 0; ++k) {
                d[k] = static_cast<std::uint8_t>((top[k] * ta + under[k] * ua) / a);
            }
            d[3] = static_cast<std::uint8_t>(a);
        }
    }
    ghost->texture()->markDirty({0, 0, x1 - x0, y1 - y0});
    const Rect shown = m_canvas.areaOf(left);
    const Vec2 at{shown.minX() + shown.size.width * 0.5f, shown.minY() + shown.size.height * 0.5f};
    ghost->setPosition(m_view.convertToNodeSpace(at));
    RenderTarget* g = m_view.addChild(std::move(ghost), m_canvas.getLocalZOrder());
    // It swells a little and is gulped down to nothing, whole to the end.
    const Vec2 c = dishCentre();
    g->runAction(sequence(easeOut(scaleTo(0.06, 1.1f), 2), easeBackIn(scaleTo(0.16, 0)),
                          callFunc([g] { g->removeFromParent(); })));
    if (!m_box.isEmpty()) {
        throwCrumbs(c, 12, m_box.size.width * 0.45f);
    }
    if (m_dish) {
        auto accent = ParticleSystem::create(m_dish->accent);
        accent->setPosition(c);
        accent->setDuration(0.4f);
        accent->setAutoRemoveOnFinish(true);
        m_view.addChild(std::move(accent), kShowZ);
    }
    chefTastes(true);
    awardSticker();
}

// The dish squashes onto the plate and chews back to rest about the middle
// of its base.
void EatingShow::pose(float sx, float sy, float degrees, float dy) {
    const Vec2 pivot{m_box.origin.x + m_box.size.width * 0.5f, m_box.minY()};
    for (RenderTarget* rt : {&m_canvas, &m_inside}) {
        rt->setScale(1);
        rt->setRotation(0);
        rt->setPosition(m_rest);
        const Vec2 local = rt->nodeToParentTransform().inverse().apply(pivot);
        rt->setScale(sx, sy);
        rt->setRotation(degrees);
        const Vec2 moved = rt->nodeToParentTransform().apply(local);
        rt->setPosition(m_rest + (pivot - moved) + Vec2{0, dy});
    }
}

bool EatingShow::atRest() const {
    for (const RenderTarget* rt : {&m_canvas, &m_inside}) {
        if (rt->getScaleX() != 1 || rt->getScaleY() != 1 || rt->getRotation() != 0 ||
            rt->getPosition() != m_rest) {
            return false;
        }
    }
    return true;
}

Vec2 EatingShow::dishCentre() const {
    return {m_box.origin.x + m_box.size.width * 0.5f, m_box.origin.y + m_box.size.height * 0.5f};
}

void EatingShow::tick(float dt) {
    m_clock += dt;
    if (m_presentPending && !Engine::get().scenes().isFading()) {
        m_presentPending = false;
        present();
        m_dropping = 0;
        m_servedAt = m_clock;
        m_nextBlink = m_clock + 2.4f;
        if (m_chef) {
            m_chef->setVisible(true);
        }
    }
    if (m_dropping >= 0) {
        // The dish drops onto the plate, then squashes as at a bite.
        m_dropping += dt;
        const float u = std::min(1.0f, m_dropping / kDropSeconds);
        pose(1, 1, 0, kDropHeight * m_scale.y * (1 - u * u));
        if (u >= 1) {
            m_dropping = -1;
            m_sinceBite = 0;
        }
    }
    if (m_sinceBite >= 0) {
        m_sinceBite += dt;
        const float t = m_sinceBite;
        if (t < kSquashSeconds) {
            const float k = std::sin(3.14159265f * t / kSquashSeconds);
            pose(1 + kSquashX * k, 1 - kSquashY * k, 0);
        } else if (t < kSquashSeconds + kChewSeconds) {
            const float u = (t - kSquashSeconds) / kChewSeconds;
            const float k = kChew * std::sin(6.2831853f * u * 2) * (1 - u);
            pose(1 - k, 1 + k, 0);
        } else {
            m_sinceBite = -1;
            pose(1, 1, 0);
        }
    }
    if (!m_chef) {
        return;
    }
    // The chef pops in, then breathes; it blinks when its face is at rest.
    const float in = std::min(1.0f, (m_clock - m_servedAt) / 0.3f);
    const float pop = in < 1 ? std::sin(in * 2.2f) / std::sin(2.2f) : 1.0f;
    const float breath = 1 + 0.022f * std::sin(6.2831853f * m_clock / 2.4f);
    const float k = m_dish->chefScale * pop;
    m_chef->setScale(k * m_scale.x * (2 - breath), k * m_scale.y * breath);
    if (m_cheering) {
        return;
    }
    while (!m_faces.empty() && m_clock >= m_faces.front().first) {
        chefFace(m_faces.front().second);
        m_faces.erase(m_faces.begin());
    }
    if (m_faceUntil >= 0 && m_clock >= m_faceUntil) {
        m_faceUntil = -1;
        chefFace(kChefRest);
    }
    if (m_faceUntil < 0) {
        if (m_clock >= m_nextBlink) {
            chefFace(kChefBlink);
        }
        if (m_clock >= m_nextBlink + 0.13f) {
            chefFace(kChefRest);
            m_nextBlink = m_clock + 2.2f + 1.6f * m_random.next01();
        }
    }
}

void EatingShow::chefFace(const char* face) {
    if (m_chef && m_chef->getTexture()->name() != face) {
        m_chef->setTexture(face);
        m_chef->setAnchorPoint({0.5f, 0});
    }
}

// How far the chef leans toward the dish (degrees).
float EatingShow::lean() const {
    return dishCentre().x > m_dish->chefFoot.x * m_scale.x ? -9.0f : 9.0f;
}

// A cheer at the last bite.
void EatingShow::chefTastes(bool last) {
    if (!m_chef || !last) {
        return;
    }
    const Vec2 foot{m_dish->chefFoot.x * m_scale.x, m_dish->chefFoot.y * m_scale.y};
    m_chef->stopAllActions();
    m_chef->setPosition(foot);
    m_chef->setRotation(0);
    m_faces.clear();
    m_cheering = true;
    chefFace(kChefCheer);
    m_chef->runAction(jumpTo(0.7, foot, 10 * m_scale.y, 2));
}

// A bite of the dish flies to the chef, who opens wide, chews and reacts:
// the dish's own face every other bite, "mmm" faces in turn between.
void EatingShow::chefEats(Vec2 from) {
    if (!m_chef || m_cheering) {
        return;
    }
    const Vec2 foot{m_dish->chefFoot.x * m_scale.x, m_dish->chefFoot.y * m_scale.y};
    const Vec2 mouth{foot.x, foot.y + kMouthHeight * m_dish->chefScale * m_scale.y};
    // The bite flies from the dish into its mouth, shrinking as it goes.
    Node* morsel = nullptr;
    if (m_morsel) {
        morsel = m_view.addChild(std::move(m_morsel), kChefZ + 1);
    } else {
        morsel = addSprite(m_view, m_dish->crumbs[m_tastes % 3], from, kChefZ + 1, 1.5f * m_scale.x,
                           1.5f * m_scale.y);
    }
    // Its arc ends in the mouth, never over the eyes.
    morsel->runAction(sequence(spawn(jumpTo(kMorselSeconds, mouth, 40 * m_scale.y, 1),
                                     easeOut(scaleTo(kMorselSeconds, 0.18f), 0.5f)),
                               callFunc([morsel] { morsel->removeFromParent(); })));
    morsel->runAction(rotateBy(kMorselSeconds, lean() * 12));
    // A few crumbs fly from its mouth as it chomps.
    for (int k = 0; k < 3; ++k) {
        Sprite* bit =
            addSprite(m_view, m_dish->crumbs[k], mouth, kChefZ + 1, 0.6f * m_scale.x, 0.6f * m_scale.y);
        bit->setVisible(false);
        const Vec2 to{mouth.x + (static_cast<float>(k) - 1) * 26 * m_scale.x, mouth.y - 34 * m_scale.y};
        bit->runAction(sequence(delay(kMorselSeconds), show(),
                                spawn(jumpTo(0.35, to, 16 * m_scale.y, 1), fadeOut(0.35)),
                                callFunc([bit] { bit->removeFromParent(); })));
    }
    m_chef->stopAllActions();
    m_chef->setPosition(foot);
    chefFace(kChefOpen);
    m_faces.clear();
    float t = m_clock + kMorselSeconds;
    for (int k = 0; k < 4; ++k, t += kChewStep) {
        m_faces.emplace_back(t, kChefChews[k % 2]);
    }
    const char* reaction = m_tastes % 2 == 0 ? m_dish->taste : kChefTastes[(m_tastes / 2) % 3];
    m_faces.emplace_back(t, reaction);
    ++m_tastes;
    m_faceUntil = t + kReactionSeconds;
    // It leans toward the dish for the bite, and hops as it swallows.
    m_chef->runAction(sequence(rotateTo(0.1, lean()), delay(kMorselSeconds), rotateTo(0.2, 0)));
    m_chef->runAction(sequence(delay(t - m_clock), jumpTo(0.28, foot, 6 * m_scale.y, 1)));
}

// Crumbs hop off the bite and settle on the plate, where they stay.
void EatingShow::throwCrumbs(Vec2 from, int count, float spread) {
    if (!m_dish) {
        return;
    }
    const Vec2 c{m_plate.origin.x + m_plate.size.width * 0.5f, m_plate.origin.y + m_plate.size.height * 0.5f};
    const float rx = m_plate.size.width * 0.5f, ry = m_plate.size.height * 0.5f;
    for (int i = 0; i < count && m_crumbs.size() < kMaxCrumbs; ++i) {
        // Near the bite, mostly in front of it, anywhere on the plate.
        Vec2 to = from;
        bool onPlate = false;
        for (int tries = 0; tries < 6 && !onPlate; ++tries) {
            to = {from.x + spread * m_random.minus1to1(), from.y - (6 + 64 * m_random.next01()) * m_scale.y};
            const float nx = rx > 0 ? (to.x - c.x) / rx : 0, ny = ry > 0 ? (to.y - c.y) / ry : 0;
            onPlate = nx * nx + ny * ny < 0.85f;
        }
        if (!onPlate) {
            const float a = 6.2831853f * m_random.next01(), r = 0.9f * std::sqrt(m_random.next01());
            to = {c.x + rx * r * std::cos(a), c.y + ry * r * std::sin(a)};
        }
        const char* file = m_dish->crumbs[m_crumbs.size() % 3];
        const float k = 0.55f + 0.6f * m_random.next01();
        Sprite* crumb =
            addSprite(m_view, file, from, m_canvas.getLocalZOrder(), k * m_scale.x, k * m_scale.y);
        crumb->setName("crumb");
        crumb->setRotation(360 * m_random.next01());
        const double hop = 0.32 + 0.16 * m_random.next01();
        const Vec2 settle{to.x + 3 * m_random.minus1to1(), to.y};
        crumb->runAction(sequence(jumpTo(hop, to, (16 + 22 * m_random.next01()) * m_scale.y, 1),
                                  jumpTo(0.12, settle, 4 * m_scale.y, 1)));
        crumb->runAction(rotateBy(hop, 200 * m_random.minus1to1()));
        m_crumbs.push_back(crumb);
    }
}

// The dish's own sticker: it grows out of the star, then flies to the
// corner of the table and stays; it is kept in the settings store.
void EatingShow::awardSticker() {
    if (!m_dish) {
        return;
    }
    const std::string key = stickerKey(m_dish->index);
    if (!Engine::get().settings().getBool(key)) {
        storeSetting(key, true);
    }
    if (m_sticker) {
        return;
    }
    const Vec2 c = dishCentre();
    m_sticker = addSprite(m_view, m_dish->sticker, c, kShowZ, 0, 0);
    const Vec2 corner{kStickerCorner.x * m_scale.x, kStickerCorner.y * m_scale.y};
    m_sticker->runAction(
        sequence(delay(0.7), easeBackOut(scaleTo(0.3, m_scale.x, m_scale.y)), delay(0.5),
                 spawn(easeOut(moveTo(0.55, corner), 2),
                       scaleTo(0.55, kStickerScale * m_scale.x, kStickerScale * m_scale.y))));
    m_sticker->runAction(sequence(delay(1.5), rotateTo(0.55, -10)));
}
