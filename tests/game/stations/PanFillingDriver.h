// The pan filling station's shared checks, for every dish that has it: the
// empty pan with its heaps and streams, a bowl tipping in, a heap growing,
// and the stir. A dish's view test derives its fixture from
// PanFillingDriver<View> and calls these where its own play reaches them.
#pragma once

#include "shared/stations/PanFilling.h"
#include "support/GameFixture.h"

#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

template <class View>
struct PanFillingDriver : ::testing::Test, GameFixture {
    // The station's fixed points (the factors are 1 on the headless screen).
    static constexpr engine::Vec2 kPourPoint{233, 491};
    static constexpr engine::Vec2 kStreamAt{142, 482};
    // Frames of a bowl's pour: at the pour point, tipped, gone right.
    static constexpr int kAtPour = 30;
    static constexpr int kTipped = 48;
    static constexpr int kPoured = 168;

    View* view = nullptr;
    void SetUp() override {
        show(View::createScene());
        view = layer<View>();
        ASSERT_NE(view, nullptr);
    }
    const PanFilling& pan() const { return view->pan(); }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }

    /// Built: nothing in the pan, its front over the bowls, each heap at
    /// scale 0 at its place, each stream stopped at the stream point,
    /// mirrored, bursting 0.5 s.
    void expectAnEmptyPan(const std::vector<engine::Vec2>& heapsAt,
                          const std::vector<engine::ParticleSystem*>& streams,
                          const std::vector<engine::Sprite*>& heaps) {
        EXPECT_FLOAT_EQ(pan().contents()->getScale(), 0);
        EXPECT_EQ(pan().front()->getLocalZOrder(), 3);
        EXPECT_EQ(pan().back()->getPosition(), pan().front()->getPosition());
        ASSERT_EQ(heaps.size(), heapsAt.size());
        for (size_t i = 0; i < heaps.size(); ++i) {
            EXPECT_FLOAT_EQ(heaps[i]->getScale(), 0) << i;
            EXPECT_TRUE(near(heaps[i]->getPosition(), heapsAt[i])) << i;
        }
        for (engine::ParticleSystem* stream : streams) {
            EXPECT_FALSE(stream->isActive());
            EXPECT_TRUE(near(stream->getPosition(), kStreamAt));
            EXPECT_FLOAT_EQ(stream->getScaleX(), -1);
            EXPECT_FLOAT_EQ(stream->getDuration(), 0.5f);
        }
    }

    /// Just after its drop, prop tips into the pan (lift above the pour
    /// point) and leaves right at exitY (+ lift): steps 2.8 s.
    void expectTipIn(const engine::Sprite* prop, float exitY, float lift = 0) {
        frames(kAtPour);
        EXPECT_TRUE(near(prop->getPosition(), kPourPoint + engine::Vec2(0, lift)));
        frames(kTipped - kAtPour);
        EXPECT_FLOAT_EQ(prop->getRotation(), -60);
        frames(kPoured - kTipped);
        EXPECT_TRUE(near(prop->getPosition(), {1200, exitY + lift}));
        EXPECT_FLOAT_EQ(prop->getRotation(), 0);
    }

    /// Drags the spoon from `from` into the pan at `to`; the heaps shrink to
    /// half 0.5 s in and are gone at 1.5 s, and what lies in the pan shows
    /// firstPicture at its scale 0.9. Steps 91 frames; returns the drop time.
    double stirAndExpectTheHeapsToMelt(engine::Vec2 from, engine::Vec2 to, const std::string& firstPicture,
                                       const std::vector<engine::Sprite*>& heaps) {
        drag(from, to, 0.2);
        const double stirred = now();
        frames(29);
        for (const engine::Sprite* heap : heaps) {
            EXPECT_GT(heap->getScaleX(), 0.5f);
        }
        frames(2);
        for (const engine::Sprite* heap : heaps) {
            EXPECT_FLOAT_EQ(heap->getScaleX(), 0.5f);
        }
        frames(60);
        for (const engine::Sprite* heap : heaps) {
            EXPECT_EQ(heap->getScaleX(), 0);
        }
        EXPECT_EQ(picture(pan().contents()), firstPicture);
        EXPECT_FLOAT_EQ(pan().contents()->getScaleX(), 0.9f);
        return stirred;
    }

    /// The spoon at rest at home, dragged off the pan: it goes home in
    /// 0.5 s. When the dish keeps it held, it is held all the while and the
    /// next move takes it up again, even on its way home. The step stays.
    void expectAMissedStirToGoHome(const engine::Sprite* spoon, engine::Vec2 home, engine::Vec2 offPan,
                                   bool staysHeld) {
        const int step = seqNo();
        ASSERT_EQ(spoon->numberOfRunningActions(), 0);
        drag(home, offPan, 0.2);
        EXPECT_EQ(dragging(), staysHeld);
        frames(31);
        EXPECT_TRUE(near(spoon->getPosition(), home));
        EXPECT_EQ(dragging(), staysHeld);
        if (staysHeld) {
            drag(home, offPan, 0.2);
            frames(10);  // on its way home
            const engine::Vec2 finger = offPan + engine::Vec2(20, 0);
            down(finger);
            move(finger);
            frames(30);
            EXPECT_TRUE(near(spoon->getPosition(), finger));  // the way home gave way to the finger
            up(finger);
            frames(31);
            EXPECT_TRUE(near(spoon->getPosition(), home));
            EXPECT_TRUE(dragging());
        }
        EXPECT_EQ(seqNo(), step);
    }

    /// The spoon, 3.45 s after the stir's drop, has walked the pan and left
    /// right at exitY.
    void expectTheSpoonGone(double stirred, const engine::Sprite* spoon, float exitY) {
        until(stirred, 3.45);
        EXPECT_TRUE(near(spoon->getPosition(), {1200, exitY}));
        // The stir sounds from the spoon's first turn in the pan to its last.
        const auto from = tracedTimes("loop", "stir_loop.mp3");
        const auto to = tracedTimes("stop", "stir_loop.mp3");
        ASSERT_EQ(from.size(), 1u);
        ASSERT_EQ(to.size(), 1u);
        EXPECT_NEAR(from[0] - stirred, 0.5, 0.02);
        EXPECT_GT(to[0] - from[0], 1.0);
        EXPECT_LT(to[0], now() - 0.4);  // before the spoon's exit
        EXPECT_EQ(spoon->numberOfRunningActions(), 0);
    }
};

}  // namespace testing_support
