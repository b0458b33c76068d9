// Geometry, bounding boxes, drawing order and deferred removal.
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Places nodes in a running scene and checks their boxes, their coordinate conversion, the order
// they draw in and when they are freed. Geometry is read straight from the nodes, drawing order
// from the quads the fake platform records, and lifetimes by stepping frames. Removals and scene
// changes asked for inside a callback take effect only at the end of that frame, so those tests
// look both before and after it.
struct NodeTest : ::testing::Test, EngineFixture {
    Scene* scene = nullptr;
    void SetUp() override {
        scene = runScene();
        // The 100 x 50 size is what the expected boxes below are worked out from.
        testing_support::writeRawImage(asset("box.raw"), 100, 50, {200, 10, 10, 255});
    }
};

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

TEST(RectTest, ContainsWithEdgesAndEmptyContainsNothing) {
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    // The far corner is 10 + 30 = 40 and 20 + 40 = 60, and it still counts as inside.
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 60}));
    // Rectangles that share just the corner (40, 60) intersect; one point further right they do
    // not.
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(41, 60, 5, 5)));
    // A node hidden by scale 0 has a box that is a single point: never hit.
    EXPECT_FALSE(Rect(970, 130, 0, 0).containsPoint({970, 130}));
    EXPECT_FALSE(Rect(970, 130, 0, 0).intersectsRect(r));
}

TEST_F(NodeTest, BoundingBoxFollowsScaleRotationAndMirroring) {
    auto* s = scene->addChild(Sprite::create("box.raw"));
    s->setPosition(200, 100);
    // The position is the middle of the picture: 200 - 50 = 150 and 100 - 25 = 75.
    expectRect(s->getBoundingBox(), 150, 75, 100, 50);
    s->setScale(2.0f, 0.5f);
    expectRect(s->getBoundingBox(), 100, 87.5f, 200, 25);
    s->setScale(-1.0f, 1.0f);  // mirrored: the same box
    expectRect(s->getBoundingBox(), 150, 75, 100, 50);
    s->setScale(1.0f);
    s->setRotation(90);
    expectRect(s->getBoundingBox(), 175, 50, 50, 100);
    s->setRotation(45);
    // At 45 degrees both sides of the box are (w + h) * cos 45, here about 106.07, so it reaches
    // 53.03 from the centre each way.
    const float half = (100 + 50) * 0.70710678f / 2;
    expectRect(s->getBoundingBox(), 200 - half, 100 - half, 2 * half, 2 * half);
    s->setScale(0);
    EXPECT_FALSE(s->getBoundingBox().containsPoint({200, 100}));
}

TEST_F(NodeTest, ClockwiseRotationAndNodeSpaceConversion) {
    auto* parent = scene->addChild(std::make_unique<Node>());
    parent->setPosition(100, 100);
    parent->setRotation(90);  // clockwise: local +x points down the screen
    auto* child = parent->addChild(std::make_unique<Node>());
    child->setPosition(10, 0);
    // The child's offset (10, 0) turns clockwise into (0, -10), which added to (100, 100) gives
    // (100, 90) with y pointing up.
    const Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 100, 1e-4);
    EXPECT_NEAR(world.y, 90, 1e-4);
    const Vec2 back = parent->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(NodeTest, ChildrenDrawInZOrderThenInOrderOfAdding) {
    auto* layer = scene->addChild(std::make_unique<Layer>());
    // The red channel serves as a name tag, since a recorded quad does not say which sprite it
    // came from.
    auto add = [&](int z, std::uint8_t tagColour) {
        auto* s = layer->addChild(Sprite::create("box.raw"), z);
        s->setColor({tagColour, 0, 0});
        return s;
    };
    add(5, 1);
    add(-1, 2);
    add(0, 3);
    add(5, 4);
    Sprite* hidden = add(0, 5);
    hidden->setVisible(false);
    engine.render();
    std::vector<int> order;
    for (const auto& q : platform.recorder.quads) {
        order.push_back(q.color.r);
    }
    // Tag 2 has z -1, tag 3 has z 0, and tags 1 and 4 share z 5 and keep the order of adding. Tag
    // 5 is hidden and gives no quad.
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4}));
}

TEST_F(NodeTest, RemovalFromInsideCallbacksIsDeferredToTheSafePoint) {
    auto* victim = scene->addChild(std::make_unique<Node>());
    auto* sibling = scene->addChild(std::make_unique<Node>());
    bool siblingRan = false;
    int victimTimer = 0;
    // Due well after the removal at 0.1 s, so it can only fire if timers outlive their node.
    victim->scheduleOnce("later", 0.5f, [&] { ++victimTimer; });
    victim->runAction(sequence(delay(0.1), callFunc([&] {
                                   victim->removeFromParent();  // removes the node running this
                                   EXPECT_EQ(scene->getChildren().size(), 2u);  // still there this frame
                               }),
                               callFunc([&] { siblingRan = true; })));
    frames(6);
    EXPECT_EQ(scene->getChildren().size(), 1u);
    EXPECT_EQ(scene->getChildren()[0].get(), sibling);
    EXPECT_TRUE(siblingRan);  // the rest of that step ran on a live node
    frames(60);
    EXPECT_EQ(victimTimer, 0);  // its timers died with it
}

TEST_F(NodeTest, ReplacingTheSceneFromATimerDestroysTheOldOneAfterTheFrame) {
    struct Probe : Node {
        bool* destroyed;
        explicit Probe(bool* d) : destroyed(d) {}
        // The flag is a local of the test, so the node has to die before the test returns; the
        // single frame below sees to that.
        ~Probe() override { *destroyed = true; }
    };
    bool destroyed = false;
    auto* probe = scene->addChild(std::make_unique<Probe>(&destroyed));
    probe->scheduleOnce("go", 0, [&] {
        engine.scenes().replaceScene(Scene::create("Next"));
        EXPECT_FALSE(destroyed);  // nothing freed while it runs
        // Uses the node after the replacement was asked for, which is valid only because the old
        // scene lives until the frame ends.
        probe->setPosition(1, 1);
    });
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(engine.scenes().runningScene()->getName(), "Next");
}

}  // namespace
