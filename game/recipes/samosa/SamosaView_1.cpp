// Samosa, view 1: the dough.
#include "recipes/samosa/SamosaView_1.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
constexpr Dough::Description kDough{};
}  // namespace

std::unique_ptr<SamosaView_1> SamosaView_1::create() {
    return buildLayer<SamosaView_1>();
}

std::unique_ptr<Scene> SamosaView_1::createScene() {
    return sceneWith<SamosaView_1>();
}

bool SamosaView_1::init() {
    frame.build(*this, kName);
    frame.addCommonPictures({"samosa.png"});
    m_dough.build(frame, kDough, [this] { changeSeqNo(); });
    frame.listenToSteps();
    TouchOn();
    return true;
}

Sprite* SamosaView_1::propOfStep(int step) {
    return static_cast<Sprite*>(frame.propOfStep(step));
}
