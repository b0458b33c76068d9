/*
 * Asks for the answer to a small sum before a link opens. openUrl puts a gate on the running
 * scene, with the opening of the link stored as its callback. The constructor draws the sum, lays
 * out the key pad and takes over touches and keys. onTouch sorts each tap to the close button, the
 * tick or a digit key, and typeDigit checks each digit as it comes. m_done marks a gate that has
 * ended, so that later input is ignored and showing() passes it over.
 */
#include "shared/ParentalGate.h"

#include "app/GameState.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "shared/Layout.h"
#include "shared/Screen.h"

using namespace engine;

namespace {

// The sum's row: two digits, +, one digit, =, then the answer box.
constexpr float kSumY = 470;
constexpr float kGlyphX[5] = {330, 382, 434, 486, 538};
constexpr Vec2 kBox{648, 470};
// The two typed digits sit 24 to either side of the box's middle, 648.
constexpr float kTypedX[2] = {624, 672};
constexpr float kTypedScale = 0.9f;

void trace(const std::string& text) {
    Engine& e = Engine::get();
    e.trace().record(e.time(), "gate", text);
}

}  // namespace

Vec2 ParentalGate::keyPoint(int digit) {
    // 1..5 on the upper row, 6..9 and 0 on the lower.
    const int slot = digit == 0 ? 9 : digit - 1;
    // Digit 7 falls in slot 6, the second column of the lower row: x is 296 + 108 = 404, y is 252.
    // Digit 0 takes the last slot, at x 728.
    return {296.0f + 108.0f * static_cast<float>(slot % 5), slot < 5 ? 356.0f : 252.0f};
}

void ParentalGate::openUrl(const std::string& url) {
    Engine& e = Engine::get();
    if (e.hostBridge() && e.hostBridge()->gatesLinks()) {
        e.openUrl(url);
        return;
    }
    Scene* scene = e.scenes().runningScene();
    if (!scene) {
        engine::log("no screen to show the grown-ups' gate on; \"%s\" stays closed", url.c_str());
        return;
    }
    if (showing()) {
        return;
    }
    // The url is copied into the callback because the gate outlives this call. The constructor is
    // private, so make_unique can't build it.
    std::unique_ptr<ParentalGate> gate(new ParentalGate([url] { Engine::get().openUrl(url); }));
    scene->addChild(std::move(gate), kZOrder);
}

ParentalGate* ParentalGate::showing() {
    Scene* scene = Engine::get().scenes().runningScene();
    if (!scene) {
        return nullptr;
    }
    for (const auto& child : scene->getChildren()) {
        auto* gate = dynamic_cast<ParentalGate*>(child.get());
        if (gate && !gate->m_done) {
            return gate;
        }
    }
    return nullptr;
}

ParentalGate::ParentalGate(std::function<void()> passed) : m_passed(std::move(passed)) {
    // A new sum at each showing, never the last one again.
    Random& random = gateSumsSeeded ? gateRandom : Engine::get().random();
    do {
        // These ranges keep the answer between 13 and 68, so it has exactly two digits, as
        // typeDigit and the tick expect.
        m_first = 11 + static_cast<int>(random.nextU32() % 49);  // 11..59
        m_second = 2 + static_cast<int>(random.nextU32() % 8);   // 2..9
    } while (m_first * 100 + m_second == lastGateSum);
    // Packs the pair into one number: 23 + 4 gives 2304. The terms are compared and not the
    // answer, so 22 + 5 may follow 23 + 4.
    lastGateSum = m_first * 100 + m_second;

    addSprite(*this, "gate_veil.png", {512, 384}, 0, 1024 / 16.0f, 768 / 16.0f);
    addSprite(*this, "gate_board.png", {512, 384}, 1);
    addSprite(*this, "gate_title.png", {512, 606}, 2);
    addSprite(*this, "gate_ask.png", {512, 556}, 2);
    drawSum();
    addSprite(*this, "gate_box.png", kBox, 2);
    for (int d = 0; d <= 9; ++d) {
        m_keys[d] = addSprite(*this, numberedPicture("gate_key_", d), keyPoint(d), 2);
    }
    m_ok = addSprite(*this, "gate_ok.png", okPoint(), 2);
    m_close = addSprite(*this, "gate_close.png", closePoint(), 3);

    // Every touch is the gate's, wherever it lands.
    TouchOneByOne touch;
    touch.began = [this](const Touch& t) {
        onTouch(t.location);
        return true;
    };
    addTouchListener(touch);
    KeyListener keys;
    keys.swallow = true;
    keys.released = [this](KeyCode key) {
        if (key == KeyCode::Back) {
            close("closed");
        }
    };
    addKeyListener(keys);
    trace(std::to_string(m_first) + " + " + std::to_string(m_second));
}

void ParentalGate::drawSum() {
    const std::string glyphs[5] = {
        numberedPicture("gate_digit_", m_first / 10),
        numberedPicture("gate_digit_", m_first % 10),
        "gate_plus.png",
        numberedPicture("gate_digit_", m_second),
        "gate_equals.png",
    };
    for (int i = 0; i < 5; ++i) {
        addSprite(*this, glyphs[i], {kGlyphX[i], kSumY}, 2);
    }
}

void ParentalGate::onTouch(Vec2 p) {
    if (m_done) {
        return;
    }
    if (m_close->getBoundingBox().containsPoint(p)) {
        playSound("Button_Click.mp3");
        close("closed");
        return;
    }
    if (m_ok->getBoundingBox().containsPoint(p)) {
        playSound("Button_Click.mp3");
        press(m_ok);
        // typeDigit closes the gate at the first wrong digit, so two typed digits are the right
        // answer and only their number needs checking.
        if (m_typed.size() != 2) {
            close("wrong");
            return;
        }
        m_done = true;
        trace("passed");
        removeFromParent();
        m_passed();
        return;
    }
    for (int d = 0; d <= 9; ++d) {
        if (m_keys[d]->getBoundingBox().containsPoint(p)) {
            playSound("Button_Click.mp3");
            press(m_keys[d]);
            typeDigit(d);
            return;
        }
    }
}

void ParentalGate::press(Sprite* button) {
    // A second tap during the animation starts again from full size, not from a half-shrunk
    // button.
    button->stopAllActions();
    button->setScale(1);
    button->runAction(sequence(scaleTo(0.1, 0.9f), scaleTo(0.1, 1.0f)));
}

void ParentalGate::typeDigit(int digit) {
    const int answerDigits[2] = {answer() / 10, answer() % 10};
    const std::size_t at = m_typed.size();
    // For 38 + 7 the first key must be 4 and the second 5. A third key closes the gate even after
    // a right answer, and testing at first keeps the index inside the array.
    if (at >= 2 || digit != answerDigits[at]) {
        close("wrong");
        return;
    }
    m_typed.push_back(digit);
    addSprite(*this, numberedPicture("gate_digit_", digit), {kTypedX[at], kBox.y}, 3, kTypedScale,
              kTypedScale);
}

void ParentalGate::close(const char* how) {
    if (m_done) {
        return;
    }
    m_done = true;
    trace(how);
    removeFromParent();
}
