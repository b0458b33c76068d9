// Bhel puri, view 4: eating.
#include "recipes/bhelpuri/BhelPuriView_4.h"

using namespace engine;

std::unique_ptr<BhelPuriView_4> BhelPuriView_4::create() {
    return buildLayer<BhelPuriView_4>();
}

std::unique_ptr<Scene> BhelPuriView_4::createScene() {
    return sceneWith<BhelPuriView_4>();
}

bool BhelPuriView_4::init() {
    frame.build(*this, kName);
    frame.addCommonPictures({"bhel.png"});
    frame.prop("bhel-plate.png", 539, 262);
    m_bhelPuri = frame.prop("bhel-puri.png", 539, 282);
    frame.createBiteCanvas();
    eat();
    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [](Vec2) {}, [](Vec2) {});
    TouchOn();
    return true;
}

void BhelPuriView_4::eat() {
    frame.drawDishIntoCanvas({m_bhelPuri});
}

void BhelPuriView_4::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    frame.eatBite(p, kBites, frame.background->getPosition());
}
