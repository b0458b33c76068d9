// Samosa, view 4: chopping.
#include "recipes/samosa/SamosaView_4.h"

#include "app/GameState.h"
#include "engine/Actions.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kKnifeHome{867, 357};
constexpr Vec2 kPlateStart{-137, 240};
constexpr Vec2 kPlateHome{137, 247};
constexpr Vec2 kOnPlate{145, 270};
// The vegetable's home: a design point plus an unscaled offset.
constexpr Vec2 kVegetableDesign{396, 572};
constexpr Vec2 kVegetableOffset{100, -300};

// The knife's cut path, points 1 to 11: 1..3 the first cut of vegetable 1,
// 4..11 the chop.
constexpr Vec2 kCutPath[] = {{503, 295}, {504, 227}, {505, 179}, {443, 299}, {439, 271}, {443, 211},
                             {550, 276}, {554, 255}, {554, 189}, {448, 252}, {684, 252}};

// The vegetable's pictures by stage, for vegetable 1..4: whole, chopped,
// and the halves that only vegetable 1 shows after its first cut.
constexpr const char* kWhole = "veg_%d_1.png";
constexpr const char* kChopped = "veg_%d_4.png";
constexpr const char* kHalved = "veg_1_2.png";

// Screen units: where the knife leaves to, how far plate and vegetable go left.
constexpr float kKnifeExitX = 1200;
constexpr float kLeaveLeft = 500;

// Tag of the vegetable's way home after a missed plate: a pick-up ends it.
constexpr int kWayHomeTag = 1;

std::string vegetableFile(const char* format, int number) {
    char name[24];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

Vec2 vegetableHome(const LayoutFactors& f) {
    return f.at(kVegetableDesign) + kVegetableOffset;
}

// Cut point 1..11.
Vec2 cutPoint(const LayoutFactors& f, int number) {
    const Vec2 p = kCutPath[number - 1];
    return f.at(p);
}

// Gives sprite another picture, as a step of a sequence.
ActionPtr picture(Sprite* sprite, std::string file) {
    return callFunc([sprite, file] { sprite->setTexture(file); });
}
}  // namespace

std::unique_ptr<SamosaView_4> SamosaView_4::create() {
    return buildLayer<SamosaView_4>();
}

std::unique_ptr<Scene> SamosaView_4::createScene() {
    return sceneWith<SamosaView_4>();
}

bool SamosaView_4::init() {
    m_number = WHichBhel_VegCutting;
    m_cuts = m_number == 1 ? 0 : 1;
    frame.build(*this, kName);
    ViewFrame::Pictures pictures{"samosaTitle.png"};
    pictures.order = ViewFrame::PictureOrder::DustTitleTable;
    frame.addCommonPictures(pictures);
    createProps();
    TouchOn();
    frame.hintLayer->OneWayHint(0.3f, m_knife->getPosition(), m_vegetable->getPosition());
    return true;
}

void SamosaView_4::createProps() {
    frame.prop("Common_Board.png", 526, 246);
    m_vegetable = frame.prop(vegetableFile(kWhole, m_number), 0, 0);
    m_vegetable->setPosition(vegetableHome(frame));
    m_plate = frame.prop("Common_plate.png", kPlateStart);
    m_knife = frame.prop("Common_Knife_icon.png", kKnifeHome, 0, 0.7f);

    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [this](Vec2 p) { onTouchMoved(p); },
                 [this](Vec2 p) { onTouchEnded(p); });
}

// Neither a drag nor a running action stops a pick-up here: the knife can be
// taken on its cut path, the vegetable on its way home. A step whose success
// is under way takes no pick-up: a knife taken during the chop would still be
// held when the plate step begins.
void SamosaView_4::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    if (frame.isSuccessPending()) {
        return;
    }
    if (frame.seqNo() == 1 && m_knife->getBoundingBox().containsPoint(p)) {
        frame.take(m_knife, -1);
    } else if (frame.seqNo() == 2 && m_vegetable->getBoundingBox().containsPoint(p)) {
        // The finger wins over the way home, which would pull the vegetable
        // off the plate after a later hit.
        m_vegetable->stopActionByTag(kWayHomeTag);
        frame.take(m_vegetable, -1);
    }
}

void SamosaView_4::onTouchMoved(Vec2 p) {
    if (!frame.isDragging()) {
        return;
    }
    frame.follow(p);
    if (frame.seqNo() == 1) {
        m_knife->setTexture("Common_Knife_use.png");
    } else if (frame.seqNo() == 2) {
        m_vegetable->setLocalZOrder(4);
    }
}

void SamosaView_4::onTouchEnded(Vec2 p) {
    if (!frame.isDragging()) {
        return;
    }
    if (frame.seqNo() == 1) {
        dropKnife(p);
    } else if (frame.seqNo() == 2) {
        dropVegetable(p);
    }
}

// A knife let go beside the vegetable stays where it fell.
void SamosaView_4::dropKnife(Vec2 p) {
    frame.endDrag();
    if (!m_vegetable->getBoundingBox().containsPoint(p)) {
        return;
    }
    ++m_cuts;
    if (m_cuts == 1) {
        firstCut();
    } else if (m_cuts == kCutsToChop) {
        chop();
    }
}

void SamosaView_4::firstCut() {
    m_knife->runAction(sequence(moveTo(0.5, cutPoint(frame, 1)), delay(0.1), moveTo(0.5, cutPoint(frame, 2)),
                                delay(0.1), moveTo(0.5, cutPoint(frame, 3))));
    m_vegetable->runAction(sequence(delay(1.6), picture(m_vegetable, kHalved)));
}

void SamosaView_4::chop() {
    frame.beginSuccess();
    auto to = [this](int point) { return moveTo(0.5, cutPoint(frame, point)); };
    m_knife->runAction(sequence(to(4), to(5), to(6), delay(0.1), to(7), to(8), to(9),
                                picture(m_knife, "Common_Knife_rot.png"), delay(0.1), to(10), to(11)));
    m_knife->runAction(sequence(delay(4.5), moveTo(0.3, {kKnifeExitX, kKnifeHome.y * frame.POSY}),
                                picture(m_knife, "Common_Knife_icon.png")));
    m_vegetable->runAction(sequence(delay(4.5), picture(m_vegetable, vegetableFile(kChopped, m_number))));
    const Vec2 plateHome = frame.at(kPlateHome);
    m_plate->runAction(sequence(delay(4.5), moveTo(0.5, plateHome)));
    frame.particleLayer->showParticle(m_vegetable->getPosition(), false, 4.5f);
    frame.hintLayer->OneWayHint(4.5f, m_vegetable->getPosition(), plateHome);
    frame.after("changeSeqNo", 4.5f, [this] { changeSeqNo(); });
}

// Hit or miss, the drop ends the drag; a miss sends the vegetable home 2 s
// later.
void SamosaView_4::dropVegetable(Vec2 p) {
    frame.endDrag();
    if (!m_plate->getBoundingBox().containsPoint(p)) {
        auto wayHome = sequence(delay(2), moveTo(0.5, vegetableHome(frame)));
        wayHome->setTag(kWayHomeTag);
        m_vegetable->runAction(std::move(wayHome));
        return;
    }
    frame.beginSuccess();
    const Vec2 gone{kPlateHome.x * frame.POSX - kLeaveLeft, kPlateHome.y * frame.POSY};
    m_vegetable->runAction(sequence(delay(0.3), moveTo(0.5, frame.at(kOnPlate))));
    m_plate->runAction(sequence(delay(2.5), moveTo(0.5, gone)));
    m_vegetable->runAction(sequence(delay(2.5), moveTo(0.5, gone)));
    frame.particleLayer->showParticle(m_plate->getPosition(), false, 1.8f);
    frame.after("changeSeqNo", 2.5f, [this] { changeSeqNo(); });
}
