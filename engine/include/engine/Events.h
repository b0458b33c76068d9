// Touch and key events, listeners, and the one application-wide dispatcher.
#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };
enum class KeyCode { Back, Other };

/// A touch as a listener sees it.
struct Touch {
    int id = 0;
    Vec2 location;        // in the listener's node coordinates
    Vec2 designLocation;  // in design space
    Vec2 previousDesignLocation;
};

/// Claims touches one at a time: began returns true to claim; a claimed
/// touch's moved/ended/cancelled come to this listener, and when swallow is
/// set no later listener sees it.
struct TouchOneByOne {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    bool swallow = true;
};

/// Gets every touch event (the game uses the first touch of the list).
struct TouchAllAtOnce {
    std::function<void(const std::vector<Touch>&)> began;
    std::function<void(const std::vector<Touch>&)> moved;
    std::function<void(const std::vector<Touch>&)> ended;
    std::function<void(const std::vector<Touch>&)> cancelled;
};

/// Key releases, with the released key's code. Listeners of nodes drawn on
/// top hear a key first; when swallow is set, no later listener hears it
/// (an overlay that owns the keys while it shows). keeps, when set, decides
/// the same for each key, asked just before released (an overlay that owns
/// some keys only, or only in some states).
struct KeyListener {
    std::function<void(KeyCode)> released;
    bool swallow = false;
    std::function<bool(KeyCode)> keeps{};
};

using ListenerId = std::uint32_t;

/// Serves queued input once per frame, in the order it came. One-by-one
/// listeners first, then all-at-once ones; within each kind, listeners of
/// nodes drawn on top first. Only listeners of nodes in the running scene
/// hear anything, and only those that existed when the input happened: a
/// touch goes, from its beginning to its end, to what was there when the
/// finger came down, and a key to what was there when it was pressed. Once
/// a scene change is asked for, the rest of the frame's input goes to
/// nothing: it happened on a screen that is on its way out. One finger is
/// followed at a time: further fingers are ignored until it lifts.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    /// The game's TouchOn/TouchOff. While off, no touch or key reaches anything.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    ListenerId add(Node* node, TouchOneByOne listener);
    ListenerId add(Node* node, TouchAllAtOnce listener);
    ListenerId add(Node* node, KeyListener listener);
    void remove(ListenerId id);
    void setListenerEnabled(ListenerId id, bool enabled);

    /// Input from a backend or a play script, design-space points; served at
    /// the start of the next frame.
    void queueTouch(TouchPhase phase, int id, Vec2 designPoint);
    void queueKey(KeyCode code);

    /// True while a followed finger is down.
    bool hasActiveTouch() const { return m_activeTouch >= 0; }

private:
    friend class Engine;
    friend class Node;
    /// Frame step 1: deliver what was queued to root's listeners. blocked is
    /// asked before each input: true while a scene change is under way (a
    /// fade runs, or a handler of this frame asked for one).
    void dispatchQueued(Node* root, const std::function<bool()>& blocked);
    /// Called by a node's destructor.
    void removeAllFor(const Node* node);

    struct Entry;
    enum class Kind { OneByOne, AllAtOnce, Key };
    struct Queued {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 point;
        KeyCode key = KeyCode::Other;
        ListenerId unborn = 0;  // listeners from this id on were added after it happened
    };

    void deliverTouch(Node* root, const Queued& q);
    void deliverKey(Node* root, const Queued& q);
    std::vector<Entry*> liveEntriesInTouchOrder(Node* root, Kind kind, ListenerId unborn);
    void forget(const Queued& q);
    Entry* find(ListenerId id);
    ListenerId addEntry(Node* node, Kind kind, Entry&& entry);

    bool m_enabled = true;
    std::vector<std::unique_ptr<Entry>> m_entries;  // freed lazily when removed
    std::vector<Queued> m_queue;
    ListenerId m_nextId = 1;
    int m_activeTouch = -1;
    ListenerId m_activeUnborn = 0;  // the active touch goes to listeners older than this
    Vec2 m_lastPoint;
    std::vector<ListenerId> m_claimed;  // one-by-one listeners holding the active touch
    bool m_swallowed = false;           // a claimer swallowed the active touch
    int m_dispatchDepth = 0;
};

}  // namespace engine
