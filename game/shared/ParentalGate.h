// The grown-ups' gate in front of every link out of the game. A written sum
// (a two-digit number plus a digit) whose two-digit answer is tapped on a
// key pad, then the tick. A wrong key, the tick too early, the close button
// and the back key close it, and nothing opens; the game under it goes on
// where it was. While it shows it takes every touch and key.
#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ParentalGate : public engine::Layer {
public:
    /// Above everything a screen or view shows, the desktop's ad stand-ins too.
    static constexpr int kZOrder = 200000;

    /// Opens url once a grown-up has passed the gate shown over the running
    /// scene; at once when the host bridge puts its own gate in front of
    /// links. One gate at a time: a second call while one shows does nothing.
    static void openUrl(const std::string& url);
    /// The gate over the running scene, or nullptr.
    static ParentalGate* showing();

    /// The sum shown: first + second.
    int first() const { return m_first; }
    int second() const { return m_second; }
    int answer() const { return m_first + m_second; }

    /// Where to tap, in design points: a digit's key, the tick, the close button.
    static engine::Vec2 keyPoint(int digit);
    static engine::Vec2 okPoint() { return {512, 158}; }
    static engine::Vec2 closePoint() { return {842, 634}; }

private:
    explicit ParentalGate(std::function<void()> passed);
    void drawSum();
    void onTouch(engine::Vec2 p);
    void press(engine::Sprite* button);
    void typeDigit(int digit);
    void close(const char* how);

    std::function<void()> m_passed;
    int m_first = 0;
    int m_second = 0;
    std::vector<int> m_typed;
    engine::Sprite* m_keys[10] = {};
    engine::Sprite* m_ok = nullptr;
    engine::Sprite* m_close = nullptr;
    bool m_done = false;
};
