// Samosa, view 7: eating.
#include "recipes/samosa/SamosaView_7.h"

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kHintFrom{450, 314};
constexpr Vec2 kSauceBowls[] = {{819, 320}, {852, 201}};
}  // namespace

std::unique_ptr<SamosaView_7> SamosaView_7::create() {
    return buildLayer<SamosaView_7>();
}

std::unique_ptr<Scene> SamosaView_7::createScene() {
    return sceneWith<SamosaView_7>();
}

bool SamosaView_7::init() {
    frame.build(*this, kName);
    ViewFrame::Pictures pictures{"samosaTitle.png"};
    pictures.order = ViewFrame::PictureOrder::DustTitleTable;
    frame.addCommonPictures(pictures);
    frame.prop("bhel-plate.png", 509, 245);
    m_samosa = frame.prop("Samosa.png", 522, 285, 0, 0.9f);
    frame.hintLayer->OneWayHint(0.3f, frame.at(kHintFrom), m_samosa->getPosition());
    for (const Vec2 bowl : kSauceBowls) {
        frame.prop("Common_SauceBowl_Back.png", bowl);
    }
    frame.prop("chatani_1.png", 818, 340);
    frame.prop("chatani_2.png", 852, 226);
    for (const Vec2 bowl : kSauceBowls) {
        frame.prop("Common_SauceBowl_Front.png", bowl);
    }
    frame.createBiteCanvas();
    eat();
    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [](Vec2) {}, [](Vec2) {});
    TouchOn();
    return true;
}

void SamosaView_7::eat() {
    frame.drawDishIntoCanvas({m_samosa});
}

// Every touch bites, wherever it lands (the more-apps button too).
void SamosaView_7::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    frame.eatBite(p, kBites, frame.background->getPosition());
}
