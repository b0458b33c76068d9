// The pan filling station: a pan on the table, bowls of ingredients tipped
// into it (each one's stream running and its heap growing in the pan), and a
// spoon that stirs it all into the filling.
//
// The owning view holds one PanFilling. buildPan creates the pan's back,
// what lies in it and, after the view's props that lie between them, its
// front; addHeap and addStream add the heaps in the pan and the ingredients'
// streams. stirStep adds the stirring step's row (the view finishes it with
// its own rule and success), and stir runs the stir itself.
#pragma once

#include "engine/Geometry.h"
#include "shared/Sounds.h"
#include "shared/StepTable.h"

#include <functional>
#include <string>
#include <vector>

class ViewFrame;
namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class PanFilling {
public:
    static constexpr int kStirMoves = 8;

    /// A change of what lies in the pan while stirring: `after` seconds
    /// (from the one before) it shows picture, grown to the filling's scale.
    struct Stirred {
        float after = 0;
        const char* picture = nullptr;  // nullptr: no change
    };

    /// A dish's pan: pictures, fixed points (design space) and timings.
    struct Description {
        engine::Vec2 pan;                // the pan's back and front
        const char* contents = nullptr;  // what lies in the pan, grown in later
        engine::Vec2 contentsAt;
        engine::Vec2 spoonHome;             // where the stirring spoon waits, and goes after a miss
        engine::Vec2 stirStart;             // the spoon's first point in the pan (0.5 s)
        engine::Vec2 stirPath[kStirMoves];  // then 0.3 s a point, then it leaves right
        Stirred stirred[2];
        engine::Vec2 pourPoint{233, 491};  // where the bowls tip
        float tilt = -60;
        engine::Vec2 streamAt{142, 482};  // the ingredients' streams
        float heapScale = 0.7f;           // absolute
        float fillingScale = 0.9f;        // absolute
    };

    /// The pan's back and what lies in it; between() adds the dish's props
    /// that lie between them and the pan's front, which comes last.
    void buildPan(ViewFrame& frame, const Description& description, const std::function<void()>& between);
    /// A heap in the pan (at a design point), hidden at scale 0 until grown.
    engine::Sprite* addHeap(const std::string& file, engine::Vec2 at);
    /// An ingredient's stream at the stream point, stopped.
    engine::ParticleSystem* addStream(const std::string& file);

    /// prop tips into the pan (lift screen units above the pour point) and
    /// leaves right at exitY (+ lift).
    void tipIn(engine::Sprite& prop, float exitY, float lift = 0) const;
    /// What lies in the pan grows from nothing to scale after wait seconds.
    static void grow(engine::Sprite& inPan, float wait, float scale);
    /// A heap grows (to the heap scale) after wait seconds.
    void growHeap(engine::Sprite& heap, float wait) const { grow(heap, wait, m_d.heapScale); }

    /// The stirring step's row: spoon, taken even while it slides in, onto
    /// target; a miss sends it home in 0.5 s.
    StepTable::Row& stirStep(int step, engine::Sprite* spoon, const engine::Node& target);
    /// The spoon stirs and leaves right at exitY; the heaps shrink and
    /// vanish into the filling, which changes as described.
    void stir(engine::Sprite& spoon, float exitY);

    engine::Sprite* back() const { return m_back; }
    engine::Sprite* contents() const { return m_contents; }
    engine::Sprite* front() const { return m_front; }

private:
    SoundLoop m_stirSound;  // the spoon's stir, while it runs
    ViewFrame* m_frame = nullptr;
    Description m_d;
    engine::Sprite* m_back = nullptr;
    engine::Sprite* m_contents = nullptr;
    engine::Sprite* m_front = nullptr;
    std::vector<engine::Sprite*> m_heaps;
};
