// Vada pav, view 4: eating.
#include "recipes/vadapav/VadaPav_View_4.h"

using namespace engine;

std::unique_ptr<VadaPav_View_4> VadaPav_View_4::create() {
    return buildLayer<VadaPav_View_4>();
}

std::unique_ptr<Scene> VadaPav_View_4::createScene() {
    return sceneWith<VadaPav_View_4>();
}

bool VadaPav_View_4::init() {
    frame.build(*this, kName);
    frame.addCommonPictures({"vadapav.png"});
    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [](Vec2) {}, [](Vec2) {});
    frame.prop("bhel-plate.png", 509, 245);
    m_lower = frame.prop("vada-cut-down.png", 513, 301, 0, 0.9f);
    m_middle = frame.prop("vada-1.png", 513, 314, 0, 0.9f);
    m_upper = frame.prop("vada-cut-up.png", 514, 319, 0, 0.9f);
    frame.hintLayer->OneWayHint(0.3f, frame.at(450, 314), m_middle->getPosition());
    for (const Vec2 bowl : {Vec2(819, 320), Vec2(852, 201)}) {
        frame.prop("Common_SauceBowl_Back.png", bowl);
    }
    frame.prop("chatani_1.png", 818, 340);
    frame.prop("chatani_2.png", 852, 226);
    for (const Vec2 bowl : {Vec2(819, 320), Vec2(852, 201)}) {
        frame.prop("Common_SauceBowl_Front.png", bowl);
    }
    frame.createBiteCanvas();
    TouchOn();
    eat();
    return true;
}

void VadaPav_View_4::eat() {
    frame.drawDishIntoCanvas({m_lower, m_middle, m_upper});
}

void VadaPav_View_4::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    frame.eatBite(p, kBites, frame.background->getPosition());
}
