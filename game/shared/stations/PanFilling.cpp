// The pan filling station.
#include "shared/stations/PanFilling.h"

#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "shared/Moves.h"
#include "shared/ViewFrame.h"

using namespace engine;

// Has to run before the other members that reach through m_frame. between() runs once the back and
// the contents exist, so it may use both, but front() is not yet set for this pan.
void PanFilling::buildPan(ViewFrame& frame, const Description& description,
                          const std::function<void()>& between) {
    m_frame = &frame;
    m_d = description;
    // Pointers kept from an earlier build would otherwise be shrunk again by stir().
    m_heaps.clear();
    m_back = frame.prop("Common_Pan_Back.png", m_d.pan);
    m_contents = frame.prop(m_d.contents, m_d.contentsAt, 0, 0);
    if (between) {
        between();
    }
    m_front = frame.prop("Common_Pan_Front.png", m_d.pan, 3);
}

Sprite* PanFilling::addHeap(const std::string& file, Vec2 at) {
    Sprite* heap = m_frame->prop(file, at, 0, 0);
    // Remembered so that stir() can make it vanish; a heap created any other way would stay in the
    // pan.
    m_heaps.push_back(heap);
    return heap;
}

ParticleSystem* PanFilling::addStream(const std::string& file) {
    return m_frame->stream(file, m_d.streamAt, 2, true);
}

void PanFilling::tipIn(Sprite& prop, float exitY, float lift) const {
    // lift goes into both heights, so the whole path shifts: exitY 300 with lift 20 leaves at 320.
    prop.runAction(moves::pour(m_frame->at(m_d.pourPoint) + Vec2(0, lift), m_d.tilt, exitY + lift));
}

void PanFilling::grow(Sprite& inPan, float wait, float scale) {
    // The zero-length scale hides the prop at once, so it grows from nothing whatever its scale
    // was.
    inPan.runAction(sequence(scaleTo(0, 0.0f), delay(wait), scaleTo(0.5, scale)));
}

StepTable::Row& PanFilling::stirStep(int step, Sprite* spoon, const Node& target) {
    return m_frame->steps.at(step, spoon)
        .evenWhileMoving()
        .onto(target)
        .home(StepTable::slideTo(m_frame->at(m_d.spoonHome), 0.5));
}

void PanFilling::stir(Sprite& spoon, float exitY) {
    ViewFrame& f = *m_frame;
    std::vector<ActionPtr> path;
    path.push_back(moveTo(0.5, f.at(m_d.stirStart)));
    std::vector<ActionPtr> round;
    // None of the eight points is skipped, so a dish must fill them all; one round takes 8 x 0.3 =
    // 2.4 s.
    for (const Vec2& point : m_d.stirPath) {
        round.push_back(moveTo(0.3, f.at(point)));
    }
    path.push_back(moves::stirring(m_stirSound, sequence(std::move(round))));
    path.push_back(moves::exitRight(exitY));
    spoon.runAction(sequence(std::move(path)));

    std::vector<ActionPtr> changes;
    // Runs alongside the spoon's path. Each wait starts when the previous growth ends: with after
    // 1 and 1, the pictures change at 1 s and 2.5 s. An entry without a picture adds no wait.
    for (const Stirred& change : m_d.stirred) {
        if (change.picture) {
            Sprite* contents = m_contents;
            const std::string file = change.picture;
            changes.push_back(delay(change.after));
            changes.push_back(callFunc([contents, file] { contents->setTexture(file); }));
            changes.push_back(scaleTo(0.5, m_d.fillingScale));
        }
    }
    if (!changes.empty()) {
        m_contents->runAction(sequence(std::move(changes)));
    }
    // The heaps shrink half a second in and are gone a second later.
    for (Sprite* heap : m_heaps) {
        heap->runAction(
            sequence(delay(0.5), scaleTo(0, 0.5f * f.POSX, 0.5f * f.POSY), delay(1), scaleTo(0, 0.0f)));
    }
}
