// The rows of a view's step table and the usual ways home.
#include "shared/StepTable.h"

#include "engine/Actions.h"
#include "engine/Log.h"

using namespace engine;

// Adds a row even when the step has some already. Their order counts, as a touch goes to the first
// row that accepts it.
StepTable::Row& StepTable::at(int step, Node* prop) {
    Row& row = m_rows.emplace_back();
    row.m_step = step;
    row.m_prop = prop;
    return row;
}

std::vector<StepTable::Row*> StepTable::rowsOf(int step) {
    std::vector<Row*> rows;
    for (Row& row : m_rows) {
        if (row.m_step == step) {
            rows.push_back(&row);
        }
    }
    return rows;
}

// Looks at the step's first row only; nullptr when there is no row or that row has no prop.
Node* StepTable::propOf(int step) {
    const auto rows = rowsOf(step);
    return rows.empty() ? nullptr : rows.front()->m_prop;
}

Node* StepTable::followerOf(int step) {
    const auto rows = rowsOf(step);
    return rows.empty() ? nullptr : rows.front()->follower(rows.front()->m_prop);
}

// name is kept as a bare pointer, so its text must outlive the touch callback.
void StepTable::logTouchesNumbered(const char* name) {
    logTouchWith([this, name](Vec2 p) {
        engine::logDebug("%s[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);", name, m_touchNumber, p.x, p.y);
        ++m_touchNumber;
    });
}

StepTable::Row& StepTable::Row::home(Vec2 to) {
    return home(easeTo(to));
}

// Gives a maker of actions, not an action, so each way home runs a new one.
StepTable::WayHome StepTable::slideTo(Vec2 to, float seconds) {
    return [to, seconds] { return moveTo(seconds, to); };
}

StepTable::WayHome StepTable::easeTo(Vec2 to) {
    return [to] { return easeOut(moveTo(0.3, to), 1.0f); };
}
