/*
 * Moves props by handing each node a function from elapsed seconds to a pose, together with how
 * long it lasts. A pick-up starts in popUp(), which also hangs a shadow and a glow under the prop
 * as named children; land(), wobble() and settle() read the pose shown at that moment, take those
 * children off and run back to rest from there. Glow pictures are computed from a texture's alpha
 * through a distance field, for one picture or for a whole group. What lasts between calls is the
 * named children on the nodes and a small cache of glow textures.
 */
#include "shared/Motion.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace motion {
namespace {
constexpr float kPi = 3.14159265f;

// Clamped at both ends, so a pose asked for after its time stays at its final value.
float progress(float t, float seconds) {
    return std::clamp(t / seconds, 0.0f, 1.0f);
}
}  // namespace

namespace {
constexpr const char* kShadowName = "liftShadow";
constexpr const char* kGlowName = "liftGlow";
constexpr const char* kTargetGlowName = "targetGlow";

// The held pose, reached at the pop's end.
engine::Pose held() {
    engine::Pose p;
    p.scaleX = p.scaleY = kHeldScale;
    p.offset = {0, kHeldRaise};
    p.rotation = kHeldTilt;
    return p;
}

// From the pose the node shows now back to rest over kSettleSeconds, with
// the motion's own change on top.
engine::Pose fromHeld(const engine::Pose& start, float t, const engine::Pose& change) {
    // k runs from 1 to 0, and each scale shrinks its distance from 1: halfway, at 0.06 s, a held
    // scale of 1.22 has come down to 1.11. The change's scale multiplies, while its offset and
    // rotation add.
    const float k = 1 - std::clamp(t / kSettleSeconds, 0.0f, 1.0f);
    engine::Pose p;
    p.offset = {start.offset.x * k + change.offset.x, start.offset.y * k + change.offset.y};
    p.scaleX = (1 + (start.scaleX - 1) * k) * change.scaleX;
    p.scaleY = (1 + (start.scaleY - 1) * k) * change.scaleY;
    p.rotation = start.rotation * k + change.rotation;
    return p;
}

// The names are the only record of what was added; a missing child is skipped, so a node that was
// never lifted can pass through here too.
void dropShadow(engine::Node& node) {
    for (const char* name : {kShadowName, kGlowName, kTargetGlowName}) {
        if (engine::Node* s = node.getChildByName(name)) {
            s->removeFromParent();
        }
    }
}

// A glow round a mask: the mask (1 where something is drawn, w x h, with
// a margin of at least kGlowPixels / 2 + 2) grown by kGlowPixels and soft
// at the rim, white (a sprite's colour tints it).
constexpr int kGlowPixels = 11;        // the held prop's glow, at half resolution
constexpr int kTargetGlowPixels = 16;  // its target's, wider
// Sized for the wider glow (16 / 2 + 2 = 10 cells), so the narrower one fits in the same margin.
constexpr int kGlowPad = kTargetGlowPixels / 2 + 2;
// Expects d to hold 0 at drawn cells and kFar elsewhere, and overwrites its own copy with
// distances. A straight step costs 3 and a diagonal one 4, near 3 times the square root of 2, so a
// cell two across and one down from the drawing gets 3 + 4 = 7, or 2.33 pixels.
std::shared_ptr<engine::Texture> glowFromMask(std::vector<int> d, int w, int h, const std::string& name,
                                              float pixels = kGlowPixels) {
    // Chamfer distance (in thirds of a pixel) to the drawn part: 0 there.
    auto at = [&](int x, int y) -> int& { return d[static_cast<std::size_t>(y * w + x)]; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int& v = at(x, y);
            if (x > 0)
                v = std::min(v, at(x - 1, y) + 3);
            if (y > 0)
                v = std::min(v, at(x, y - 1) + 3);
            if (x > 0 && y > 0)
                v = std::min(v, at(x - 1, y - 1) + 4);
            if (x + 1 < w && y > 0)
                v = std::min(v, at(x + 1, y - 1) + 4);
        }
    }
    // The first pass carried distances rightwards and down; this one must run backwards, so that
    // the neighbours to the right and below are already final when they are read.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            int& v = at(x, y);
            if (x + 1 < w)
                v = std::min(v, at(x + 1, y) + 3);
            if (y + 1 < h)
                v = std::min(v, at(x, y + 1) + 3);
            if (x + 1 < w && y + 1 < h)
                v = std::min(v, at(x + 1, y + 1) + 4);
            if (x > 0 && y + 1 < h)
                v = std::min(v, at(x - 1, y + 1) + 4);
        }
    }
    engine::ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<std::size_t>(w * h) * 4, 255);
    // Full strength up to solid, nothing from edge on, and a squared fall between. With 11 pixels
    // these are 3.025 and 5.5, so a distance of 4 gives about 0.61, squared 0.37, and an alpha of
    // 93.
    const float solid = pixels / 2.0f * 0.55f, edge = pixels / 2.0f;
    for (int i = 0; i < w * h; ++i) {
        const float dist = static_cast<float>(d[static_cast<std::size_t>(i)]) / 3.0f;
        const float a = std::clamp((edge - dist) / (edge - solid), 0.0f, 1.0f);
        img.rgba[static_cast<std::size_t>(i) * 4 + 3] = static_cast<std::uint8_t>(255 * a * a);
    }
    return std::make_shared<engine::Texture>(std::move(img), name);
}

// Far beyond any glow's edge, yet small enough that adding a step's 3 or 4 cannot overflow an int.
constexpr int kFar = 1 << 20;

// The glow round one picture, at half its resolution. The last few are
// kept, so a prop taken again costs nothing.
std::shared_ptr<engine::Texture> glowOf(const std::shared_ptr<engine::Texture>& picture) {
    // Keyed by texture name, so pictures that share a name share a glow. A hit does not renew an
    // entry: the ninth glow pushes out the one made earliest.
    static std::deque<std::pair<std::string, std::shared_ptr<engine::Texture>>> kept;
    for (const auto& [name, glow] : kept) {
        if (name == picture->name()) {
            return glow;
        }
    }
    const std::uint8_t* px = picture->pixels();
    if (!px || picture->width() < 4 || picture->height() < 4) {
        return nullptr;
    }
    // Halving rounds up so that an odd last column keeps a cell: a width of 101 gives 51 + 20 =
    // 71, and pixel 100 lands in cell 60.
    const int w = (picture->width() + 1) / 2 + 2 * kGlowPad, h = (picture->height() + 1) / 2 + 2 * kGlowPad;
    std::vector<int> d(static_cast<std::size_t>(w * h), kFar);
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            // One pixel with alpha above 110 marks the cell its block of four shares; a fainter
            // rim does not count as drawn.
            if (px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture->width()) +
                    static_cast<std::size_t>(x)) *
                       4 +
                   3] > 110) {
                d[static_cast<std::size_t>((y / 2 + kGlowPad) * w + x / 2 + kGlowPad)] = 0;
            }
        }
    }
    // refreshLift() compares against this "#glow" suffix; the two must stay the same.
    auto glow = glowFromMask(std::move(d), w, h, picture->name() + "#glow");
    kept.emplace_back(picture->name(), glow);
    if (kept.size() > 8) {
        kept.pop_front();
    }
    return glow;
}

// The pick-up in three beats: a quick squash down (the anticipation), a
// stretch up past the held pose, and a follow-through that rings down into
// it with a little sway.
engine::Pose popPose(float t, float foot) {
    const engine::Pose h = held();
    engine::Pose p;
    // The crouch ends at scales 1.12 and 0.88, the very numbers the stretch below starts from.
    // Changing one without the other makes the prop jump between beats.
    if (t < kPopCrouch) {
        const float a = std::sin(0.5f * kPi * t / kPopCrouch);
        p.scaleX = 1 + 0.12f * a;
        p.scaleY = 1 - 0.12f * a;
        // Scaling works about the anchor, foot points above the base, so the shrink would lift the
        // base; with foot at 50 and a scale of 0.88 this moves the prop 6 points down to cancel
        // that.
        p.offset = {0, foot * (p.scaleY - 1)};  // crouched on its foot
        return p;
    }
    if (t < kPopSeconds) {
        const float u = (t - kPopCrouch) / (kPopSeconds - kPopCrouch);
        const float e = 1 - (1 - u) * (1 - u);  // fast off the table, slowing at the top
        // At e = 1 the stretch reaches scales 1.16 and 1.36 and a raise of 26, which is where the
        // ring starts with its value of 1.
        p.scaleX = 1.12f + (h.scaleX - 0.06f - 1.12f) * e;
        p.scaleY = 0.88f + (h.scaleY + 0.14f - 0.88f) * e;
        p.offset = {0, (h.offset.y + 10) * e + foot * -0.12f * (1 - e)};
        p.rotation = h.rotation * e;
        return p;
    }
    const float k = progress(t - kPopSeconds, kPopRingSeconds);
    // The cosine crosses zero at k = 0.2 and 0.6, so the prop dips below the held size once before
    // it comes to rest at k = 1.
    const float ring = std::cos(2.5f * kPi * k) * (1 - k) * (1 - k);  // 1 -> rings down to 0
    p.scaleX = h.scaleX - 0.06f * ring;
    p.scaleY = h.scaleY + 0.14f * ring;
    p.offset = {0, h.offset.y + 10 * ring};
    p.rotation = h.rotation + 5 * std::sin(2 * kPi * k) * (1 - k);
    return p;
}
}  // namespace

void popUp(engine::Node& node) {
    // Measured once here, in the parent's points; the pose function keeps the number, not the
    // node.
    const float foot = node.getAnchorPoint().y * node.getBoundingBox().size.height;
    node.setFlourish(
        [foot](float t) {
            if (t < kPopSeconds + kPopRingSeconds) {
                return popPose(t, foot);
            }
            // Held, it sways a little on the finger and breathes.
            const float u = t - kPopSeconds - kPopRingSeconds;
            // Both sines start at 0, so this takes over from the ring without a step. The breath
            // runs at twice the sway's rate, two for each 0.9 s swing.
            engine::Pose p = held();
            p.rotation += kHeldSway * std::sin(2 * kPi * u / kHeldSwaySeconds);
            p.scaleY *= 1 + 0.02f * std::sin(4 * kPi * u / kHeldSwaySeconds);
            return p;
        },
        1e9f);
    dressLift(node);
}

// The glow's texture name tells which picture it was made for. While that still matches, or when
// the node has no glow, nothing is rebuilt.
void refreshLift(engine::Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    const auto* glow = dynamic_cast<const engine::Sprite*>(node.getChildByName(kGlowName));
    if (sprite && glow && sprite->getTexture() && glow->getTexture() &&
        glow->getTexture()->name() != sprite->getTexture()->name() + "#glow") {
        dressLift(node);
    }
}

// The old children have to go first: outline() adds nothing while a child of that name exists, so
// a changed picture would keep its former glow.
void dressLift(engine::Node& node) {
    // The soft shadow on the table under what is held, below its picture.
    dropShadow(node);
    // It lies under the drawn part of the picture (not its transparent
    // margin), a little below it, no wider than a plate.
    const engine::Size size = node.getContentSize();
    float left = 0, bottom = 0, width = size.width;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture()) {
        (void)sprite->getTexture()->pixels();  // the drawn box is known once the pixels are
        const engine::IntRect drawn = sprite->getTexture()->coverage().box;
        // The box counts rows from the top while node points count from the bottom: for a height
        // of 100, a box at y 10 that is 70 tall leaves bottom = 20. A box of 2 pixels or less
        // falls back to the whole picture.
        if (drawn.w > 2 && drawn.h > 2) {
            left = static_cast<float>(drawn.x);
            width = static_cast<float>(drawn.w);
            bottom = size.height - static_cast<float>(drawn.y + drawn.h);
        }
    }
    // A drawn width of 100 gives 70, while 300 would give 210 and is held to 170.
    const float across = std::clamp(width * 0.7f, 40.0f, 170.0f);
    auto shadow = engine::Sprite::create("lift_shadow.png");
    shadow->setName(kShadowName);
    // The shadow is a child and inherits the prop's scale, so the raise is divided by it: at scale
    // 0.5 the 16 points become 32. The floor of 0.1 avoids dividing by zero, and abs() copes with
    // a mirrored prop.
    shadow->setPosition(left + width / 2,
                        bottom + 4 - kHeldRaise / std::max(0.1f, std::abs(node.getScaleY())));
    shadow->setScale(across / 128 / std::max(0.1f, std::abs(node.getScaleX())),
                     across * 0.22f / 40 / std::max(0.1f, std::abs(node.getScaleY())));
    node.addChild(std::move(shadow), -1);
    outline(node, kGlowName, {255, 255, 255});
}

// Does nothing for a node that is no sprite, has no texture or already has a child of this name,
// and adds no glow when glowOf() returns null.
void outline(engine::Node& node, const char* name, engine::Color3B colour) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (!sprite || !sprite->getTexture() || node.getChildByName(name)) {
        return;
    }
    auto glow = glowOf(sprite->getTexture());
    if (!glow) {
        return;
    }
    // Half resolution: twice the size, centred on the picture, below it.
    auto g = engine::Sprite::createWithTexture(std::move(glow));
    g->setName(name);
    g->setScale(2);
    const engine::Size size = node.getContentSize();
    g->setPosition(size.width / 2, size.height / 2);
    g->setColor(colour);
    node.addChild(std::move(g), -1);
}

void land(engine::Node& node) {
    // The pose must be read before setFlourish() puts the new motion in its place, or the drop
    // would not start from the lift.
    const engine::Pose start = node.pose();
    // The squash keeps the foot on the surface.
    const float foot = node.getAnchorPoint().y * node.getBoundingBox().size.height;
    dropShadow(node);
    node.setFlourish(
        [start, foot](float t) {
            // It drops the rest of the way in kLandFall, squashes flat on
            // the contact, springs back a little tall and settles.
            const float fall = std::clamp(t / kLandFall, 0.0f, 1.0f);
            // Squaring makes the drop gather speed: halfway through the time, three quarters of
            // the lift is still left.
            const float k = 1 - fall * fall;
            engine::Pose p;
            p.offset = {start.offset.x * k, start.offset.y * k};
            p.rotation = start.rotation * k;
            float sx = 1 + (start.scaleX - 1) * k, sy = 1 + (start.scaleY - 1) * k;
            if (t > kLandFall) {
                // A damped spring: flattest just after the contact, tallest
                // about 0.1 s after the drop, at rest by kLandSeconds.
                const float after = t - kLandFall;
                const float u = progress(after, kLandSeconds - kLandFall);
                // The sine is 0 at the contact and first peaks 0.03 s later, where the squash is
                // about 0.14 and the height 0.86. Its negative half makes the prop tall, and (1 -
                // u) brings it to exactly 0 at the end.
                const float squash =
                    0.18f * std::sin(kPi * after / kLandRebound) * std::exp(-5.0f * after) * (1 - u);
                sx = 1 + squash * 0.9f;
                sy = 1 - squash;
                p.offset.y += foot * (sy - 1);
            }
            p.scaleX = sx;
            p.scaleY = sy;
            return p;
        },
        kLandSeconds);
}

// For pictures that belong together, call this on each with the same pivot; the position is read
// once, at the start.
void cheer(engine::Node& node, engine::Vec2 pivot) {
    const engine::Vec2 at = node.getPosition();
    node.setFlourish(
        [at, pivot](float t) {
            // Squash, hop up stretched, land squashed, settle: about its
            // group's foot, so a bowl's back and front keep together.
            const float u = progress(t, kCheerSeconds);
            float sx = 1, sy = 1, hop = 0;
            // The beats meet without a jump: the crouch ends at 1.09 and 0.91, where the hop
            // begins, and the hop ends at scale 1, where the landing begins.
            if (u < 0.18f) {
                const float a = std::sin(kPi * u / 0.36f);
                sx = 1 + 0.09f * a;
                sy = 1 - 0.09f * a;
            } else if (u < 0.55f) {
                const float v = (u - 0.18f) / 0.37f;
                const float s = std::sin(kPi * v);
                hop = 16 * s;
                sx = 1 + 0.09f * (1 - v) - 0.05f * s;
                sy = 1 - 0.09f * (1 - v) + 0.08f * s;
            } else {
                const float v = (u - 0.55f) / 0.45f;
                // The squash is over at v = 0.625, where min() holds the sine at pi; the rest of
                // the time is stillness.
                const float squash = 0.07f * std::sin(kPi * std::min(1.0f, v * 1.6f)) * (1 - v);
                sx = 1 + squash;
                sy = 1 - squash;
            }
            engine::Pose p;
            p.scaleX = sx;
            p.scaleY = sy;
            // Moving by the distance to the pivot times (scale - 1) makes the scaling work about
            // the pivot: a picture 100 points above it comes down 9 when the height is 0.91.
            p.offset = {(at.x - pivot.x) * (sx - 1), (at.y - pivot.y) * (sy - 1) + hop};
            return p;
        },
        kCheerSeconds);
}

void wobble(engine::Node& node) {
    const engine::Pose start = node.pose();
    dropShadow(node);
    node.setFlourish(
        [start](float t) {
            const float u = progress(t, kWobbleSeconds);
            engine::Pose change;
            // Two full swings that fade to 0, laid over a return from the lift that is done after
            // the first 0.12 s.
            change.rotation = 9 * std::sin(4 * kPi * u) * (1 - u);
            return fromHeld(start, t, change);
        },
        kWobbleSeconds);
}

// Also ends a beckon, as dropShadow() takes the target's glow too. That glow hangs on the group's
// first node alone, so settling another member leaves it in place.
void settle(engine::Node& node) {
    const engine::Pose start = node.pose();
    dropShadow(node);
    node.setFlourish([start](float t) { return fromHeld(start, t, engine::Pose{}); }, kSettleSeconds);
}

void bob(engine::Node& node) {
    node.setFlourish(
        [](float t) {
            const float u = progress(t, kBobSeconds);
            // Starts and ends with no speed as well as no offset, so one breath can follow another
            // smoothly; the top, 5 points up, comes at 0.7 s.
            const float breath = 0.5f * (1 - std::cos(2 * kPi * u));  // 0 -> 1 -> 0
            engine::Pose p;
            p.offset = {0, 5 * breath};
            p.scaleX = 1 + 0.015f * breath;
            p.scaleY = 1 + 0.03f * breath;
            return p;
        },
        kBobSeconds);
}

void beckon(engine::Node& node, bool glow) {
    node.setFlourish(
        [](float t) {
            const float s = std::sin(kPi * t / 0.7f);
            engine::Pose p;
            // The squared sine swells once every 0.7 s, the same period as the glow's two 0.35 s
            // fades in beckonAll().
            p.scaleX = p.scaleY = 1 + 0.045f * s * s;
            return p;
        },
        1e9f);
    // beckonAll() calls back with glow false, which ends the recursion; the swell is merely set a
    // second time.
    if (glow) {
        beckonAll({&node});
    }
}

void glowAround(const std::vector<engine::Node*>& group, const char* name, engine::Color3B colour) {
    // The union of the group's pictures, in the parent's points, drawn at
    // half a point per pixel.
    std::vector<const engine::Sprite*> sprites;
    engine::Rect all;
    for (engine::Node* n : group) {
        const auto* sp = dynamic_cast<const engine::Sprite*>(n);
        // A turned picture is left out because its bounding box no longer maps straight onto its
        // pixels.
        if (!sp || !sp->getTexture() || !sp->getTexture()->pixels() || n->getRotation() != 0) {
            continue;
        }
        const engine::Rect b = n->getBoundingBox();
        // The first box replaces the empty one; a union with that would stretch the glow to the
        // origin.
        if (sprites.empty()) {
            all = b;
        } else {
            const float x0 = std::min(all.minX(), b.minX()), y0 = std::min(all.minY(), b.minY());
            all = engine::Rect(x0, y0, std::max(all.maxX(), b.maxX()) - x0,
                               std::max(all.maxY(), b.maxY()) - y0);
        }
        sprites.push_back(sp);
    }
    // Returning here leaves an earlier glow of this name in place, as it is removed only further
    // down.
    if (sprites.empty() || all.size.width < 4 || all.size.height < 4) {
        return;
    }
    constexpr float kPerPoint = 0.5f;
    const int w = static_cast<int>(all.size.width * kPerPoint) + 2 * kGlowPad;
    const int h = static_cast<int>(all.size.height * kPerPoint) + 2 * kGlowPad;
    std::vector<int> d(static_cast<std::size_t>(w * h), kFar);
    for (const engine::Sprite* sp : sprites) {
        const engine::Texture& t = *sp->getTexture();
        const std::uint8_t* px = t.pixels();
        const engine::Rect b = sp->getBoundingBox();
        // Every other pixel of the picture is enough at half resolution.
        for (int y = 0; y < t.height(); y += 2) {
            for (int x = 0; x < t.width(); x += 2) {
                if (px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) +
                        static_cast<std::size_t>(x)) *
                           4 +
                       3] <= 110) {
                    continue;
                }
                const float vx =
                    b.minX() + (static_cast<float>(x) + 0.5f) / static_cast<float>(t.width()) * b.size.width;
                // Picture rows run down from the top while the parent's y runs up, hence the count
                // from maxY(); the 0.5 takes the pixel's centre.
                const float vy = b.maxY() - (static_cast<float>(y) + 0.5f) / static_cast<float>(t.height()) *
                                                b.size.height;
                // With the union's left edge at 100, a point at 140 falls in cell 40 * 0.5 + 10 =
                // 30.
                const int cx = static_cast<int>((vx - all.minX()) * kPerPoint) + kGlowPad;
                const int cy = static_cast<int>((all.maxY() - vy) * kPerPoint) + kGlowPad;
                if (cx >= 0 && cx < w && cy >= 0 && cy < h) {
                    d[static_cast<std::size_t>(cy * w + cx)] = 0;
                }
            }
        }
    }
    // Under the first of them (drawn first), in its own points.
    engine::Node& host = *group.front();
    if (engine::Node* old = host.getChildByName(name)) {
        old->removeFromParent();
    }
    auto g = engine::Sprite::createWithTexture(
        glowFromMask(std::move(d), w, h, std::string(name) + "#group", kTargetGlowPixels));
    g->setName(name);
    // The glow inherits the host's scale, so it is divided out: a cell covers 2 points, and under
    // a host at 0.5 the glow needs scale 4. The floor keeps a host scaled to 0 from dividing by
    // zero.
    const float sx = std::max(0.01f, std::abs(host.getScaleX())),
                sy = std::max(0.01f, std::abs(host.getScaleY()));
    g->setScale(1 / kPerPoint / sx, 1 / kPerPoint / sy);
    const engine::Rect hb = host.getBoundingBox();
    const engine::Vec2 mid{(all.minX() + all.maxX()) / 2, (all.minY() + all.maxY()) / 2};
    // From the parent's points to the host's own: a middle 50 points right of the box's left edge
    // is at 100 when the host's scale is 0.5.
    g->setPosition((mid.x - hb.minX()) / sx, (mid.y - hb.minY()) / sy);
    g->setColor(colour);
    host.addChild(std::move(g), -1);
}

void present(engine::Node& node, engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 at = node.getPosition();
    node.setFlourish(
        [at, from, to](float t) {
            const float u = progress(t, kPresentSeconds);
            // Eases in and out, so the carry starts and stops without a jerk.
            const float e = u * u * (3 - 2 * u);
            const float grow = 1 + 0.15f * e;
            float sx = grow, sy = grow, hop = 0;
            if (t > kPresentSeconds) {  // then it hops for joy, squashing as it lands
                // k restarts at 0 with every hop, where both the height and the squash are 0, so
                // the hops join up. The squash takes the first fifth of each.
                const float k = std::fmod(t - kPresentSeconds, kPresentHop) / kPresentHop;
                hop = 14 * std::sin(kPi * k);
                const float squash = k < 0.2f ? 0.06f * std::sin(kPi * k / 0.2f) : 0;
                sx *= 1 + squash;
                sy *= 1 - squash;
            }
            engine::Pose p;
            p.scaleX = sx;
            p.scaleY = sy;
            // Besides the trip, each picture moves away from `from` as it grows, so pictures given
            // the same points keep their places relative to one another.
            p.offset = {(to.x - from.x) * e + (at.x - from.x) * (sx - 1),
                        (to.y - from.y) * e + (at.y - from.y) * (sy - 1) + hop};
            p.rotation = 3 * std::sin(kPi * u);
            return p;
        },
        1e9f);
}

void beckonAll(const std::vector<engine::Node*>& group) {
    for (engine::Node* n : group) {
        beckon(*n, false);
    }
    glowAround(group, kTargetGlowName, {255, 206, 64});
    // glowAround() may have added nothing, so the glow is looked up by name instead of being taken
    // for granted.
    if (engine::Node* glow = group.empty() ? nullptr : group.front()->getChildByName(kTargetGlowName)) {
        glow->runAction(
            engine::repeatForever(engine::sequence(engine::fadeTo(0.35, 110), engine::fadeTo(0.35, 255))));
    }
}

// The node keeps tick as long as it lives, so whatever tick refers to must live at least as long.
std::unique_ptr<Watch> Watch::create(std::function<void()> tick) {
    auto w = std::make_unique<Watch>();
    w->m_tick = std::move(tick);
    w->scheduleUpdate();
    return w;
}

void Watch::update(float /*dt*/) {
    // Calling an empty std::function would throw, so a watch without a tick does nothing.
    if (m_tick) {
        m_tick();
    }
}

}  // namespace motion
