// Particle systems: the emitter's behaviour on the sample descriptions (rate,
// duration, capacity, both modes, appearance), and the node in a running
// scene (loading, textures, bad files, drawing, position types, control).
// Sections: the emitter on the samples; the emitter's rules on hand-made
// settings; the node in a running scene.
#include "ParticleEmitter.h"
#include "ParticleTexture.h"
#include "Plist.h"

#include "backends/headless/HeadlessPlatform.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include "support/ParticleSamples.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

using namespace engine;
using namespace testing_support;

namespace {

// Tests particles at two levels. The first tests step a bare emitter with a seeded generator and
// compare births, lifetimes and positions with figures worked out from the settings. The later
// ones load descriptions from a temporary folder into nodes of a running scene, step the engine at
// the same frame length, and inspect the log lines and the quads a recording renderer receives.
// Settings come either from parsed samples or from a minimal description that yields a single
// motionless particle, so an expected value can be computed by hand.
constexpr double kDt = 1.0 / 60.0;

// Formats a number as a property list value for withValue. The stream keeps six significant
// digits, so comparisons that go through it need a tolerance.
std::string real(double v) {
    std::ostringstream s;
    s << "<real>" << v << "</real>";
    return s.str();
}

ParticleConfig sampleConfig(const std::string& name) {
    PlistDict dict;
    std::string error;
    // A fatal assertion cannot be used in a function that returns a value, so a parse failure is
    // recorded and the test goes on with what was read.
    EXPECT_TRUE(parsePlist(readSample(name), dict, error)) << error;
    ParticleConfig config;
    std::vector<std::string> warnings;
    readParticleConfig(dict, config, warnings);
    return config;
}

// One frame of an emitter on its own: emission, then the update. Returns
// the number of particles born.
int frame(ParticleEmitter& em, Random& rng, double dt = kDt) {
    // Births are taken from the running total and not from the live count, because a particle can
    // be born and die within the same call.
    const std::uint64_t before = em.bornCount();
    // Emission comes before the update, so a newborn is already one frame old when this returns.
    // Emitting from the origin lets distance() measure from the emitter.
    em.emit(em.emissionCount(dt), {0, 0}, rng);
    em.update(dt);
    return static_cast<int>(em.bornCount() - before);
}

float distance(const Particle& p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

// A plain emitter: one frame of emission at 60 per second gives exactly one
// long-lived, motionless, opaque particle.
ParticleConfig stillConfig() {
    ParticleConfig c;
    // The rate is capacity over lifespan: 600 / 10 = 60 per second, or one per frame. Duration 0
    // then ends emission after that first frame.
    c.maxParticles = 600;
    c.lifespan = 10;
    c.duration = 0;
    c.startSize = c.finishSize = 10;
    c.startColor[3] = c.finishColor[3] = 1;
    return c;
}

}  // namespace

// --- the emitter on the samples --------------------------------------------

TEST(ParticleEmitter, IrisEmitsAHundredPerSecondForSixTenthsOfASecond) {
    ParticleEmitter em(sampleConfig("iris.plist"));
    Random rng(7);
    EXPECT_DOUBLE_EQ(em.config().emissionRate(), 100.0);
    int stoppedAt = 0;
    // Emission takes 0.6 s, which is 36 frames, and the last particles live one second more. That
    // makes 96 frames, and one is added for rounding.
    for (int f = 1; f <= 97; ++f) {
        // The state is read before the step because emission can stop during it, and births in
        // that last frame are still legitimate.
        const bool wasActive = em.isActive();
        const int born = frame(em, rng);
        if (wasActive) {
            // 100 per second is 1.67 per frame, so whole births alternate between one and two as
            // the fraction carries over.
            EXPECT_TRUE(born == 1 || born == 2) << "frame " << f << ": " << born;
        } else {
            EXPECT_EQ(born, 0) << "frame " << f;
        }
        if (!em.isActive() && stoppedAt == 0) {
            stoppedAt = f;
        }
        if (f == 90) {
            // The last births come around frame 36, so at frame 90 they are about 54 frames old
            // and must still be alive.
            EXPECT_GT(em.count(), 0) << "particles live their whole second";
        }
    }
    EXPECT_GE(stoppedAt, 35);
    EXPECT_LE(stoppedAt, 37);
    EXPECT_GE(em.bornCount(), 58u);
    EXPECT_LE(em.bornCount(), 62u);
    EXPECT_EQ(em.count(), 0) << "nothing is left 1.6 s plus one frame after the start";
}

TEST(ParticleEmitter, BoomBurstsThirteenPerFrameForThreeOrFourFrames) {
    ParticleEmitter em(sampleConfig("boom.plist"));
    Random rng(7);
    EXPECT_NEAR(em.config().emissionRate(), 1215 / 1.54, 1e-9);
    int emittingFrames = 0;
    for (int f = 1; f <= 30; ++f) {
        const int born = frame(em, rng);
        if (born > 0) {
            ++emittingFrames;
            // 788.96 per second is 13.15 per frame. The leftover 0.15 adds up to about 0.6 in four
            // frames, too little for a fourteenth particle.
            EXPECT_EQ(born, 13) << "frame " << f;
            // The two counters stay equal only while no earlier frame was without births.
            EXPECT_EQ(emittingFrames, f) << "emission comes in consecutive frames";
        }
    }
    EXPECT_GE(emittingFrames, 3);
    EXPECT_LE(emittingFrames, 4);
}

TEST(ParticleEmitter, StarBoomWithZeroLifespanFillsItsCapacityEveryFrame) {
    ParticleEmitter em(sampleConfig("star_boom.plist"));
    Random rng(7);
    // A mean lifespan of zero gives no finite rate, so the free slots set the number: all 81 in
    // the first frame.
    EXPECT_EQ(frame(em, rng), 81);
    EXPECT_LT(em.count(), 81) << "particles with life 0 die in their first update";
    int stoppedAt = 0;
    for (int f = 1; f <= 73; ++f) {
        // Frame 1 has already run above; this pass just inspects the particles it left.
        if (f > 1) {
            const int alive = em.count();
            const bool wasActive = em.isActive();
            const int born = frame(em, rng);
            EXPECT_EQ(born, wasActive ? 81 - alive : 0) << "frame " << f;
        }
        // Appearance and motion depend on the share of life used, so a survivor with life 0 could
        // bring a division by zero. The finite check would catch its result.
        for (const Particle& p : em.particles()) {
            ASSERT_GT(p.life, 0.0f);
            ASSERT_LT(p.age, p.life);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.size));
        }
        if (!em.isActive() && stoppedAt == 0) {
            stoppedAt = f;
        }
    }
    EXPECT_GE(stoppedAt, 7);
    EXPECT_LE(stoppedAt, 9);
    EXPECT_EQ(em.count(), 0) << "nothing is alive after 1.2 s";
}

TEST(ParticleEmitter, LineOfFireIsHeldAtItsCapacity) {
    ParticleEmitter em(sampleConfig("line-of-fire.plist"));
    Random rng(7);
    EXPECT_GT(em.config().emissionRate(), 5000);
    int most = 0, cappedFrames = 0;
    for (int f = 0; f < 300; ++f) {
        // The free slots are counted before the step, since the update at its end frees more.
        const int free = 2000 - em.count();
        const int born = frame(em, rng);
        ASSERT_LE(born, free);
        ASSERT_LE(em.count(), 2000);
        // A frame counts as capped when its births filled exactly the slots that were free.
        cappedFrames += born == free ? 1 : 0;
        most = std::max(most, em.count());
    }
    // Particles born with life 0 die at once, so a full frame ends a little
    // below the capacity; without the cap the population would pass 2200.
    EXPECT_GT(most, 1900);
    EXPECT_GT(cappedFrames, 100) << "the free slots, not the rate, limit emission";
}

TEST(ParticleEmitter, SunEatOrbitsAtAFixedDistanceInBothDirections) {
    ParticleEmitter em(sampleConfig("sun_eat.plist"));
    Random rng(7);
    // Both extremes start at zero, so the checks below fail unless some particles turn each way.
    float slowest = 0, fastest = 0;
    for (int f = 0; f < 120; ++f) {
        frame(em, rng);
        for (const Particle& p : em.particles()) {
            ASSERT_NEAR(distance(p), 200.0f, 1e-3f) << "the source variance has no effect in radius mode";
            slowest = std::min(slowest, p.angularSpeed);
            fastest = std::max(fastest, p.angularSpeed);
        }
    }
    EXPECT_GE(slowest, -270.0f);
    EXPECT_LT(slowest, -200.0f);
    EXPECT_LE(fastest, 270.0f);
    EXPECT_GT(fastest, 200.0f);
}

TEST(ParticleEmitter, BoomMovesOutwardFromNothingTo232) {
    ParticleEmitter em(sampleConfig("boom.plist"));
    Random rng(7);
    for (int f = 0; f < 90; ++f) {
        frame(em, rng);
        for (const Particle& p : em.particles()) {
            // The radius grows evenly with the share of life used: halfway through its life a
            // particle is 116 from the centre.
            ASSERT_NEAR(distance(p), 232.0f * p.age / p.life, 1e-2f);
        }
    }
    // Without a live particle at the end, the loop above could have passed while checking nothing.
    EXPECT_GT(em.count(), 0);
}

// --- the emitter's rules on hand-made settings -------------------------------

TEST(ParticleEmitter, DirectionsFollowTheYUpConventions) {
    // Each case changes the still particle's settings, runs a number of frames and checks where
    // that one particle ended up.
    struct Case {
        const char* what;
        std::function<void(ParticleConfig&)> tweak;
        int frames;
        std::function<void(const Particle&)> check;
    };
    // In the gravity case velocity changes before position, so frame n moves the particle by n
    // steps of 100 / 3600. The sum 1 + ... + 60 is 1830, which gives 50.83 and not the 50 of
    // continuous motion. The two acceleration cases spread the source because a particle exactly
    // at the centre has no direction to be pushed in.
    const Case cases[] = {
        {"angle 90 goes up", [](ParticleConfig& c) { c.angle = 90, c.speed = 100; }, 60,
         [](const Particle& p) {
             EXPECT_NEAR(p.x, 0, 1e-3);
             EXPECT_NEAR(p.y, 100, 1e-2);
         }},
        {"angle 180 goes left", [](ParticleConfig& c) { c.angle = 180, c.speed = 100; }, 60,
         [](const Particle& p) {
             EXPECT_NEAR(p.x, -100, 1e-2);
             EXPECT_NEAR(p.y, 0, 1e-3);
         }},
        {"negative gravity pulls down, new velocity moves", [](ParticleConfig& c) { c.gravityY = -100; }, 60,
         [](const Particle& p) { EXPECT_NEAR(p.y, -100.0 * (60 * 61 / 2) / 3600.0, 1e-2); }},
        {"positive tangential swirls counter-clockwise",
         [](ParticleConfig& c) { c.sourceVarianceX = c.sourceVarianceY = 20, c.tangentialAccel = 500; }, 20,
         [](const Particle& p) { EXPECT_GT(p.x * p.vy - p.y * p.vx, 0); }},
        {"positive radial pushes away",
         [](ParticleConfig& c) { c.sourceVarianceX = c.sourceVarianceY = 20, c.radialAccel = 500; }, 20,
         [](const Particle& p) { EXPECT_GT(p.x * p.vx + p.y * p.vy, 0); }},
        {"radius mode starts opposite its angle and orbits counter-clockwise",
         [](ParticleConfig& c) {
             // A minimum radius of -1 leaves the radius as it started. Shrinking to 0 over the ten
             // seconds of life would already have brought it to 95 after half a second.
             c.mode = EmitterMode::Radius, c.maxRadius = 100, c.minRadius = -1, c.rotatePerSecond = 90;
         },
         30,  // half a second: from 0 to 45 degrees, drawn on the far side
         [](const Particle& p) {
             // At 45 degrees and radius 100, both coordinates are -100 x 0.7071, since the
             // particle sits on the far side of its angle.
             EXPECT_NEAR(p.x, -70.7107, 1e-2);
             EXPECT_NEAR(p.y, -70.7107, 1e-2);
         }},
        {"rotationIsDir turns the picture along the travel",
         [](ParticleConfig& c) { c.angle = 30, c.speed = 100, c.gravityY = -200, c.rotationIsDir = true; },
         30,
         [](const Particle& p) { EXPECT_NEAR(p.spin, -std::atan2(p.vy, p.vx) * 180 / 3.14159265, 1e-3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleConfig config = stillConfig();
        c.tweak(config);
        ParticleEmitter em(config);
        Random rng(3);
        for (int f = 0; f < c.frames; ++f) {
            frame(em, rng);
        }
        // The checks look at the first particle, so there must be exactly one, and it must be the
        // one born in the first frame.
        ASSERT_EQ(em.count(), 1);
        ASSERT_EQ(em.bornCount(), 1u);
        c.check(em.particles()[0]);
    }
}

TEST(ParticleEmitter, AppearanceChangesLinearlyOverLife) {
    ParticleConfig c = stillConfig();
    // 60 / 1 is again 60 per second, so there is still a single particle, now with a life short
    // enough to reach its middle.
    c.maxParticles = 60, c.lifespan = 1;
    c.startSize = 10, c.finishSize = 30;
    c.rotationStart = 0, c.rotationEnd = 90;
    for (int ch = 0; ch < 4; ++ch) {
        c.startColor[ch] = 0;
        c.finishColor[ch] = 1;
    }
    c.startColor[0] = 50;  // a hand edit: clamped, not read as 0..255
    ParticleEmitter em(c);
    Random rng(3);
    // Thirty frames are half the life, so each value should be midway: size 20 between 10 and 30,
    // spin 45 between 0 and 90.
    for (int f = 0; f < 30; ++f) {
        frame(em, rng);
    }
    ASSERT_EQ(em.count(), 1);
    const Particle& p = em.particles()[0];
    EXPECT_NEAR(p.age, 0.5, 1e-4);
    EXPECT_NEAR(p.size, 20, 1e-3);
    EXPECT_NEAR(p.spin, 45, 1e-3);
    // The start value 50 is clamped to 1 and the finish is 1, so red does not change. Dividing by
    // 255 would have given about 0.6 here.
    EXPECT_NEAR(p.color[0], 1, 1e-6);
    EXPECT_NEAR(p.color[1], 0.5, 1e-4);
    EXPECT_NEAR(p.color[3], 0.5, 1e-4);

    c.finishSize = -1;  // keeps each particle's own start size
    // With a varied start size a fixed expected number is impossible, so the size is compared with
    // the one the particle was born with.
    c.startSizeVariance = 5;
    ParticleEmitter same(c);
    for (int f = 0; f < 30; ++f) {
        frame(same, rng);
        ASSERT_EQ(same.count(), 1);
        EXPECT_FLOAT_EQ(same.particles()[0].size, same.particles()[0].size0);
    }
}

TEST(ParticleEmitter, RateEdgeCases) {
    {
        ParticleConfig c = stillConfig();
        // A capacity of 0 gives a rate of 0 as well, and a full second of frames must stay without
        // births.
        c.maxParticles = 0;
        ParticleEmitter em(c);
        Random rng(1);
        for (int f = 0; f < 60; ++f) {
            frame(em, rng);
        }
        EXPECT_EQ(em.bornCount(), 0u) << "no capacity, no particles";
    }
    {
        ParticleConfig c = stillConfig();
        c.maxParticles = 600, c.lifespan = 1, c.duration = 0;
        ParticleEmitter em(c);
        Random rng(1);
        // 600 per second for one frame of 1/60 s gives 10.
        EXPECT_EQ(frame(em, rng), 10);
        EXPECT_FALSE(em.isActive()) << "duration 0 stops after the first frame";
    }
    {
        // Lives up to twice the mean keep the system full for a while; the
        // clock does not run while full, so a freed slot causes no burst.
        ParticleConfig c = stillConfig();
        // The rate is 5 per second, or 0.083 per frame, so one birth in a frame is the most to
        // expect. If the clock ran on while the system was full, one second of waiting would
        // release up to five at once.
        c.maxParticles = 5, c.lifespan = 1, c.lifespanVariance = 1, c.duration = -1;
        ParticleEmitter em(c);
        Random rng(1);
        int most = 0;
        for (int f = 0; f < 600; ++f) {
            most = std::max(most, frame(em, rng));
        }
        EXPECT_EQ(most, 1);
    }
}

// --- the node in a running scene -------------------------------------------

namespace {

// Gives each test its own temporary asset folder, an engine on the headless platform and an empty
// running scene, and collects log lines for inspection. The samples and their pictures are written
// before the engine is given the folder, so a test can load them by name at once.
class ParticleNode : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the template must be a writable array and
        // not a literal.
        char tmpl[] = "/tmp/qchef-particles-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        for (const char* name : kSamples) {
            write(name, readSample(name));
        }
        // The external pictures the samples name, made from an embedded one.
        PlistDict dict;
        std::string error;
        ASSERT_TRUE(parsePlist(readSample("star_boom.plist"), dict, error));
        // These bytes are kept as a ready 64 x 64 picture file; later tests write them under other
        // names or damage a copy.
        ASSERT_TRUE(decodeEmbeddedImage(dict.find("textureImageData")->text, m_png, error)) << error;
        for (const char* name : {"iris.png", "fire.png", "line-of-fire.png", "hyperflash.png", "dot.png"}) {
            write(name, std::string(m_png.begin(), m_png.end()));
        }
        m_engine = std::make_unique<Engine>(m_platform);
        m_engine->setAssetRoot(m_dir);
        setLogSink([this](const std::string& line) { m_logs.push_back(line); });
        auto scene = Scene::create("Particles");
        // The pointer is taken before ownership moves to the engine, and is valid only as long as
        // the engine keeps the scene.
        m_scene = scene.get();
        m_engine->scenes().runWithScene(std::move(scene));
    }

    void TearDown() override {
        // The engine goes first, while the sink is still in place for anything it logs on the way
        // out. The sink must then be cleared because it captures this fixture, and the folder is
        // removed last.
        m_engine.reset();
        setLogSink({});
        std::filesystem::remove_all(m_dir);
    }

    void write(const std::string& name, const std::string& text) {
        // Names may contain a subfolder, as "alone/fire.plist" does, so the parent folders are
        // made first. Binary mode keeps picture bytes unchanged.
        std::filesystem::create_directories(std::filesystem::path(m_dir + "/" + name).parent_path());
        std::ofstream(m_dir + "/" + name, std::ios::binary) << text;
    }

    // The parent owns the new system and the returned pointer merely refers to it, so it must not
    // be used after removal.
    ParticleSystem* add(const std::string& file, Node* parent = nullptr) {
        return (parent ? parent : m_scene)->addChild(ParticleSystem::create(file));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_engine->step(kDt);
        }
    }

    // Rendering does not advance time, so the quads show the state after the last stepped frame.
    std::vector<DrawQuad> quads() {
        testing_support::RecordingRenderer r;
        m_engine->renderTo(r);
        return r.quads;
    }

    // Runs one system alone from the given seed and returns what it drew.
    std::vector<DrawQuad> drawnAlone(const std::string& file, std::uint64_t seed, int n,
                                     const std::function<void(ParticleSystem&)>& place) {
        // Reseeding comes before creation so that two runs draw the same random numbers from the
        // start, whatever earlier runs consumed.
        m_engine->random().reseed(seed);
        ParticleSystem* ps = add(file);
        place(*ps);
        frames(n);
        std::vector<DrawQuad> q = quads();
        // Removing the system keeps its quads out of the next run's picture.
        m_scene->removeChild(ps);
        return q;
    }

    // A description whose first frame gives one motionless particle (60 per
    // second for one frame) that lives 10 s, drawn with dot.png.
    static std::string stillDescription(const std::string& extra = "") {
        // The finish size of -1 keeps the start size of 20, and equal start and finish values hold
        // the rotation and colours still, so the quad looks the same in each frame. Extra keys are
        // added at the end of the dictionary.
        return "<plist><dict>"
               "<key>maxParticles</key><integer>600</integer><key>particleLifespan</key><real>10</real>"
               "<key>duration</key><real>0</real><key>emitterType</key><integer>0</integer>"
               "<key>startParticleSize</key><real>20</real><key>finishParticleSize</key><real>-1</real>"
               "<key>rotationStart</key><real>90</real><key>rotationEnd</key><real>90</real>"
               "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>"
               "<key>startColorAlpha</key><real>0.5</real><key>finishColorRed</key><real>1</real>"
               "<key>finishColorGreen</key><real>0.5</real><key>finishColorAlpha</key><real>0.5</real>"
               "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</"
               "integer>"
               "<key>textureFileName</key><string>dot.png</string>" +
               extra + "</dict></plist>";
    }

    // The still description drawn with another picture file and no embedded image.
    static std::string textureNamed(const std::string& file) {
        std::string d = stillDescription();
        // The 7 is the length of "dot.png", which occurs once in the description.
        d.replace(d.find("dot.png"), 7, file);
        return d;
    }

    static Vec2 centre(const DrawQuad& q) {
        // The transform maps picture coordinates to the scene, so half the source size lands on
        // the middle of the drawn quad, whatever its turn or scale.
        return q.transform.apply({q.source.w * 0.5f, q.source.h * 0.5f});
    }

    // Declared before the engine that is built on it, so it is destroyed after the engine.
    backends::HeadlessPlatform m_platform;
    std::unique_ptr<Engine> m_engine;
    std::string m_dir;
    std::vector<unsigned char> m_png;
    Scene* m_scene = nullptr;
    std::vector<std::string> m_logs;
};

}  // namespace

TEST_F(ParticleNode, EverySampleLoadsRunsAndEnds) {
    // These samples have a limited duration; the remaining ones must still be emitting after the
    // 300 frames, which are five seconds.
    const std::vector<std::string> finite = {"boom.plist", "star_boom.plist", "iris.plist",
                                             "hyperflash.plist"};
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        m_logs.clear();
        ParticleSystem* ps = add(name);
        ASSERT_FALSE(ps->isEmpty());
        ASSERT_EQ(m_logs.size(), 1u) << "one line tells where the texture came from";
        EXPECT_NE(m_logs[0].find("texture"), std::string::npos) << m_logs[0];
        ps->setPosition(512, 384);
        int most = 0;
        for (int f = 0; f < 300; ++f) {
            frames(1);
            ASSERT_LE(ps->getParticleCount(), ps->getTotalParticles());
            most = std::max(most, ps->getParticleCount());
            if (f == 5) {
                // All of a system's quads reach the renderer in one call.
                struct Batches : testing_support::RecordingRenderer {
                    // Keeps the size of each drawQuads call, which the plain list of quads cannot
                    // show.
                    std::vector<std::size_t> calls;
                    void drawQuads(const DrawQuad* q, std::size_t n) override {
                        calls.push_back(n);
                        RecordingRenderer::drawQuads(q, n);
                    }
                } r;
                m_engine->renderTo(r);
                EXPECT_EQ(static_cast<int>(r.quads.size()), ps->getParticleCount());
                // One entry equal to the whole number of quads means a single call carried them
                // all.
                EXPECT_EQ(r.calls, std::vector<std::size_t>{r.quads.size()});
            }
        }
        EXPECT_GT(most, 0);
        // The list holds std::string, so this compares the text of the names and not their
        // addresses.
        const bool ends = std::find(finite.begin(), finite.end(), name) != finite.end();
        EXPECT_EQ(ps->isActive(), !ends);
        if (ends) {
            EXPECT_EQ(ps->getParticleCount(), 0);
            EXPECT_TRUE(ps->isFinished());
        }
        // Still the one line from loading: running, drawing and ending must add nothing to the
        // log.
        EXPECT_EQ(m_logs.size(), 1u);
        m_scene->removeChild(ps);
    }
}

TEST_F(ParticleNode, EmbeddedPicturesWithOneNameStayApart) {
    const std::pair<const char*, std::pair<int, int>> cases[] = {{"sun_eat.plist", {64, 64}},
                                                                 {"boom.plist", {200, 200}},
                                                                 {"star_boom.plist", {64, 64}},
                                                                 {"ribbon2.plist", {55, 60}}};
    // Collects the textures seen so far, so that a picture wrongly shared between two files shows
    // up as a repeat.
    std::vector<const Texture*> seen;
    for (const auto& c : cases) {
        const ParticleSystem* ps = add(c.first);
        ASSERT_NE(ps->getTexture(), nullptr) << c.first;
        EXPECT_EQ(ps->getTexture()->width(), c.second.first) << c.first;
        EXPECT_EQ(ps->getTexture()->height(), c.second.second) << c.first;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), ps->getTexture()), 0) << c.first;
        seen.push_back(ps->getTexture());
    }
    m_logs.clear();
    EXPECT_EQ(add("sun_eat.plist")->getTexture(), seen[0]) << "a second load reuses the decoded picture";
    EXPECT_TRUE(m_logs.empty());
    frames(2);
    // The earlier systems are still in the scene, so these quads use several textures, and each
    // must span the full width of its own.
    for (const DrawQuad& q : quads()) {
        EXPECT_EQ(q.source.w, q.texture->width());
    }
}

TEST_F(ParticleNode, APictureFileWinsOverTheEmbeddedImage) {
    write("particle_texture.png", std::string(m_png.begin(), m_png.end()));
    const ParticleSystem* ps = add("boom.plist");
    EXPECT_EQ(ps->getTexture()->width(), 64) << "the 64 x 64 file, not the embedded 200 x 200 image";
    EXPECT_NE(m_logs.back().find("from file"), std::string::npos) << m_logs.back();
}

TEST_F(ParticleNode, BrokenDescriptionsGiveOneLineAndAnEmptySystem) {
    const std::string iris = readSample("iris.plist");
    const std::string ribbon = readSample("ribbon2.plist");
    PlistDict dict;
    std::string error;
    ASSERT_TRUE(parsePlist(ribbon, dict, error));
    const std::string data = dict.find("textureImageData")->text;
    std::string corrupt = data;
    // The overwritten stretch keeps the text's length, so this case differs from the shortened
    // one: the data is complete but wrong.
    std::fill(corrupt.begin() + 40, corrupt.begin() + 400, 'Q');
    struct Case {
        const char* file;
        std::optional<std::string> text;  // nothing: the file does not exist
        std::vector<const char*> expected;
    };
    // The strings with zero bytes pass an explicit length, since construction from a literal alone
    // would stop at the first zero. "alone/fire.plist" lies in a subfolder: the picture is looked
    // for beside its description, so the fire.png in the root does not help it.
    const Case cases[] = {
        {"nope.plist", std::nullopt, {"missing"}},
        {"cut.plist", iris.substr(0, iris.size() / 2), {"not a readable property list", "end of file"}},
        {"noise.plist", std::string("\x01\x02\xff garbage <<<\0", 16), {"not a readable property list"}},
        {"binary.plist", std::string("bplist00\0\0\0", 11), {"binary"}},
        {"bare.plist", "<plist><dict/></plist>", {"no settings"}},
        {"alone/fire.plist", readSample("fire.plist"), {"fire.png", "no image is embedded"}},
        {"short-image.plist",
         withValue(ribbon, "textureImageData", "<string>" + data.substr(0, 800) + "</string>"),
         {"particle_texture.png", "truncated"}},
        {"bad-image.plist",
         withValue(ribbon, "textureImageData", "<string>" + corrupt + "</string>"),
         {"particle_texture.png", "corrupt"}},
        // The texture file is a folder, or a PNG whose header claims 65535 x 65535.
        {"folder-texture.plist", textureNamed("folder.png"), {"\"folder.png\"", "folder"}},
        {"huge-texture.plist", textureNamed("huge.png"), {"\"huge.png\"", "65535 x 65535"}},
    };
    std::filesystem::create_directories(m_dir + "/folder.png");
    // A PNG begins with an 8-byte signature and a 25-byte header chunk, 33 bytes together.
    std::string huge = std::string(m_png.begin(), m_png.begin() + 33);  // signature and header
    // Width and height are big-endian 32-bit numbers at offsets 16 and 20, so the bytes 00 00 FF
    // FF read as 65535.
    for (int at : {16, 20}) {
        huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = '\xFF', huge[at + 3] = '\xFF';
    }
    write("huge.png", huge);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.text) {
            write(c.file, *c.text);
        }
        m_logs.clear();
        ParticleSystem* ps = add(c.file);
        ASSERT_EQ(m_logs.size(), 1u);
        EXPECT_NE(m_logs[0].find(std::string("\"") + c.file + "\""), std::string::npos) << m_logs[0];
        for (const char* e : c.expected) {
            EXPECT_NE(m_logs[0].find(e), std::string::npos) << m_logs[0];
        }
        EXPECT_TRUE(ps->isEmpty());
        // A restart and an endless duration must not bring an empty system to life, nor make it
        // complain again.
        ps->resetSystem();
        ps->setDuration(-1);
        frames(30);
        EXPECT_EQ(ps->getParticleCount(), 0);
        EXPECT_TRUE(ps->isFinished());
        EXPECT_TRUE(quads().empty());
        EXPECT_EQ(m_logs.size(), 1u);
        m_scene->removeChild(ps);
    }
}

// A description with a damaged value still plays, and says so once at the
// default level, naming its file and the key, as other damaged files do.
TEST_F(ParticleNode, DamagedValuesGiveOneWarningNamingTheFileAndTheKey) {
    const std::string still = stillDescription();
    auto without = [&](const std::string& key) {
        std::string d = still;
        // Cuts out a key together with its value. The search for the value starts behind the key
        // element, whose two tags add 11 characters to the name. From there it skips the value's
        // opening tag, finds its closing tag and erases through that tag's last bracket.
        const std::size_t at = d.find("<key>" + key + "</key>");
        const std::size_t end = d.find("</", d.find('>', at + key.size() + 11) + 1);
        d.erase(at, d.find('>', end) + 1 - at);
        return d;
    };
    struct Case {
        const char* file;
        std::string text;
        const char* key;
    };
    // The values cover a missing key, a number too large to use as a capacity, a negative one, one
    // beyond integer range, not-a-number and the wrong type. All of them must leave a system that
    // still plays.
    const Case cases[] = {
        {"no-lifespan.plist", without("particleLifespan"), "particleLifespan"},
        {"most.plist", withValue(still, "maxParticles", "<integer>2147483647</integer>"), "maxParticles"},
        {"negative.plist", withValue(still, "maxParticles", "<integer>-5</integer>"), "maxParticles"},
        {"vast.plist", withValue(still, "maxParticles", "<real>1e300</real>"), "maxParticles"},
        {"nan.plist", withValue(still, "maxParticles", "<real>nan</real>"), "maxParticles"},
        {"string.plist", withValue(still, "maxParticles", "<string>600</string>"), "maxParticles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, c.text);
        std::FILE* shown = std::tmpfile();
        // The fixture's sink is taken out so that lines go to the stream at the default level, as
        // a user would see them. It is put back as soon as the system is loaded.
        setLogSink({});
        setLogStream(shown);
        ParticleSystem* ps = add(c.file);
        setLogStream(nullptr);
        setLogSink([this](const std::string& line) { m_logs.push_back(line); });
        // Moving back to the start is also what the C library requires between writing to a stream
        // and reading from it.
        std::rewind(shown);
        std::string text;
        // The character is held in an int so that the end marker stays distinct from a byte of
        // value 255.
        for (int ch = std::fgetc(shown); ch != EOF; ch = std::fgetc(shown)) {
            text += static_cast<char>(ch);
        }
        std::fclose(shown);
        EXPECT_FALSE(ps->isEmpty());
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find(std::string("\"") + c.file + "\""), std::string::npos) << text;
        EXPECT_NE(text.find(c.key), std::string::npos) << text;
        m_scene->removeChild(ps);
    }
}

TEST_F(ParticleNode, EachParticleIsAQuadPlacedSizedTurnedAndTinted) {
    write("still.plist", stillDescription());
    ParticleSystem* ps = add("still.plist");
    ps->setPosition(100, 200);
    ps->setOpacity(128);
    frames(1);
    const std::vector<DrawQuad> q = quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].texture, ps->getTexture());
    EXPECT_EQ(q[0].source.w, 64);
    EXPECT_EQ(q[0].blend, BlendFunc::additive());
    const Vec2 c = centre(q[0]);
    EXPECT_NEAR(c.x, 100, 1e-3);
    EXPECT_NEAR(c.y, 200, 1e-3);
    // The picture's x edge, 20 points long, turned 90 degrees clockwise.
    const Vec2 edge = q[0].transform.apply({64, 0}) - q[0].transform.apply({0, 0});
    EXPECT_NEAR(edge.x, 0, 1e-3);
    EXPECT_NEAR(edge.y, -20, 1e-3);
    EXPECT_EQ(q[0].color.r, 255);
    // Half of 255 is 127.5, which is rounded up.
    EXPECT_EQ(q[0].color.g, 128);
    EXPECT_EQ(q[0].color.b, 0);
    EXPECT_EQ(q[0].color.a, 64) << "particle alpha 0.5 times node opacity 128";
}

TEST_F(ParticleNode, PositionTypeDecidesWhatParticlesFollow) {
    write("still.plist", stillDescription());
    write("grouped.plist", stillDescription("<key>positionType</key><integer>2</integer>"));
    struct Case {
        const char* file;
        // Without a value the case keeps the type its file gives, which shows that the key is read
        // and that the setter overrides it.
        std::optional<ParticlePositionType> set;
        Vec2 expected;
    };
    const Case cases[] = {
        {"still.plist", std::nullopt, {150, 100}},  // free by default: stays in the scene
        {"still.plist", ParticlePositionType::Relative, {350, 100}},
        {"still.plist", ParticlePositionType::Grouped, {350, 130}},
        {"grouped.plist", std::nullopt, {350, 130}},
        {"grouped.plist", ParticlePositionType::Free, {150, 100}},
    };
    // The particle is born at 100 + 50 = 150, 100. Then the parent moves 200 to the right and the
    // emitter 30 up. A free particle ignores both moves, a relative one follows the parent to 350,
    // 100, and a grouped one follows both to 350, 130.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.set ? static_cast<int>(*c.set) : -1));
        Node* tray = m_scene->addChild(std::make_unique<Node>());
        tray->setPosition(100, 100);
        ParticleSystem* ps = add(c.file, tray);
        if (c.set) {
            ps->setPositionType(*c.set);
        }
        ps->setPosition(50, 0);
        // The particle must be born before anything moves; emission lasts this one frame, so the
        // next step adds no second particle.
        frames(1);
        tray->setPosition(300, 100);  // the parent moves
        ps->setPosition(50, 30);      // and the emitter moves on it
        frames(1);
        const std::vector<DrawQuad> q = quads();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NEAR(centre(q[0]).x, c.expected.x, 1e-3);
        EXPECT_NEAR(centre(q[0]).y, c.expected.y, 1e-3);
        m_scene->removeChild(tray);
    }
}

TEST_F(ParticleNode, MirroringAndTheYFlipKeepThePicture) {
    auto at = [](float sx) {
        // The returned function outlives this call, so the scale is captured by value.
        return [sx](ParticleSystem& ps) {
            ps.setPosition(500, 300);
            ps.setScaleX(sx);
        };
    };
    const std::vector<DrawQuad> plain = drawnAlone("fire.plist", 11, 40, at(1));
    // Guards the comparisons below against passing on an almost empty picture.
    ASSERT_GT(plain.size(), 10u);

    // A negative x scale mirrors the whole effect about the emitter.
    const std::vector<DrawQuad> mirrored = drawnAlone("fire.plist", 11, 40, at(-1));
    ASSERT_EQ(mirrored.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // A quad centred at 520 must appear at 480, the same distance on the other side of 500, at
        // the same height.
        EXPECT_NEAR(centre(mirrored[i]).x - 500, -(centre(plain[i]).x - 500), 1e-2);
        EXPECT_NEAR(centre(mirrored[i]).y, centre(plain[i]).y, 1e-2);
    }

    // The same preset exported for a y-down runtime draws the same picture.
    std::string flipped = withValue(readSample("fire.plist"), "yCoordFlipped", "<integer>-1</integer>");
    // Quantities with a vertical or turning sense change sign. The variances do too, so that the
    // same random draw shifts a value by the mirrored amount and both runs stay in step. Radial
    // acceleration is left alone because away from the centre means the same in both systems.
    ParticleConfig fire = sampleConfig("fire.plist");
    flipped = withValue(flipped, "angle", real(-fire.angle));
    flipped = withValue(flipped, "angleVariance", real(-fire.angleVariance));
    flipped = withValue(flipped, "gravityy", real(-fire.gravityY));
    flipped = withValue(flipped, "tangentialAcceleration", real(-fire.tangentialAccel));
    flipped = withValue(flipped, "tangentialAccelVariance", real(-fire.tangentialAccelVariance));
    write("fire-y-down.plist", flipped);
    const std::vector<DrawQuad> twin = drawnAlone("fire-y-down.plist", 11, 40, at(1));
    ASSERT_EQ(twin.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(centre(twin[i]).x, centre(plain[i]).x, 1e-2);
        EXPECT_NEAR(centre(twin[i]).y, centre(plain[i]).y, 1e-2);
        // Equal centres alone would not reveal a picture that is turned or mirrored in place, so
        // the transform's terms are compared as well.
        EXPECT_NEAR(twin[i].transform.a, plain[i].transform.a, 1e-4);
        EXPECT_NEAR(twin[i].transform.b, plain[i].transform.b, 1e-4);
    }
}

TEST_F(ParticleNode, SameSeedSameParticles) {
    auto place = [](ParticleSystem& ps) { ps.setPosition(300, 300); };
    for (const char* name : {"ribbon2.plist", "sun_eat.plist"}) {
        const std::vector<DrawQuad> a = drawnAlone(name, 42, 60, place);
        const std::vector<DrawQuad> b = drawnAlone(name, 42, 60, place);
        const std::vector<DrawQuad> other = drawnAlone(name, 43, 60, place);
        ASSERT_EQ(a.size(), b.size()) << name;
        ASSERT_FALSE(a.empty()) << name;
        // Another seed may change the number of particles or merely their places; either is
        // enough. The index test below keeps a shorter list from being read past its end.
        bool differs = other.size() != a.size();
        for (std::size_t i = 0; i < a.size(); ++i) {
            // The same bits, not only equal values.
            // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
            EXPECT_EQ(std::memcmp(&a[i].transform, &b[i].transform, sizeof(Affine)), 0) << name << " " << i;
            EXPECT_EQ(std::memcmp(&a[i].color, &b[i].color, sizeof(Color4B)), 0) << name << " " << i;
            differs = differs || (i < other.size() && centre(other[i]).x != centre(a[i]).x);
        }
        EXPECT_TRUE(differs) << name << ": another seed gives another effect";
    }
}

TEST_F(ParticleNode, StopRestartDurationAndRemovalWhenFinished) {
    ParticleSystem* ps = add("iris.plist");
    frames(10);
    ASSERT_GT(ps->getParticleCount(), 0);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    int last = ps->getParticleCount();
    // A particle of this sample lives one second, so 61 frames are enough for the youngest to
    // finish.
    for (int f = 0; f < 61; ++f) {
        frames(1);
        ASSERT_LE(ps->getParticleCount(), last) << "no births after a stop";
        last = ps->getParticleCount();
    }
    EXPECT_TRUE(ps->isFinished()) << "living particles finished their lives";

    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    frames(5);
    // The count must be zero at once, with no frame stepped in between.
    ps->resetSystem();
    EXPECT_EQ(ps->getParticleCount(), 0) << "a restart removes living particles";
    ps->setDuration(-1);
    // Two seconds are far beyond the sample's own 0.6, so emission that is still active comes from
    // the new duration.
    frames(120);
    EXPECT_TRUE(ps->isActive()) << "duration -1 emits for ever";

    ps->setDuration(0.1f);
    ps->resetSystem();
    ps->setAutoRemoveOnFinish(true);
    // A duration of 0.1 s is six frames; the seventh leaves room for rounding.
    frames(7);
    EXPECT_FALSE(ps->isActive());
    // Counted while particles are still alive, so the system is still a child here.
    const std::size_t children = m_scene->getChildren().size();
    // Longer than the one second the last particles can live. The system is removed within these
    // frames, so its pointer must not be used afterwards.
    frames(70);
    EXPECT_EQ(m_scene->getChildren().size(), children - 1) << "removed once finished";
}

TEST_F(ParticleNode, BlendComesFromTheFileOrTheGame) {
    EXPECT_EQ(add("sun_eat.plist")->getBlendFunc(), BlendFunc::additive());
    EXPECT_EQ(add("hyperflash.plist")->getBlendFunc(), (BlendFunc{BlendFactor::One, BlendFactor::One}));
    // Straight-alpha pictures: the premultiplied pair becomes normal blending.
    ParticleSystem* star = add("star_boom.plist");
    EXPECT_EQ(star->getBlendFunc(), BlendFunc::normal());
    star->setBlendFunc({BlendFactor::OneMinusDstColor, BlendFactor::One});
    frames(1);
    const std::vector<DrawQuad> q = quads();
    ASSERT_FALSE(q.empty());
    // Three systems are in the scene and this one was added last, so the last quad drawn belongs
    // to it.
    EXPECT_EQ(q.back().blend, (BlendFunc{BlendFactor::OneMinusDstColor, BlendFactor::One}));
}
