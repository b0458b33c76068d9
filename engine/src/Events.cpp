// The application-wide event dispatcher.
#include "engine/Events.h"

#include "engine/Node.h"

#include "NodeInternals.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace engine {

// Queues touches and keys and hands them to listeners attached to nodes, the top-most drawn node
// first. queueTouch() and queueKey() only store input; dispatchQueued() delivers it, ranking the
// listeners by a walk through the scene tree. When a touch begins, listeners may claim it; its
// later phases go to those, and also to the all-at-once listeners unless it was swallowed.
// Removing a listener only marks it dead, since handlers may do so in the middle of a delivery,
// and dead entries are erased when the outermost dispatch ends.
struct EventDispatcher::Entry {
    ListenerId id = 0;
    Node* node = nullptr;
    Kind kind = Kind::OneByOne;
    TouchOneByOne one;
    TouchAllAtOnce all;
    KeyListener key;
    bool enabled = true;
    bool dead = false;
};

namespace {

// Draw order of every node in the tree: later means drawn on top.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    // The whole subtree is left out with its node, so listeners in it get no rank and are not
    // picked.
    if (node->isRemovalPending()) {
        return;
    }
    // The loops below need the children in z order: the first stops at the first child that is not
    // negative, and the second takes the rest.
    NodeInternals::sortChildren(*node);
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(children[i].get(), order, next);
    }
    // Children with a negative z are drawn behind their parent and rank below it: with children at
    // -1 and 2, the ranks are 0 for the first, 1 for the parent and 2 for the last.
    order[node] = next++;
    for (; i < children.size(); ++i) {
        collectDrawOrder(children[i].get(), order, next);
    }
}
// A node whose removal (or an ancestor's) was requested hears nothing more.
bool beingRemoved(const Node* node) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (n->isRemovalPending()) {
            return true;
        }
    }
    return false;
}
}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::setEnabled(bool enabled) {
    m_enabled = enabled;
}

ListenerId EventDispatcher::addEntry(Node* node, Kind kind, Entry&& entry) {
    auto e = std::make_unique<Entry>(std::move(entry));
    // Ids rise with each listener added, and queued input relies on that to tell which listeners
    // came after it.
    e->id = m_nextId++;
    e->node = node;
    e->kind = kind;
    // Entries are held by pointer, so the Entry pointers of a running delivery stay good when a
    // handler adds a listener and the vector grows.
    m_entries.push_back(std::move(e));
    return m_entries.back()->id;
}

ListenerId EventDispatcher::add(Node* node, TouchOneByOne listener) {
    Entry e;
    e.one = std::move(listener);
    return addEntry(node, Kind::OneByOne, std::move(e));
}

ListenerId EventDispatcher::add(Node* node, TouchAllAtOnce listener) {
    Entry e;
    e.all = std::move(listener);
    return addEntry(node, Kind::AllAtOnce, std::move(e));
}

ListenerId EventDispatcher::add(Node* node, KeyListener listener) {
    Entry e;
    e.key = std::move(listener);
    return addEntry(node, Kind::Key, std::move(e));
}

EventDispatcher::Entry* EventDispatcher::find(ListenerId id) {
    for (const auto& owned : m_entries) {
        Entry* e = owned.get();
        if (e->id == id && !e->dead) {
            return e;
        }
    }
    return nullptr;
}

void EventDispatcher::remove(ListenerId id) {
    if (Entry* e = find(id)) {
        e->dead = true;
    }
}

void EventDispatcher::setListenerEnabled(ListenerId id, bool enabled) {
    if (Entry* e = find(id)) {
        e->enabled = enabled;
    }
}

void EventDispatcher::removeAllFor(const Node* node) {
    for (const auto& owned : m_entries) {
        Entry* e = owned.get();
        if (e->node == node) {
            e->dead = true;
            // The node may be gone before the entry is erased, so its pointer is dropped together
            // with the flag.
            e->node = nullptr;
        }
    }
}

void EventDispatcher::queueTouch(TouchPhase phase, int id, Vec2 designPoint) {
    Queued q;
    q.phase = phase;
    q.id = id;
    q.point = designPoint;
    // The id the next listener will get. If ids up to 7 are given out, this is 8, and listeners
    // added later have 8 or more and are passed over.
    q.unborn = m_nextId;
    m_queue.push_back(q);
}

void EventDispatcher::queueKey(KeyCode code) {
    Queued q;
    q.isKey = true;
    q.key = code;
    q.unborn = m_nextId;
    m_queue.push_back(q);
}

std::vector<EventDispatcher::Entry*> EventDispatcher::liveEntriesInTouchOrder(Node* root, Kind kind,
                                                                              ListenerId unborn) {
    std::unordered_map<const Node*, int> order;
    int next = 0;
    collectDrawOrder(root, order, next);
    std::vector<std::pair<int, Entry*>> ranked;
    for (const auto& owned : m_entries) {
        Entry* e = owned.get();
        // A listener added after the input happened (a popup or a scene
        // built by an earlier input of the same frame) was not on screen.
        if (e->dead || !e->enabled || e->kind != kind || e->id >= unborn) {
            continue;
        }
        auto it = order.find(e->node);
        // A node outside this root's tree has no rank, so its listeners are left out.
        if (it != order.end()) {
            ranked.emplace_back(it->second, e);
        }
    }
    // Top-most first; listeners of one node in the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& l, const auto& r) { return l.first > r.first; });
    std::vector<Entry*> out;
    out.reserve(ranked.size());
    for (const auto& r : ranked) {
        out.push_back(r.second);
    }
    return out;
}

void EventDispatcher::deliverTouch(Node* root, const Queued& q) {
    auto touchFor = [&](Entry* e) {
        Touch t;
        t.id = q.id;
        t.designLocation = q.point;
        t.previousDesignLocation = m_lastPoint;
        t.location = e->node->convertToNodeSpace(q.point);
        return t;
    };
    // Asked again just before each call, because an earlier handler in the same list may have
    // removed or disabled this listener or asked for its node's removal.
    auto alive = [](Entry* e) { return !e->dead && e->enabled && e->node && !beingRemoved(e->node); };

    if (q.phase == TouchPhase::Began) {
        // A second finger is ignored until the first one lifts. The same id beginning again is let
        // through and starts the touch afresh.
        if (m_activeTouch >= 0 && q.id != m_activeTouch) {
            return;  // one finger at a time
        }
        m_activeTouch = q.id;
        // Kept for the whole touch, so an all-at-once listener added while the finger is down does
        // not hear the rest of a touch it did not see begin.
        m_activeUnborn = q.unborn;
        m_claimed.clear();
        m_swallowed = false;
        m_lastPoint = q.point;
        for (Entry* e : liveEntriesInTouchOrder(root, Kind::OneByOne, m_activeUnborn)) {
            if (!alive(e) || !e->one.began) {
                continue;
            }
            if (e->one.began(touchFor(e))) {
                // The id is kept and not the pointer, because the entry may be erased before the
                // next phase; find() then returns null and it is skipped.
                m_claimed.push_back(e->id);
                if (e->one.swallow) {
                    // Ends the search among the listeners below and also shuts out the all-at-once
                    // listeners, for this phase and the later ones.
                    m_swallowed = true;
                    break;
                }
            }
        }
        if (!m_swallowed) {
            for (Entry* e : liveEntriesInTouchOrder(root, Kind::AllAtOnce, m_activeUnborn)) {
                if (alive(e) && e->all.began) {
                    e->all.began({touchFor(e)});
                }
            }
        }
        return;
    }

    if (q.id != m_activeTouch) {
        return;
    }
    const bool finished = q.phase == TouchPhase::Ended || q.phase == TouchPhase::Cancelled;
    // A handler that dispatches input itself could change m_claimed during the loop, so the loop
    // runs over a copy.
    const std::vector<ListenerId> claimed = m_claimed;
    for (ListenerId id : claimed) {
        Entry* e = find(id);
        if (!e || !alive(e)) {
            continue;
        }
        const Touch t = touchFor(e);
        switch (q.phase) {
            case TouchPhase::Moved:
                if (e->one.moved)
                    e->one.moved(t);
                break;
            case TouchPhase::Ended:
                if (e->one.ended)
                    e->one.ended(t);
                break;
            case TouchPhase::Cancelled:
                if (e->one.cancelled)
                    e->one.cancelled(t);
                break;
            case TouchPhase::Began:
                break;
        }
    }
    if (!m_swallowed) {
        for (Entry* e : liveEntriesInTouchOrder(root, Kind::AllAtOnce, m_activeUnborn)) {
            if (!alive(e)) {
                continue;
            }
            const std::vector<Touch> ts{touchFor(e)};
            switch (q.phase) {
                case TouchPhase::Moved:
                    if (e->all.moved)
                        e->all.moved(ts);
                    break;
                case TouchPhase::Ended:
                    if (e->all.ended)
                        e->all.ended(ts);
                    break;
                case TouchPhase::Cancelled:
                    if (e->all.cancelled)
                        e->all.cancelled(ts);
                    break;
                case TouchPhase::Began:
                    break;
            }
        }
    }
    // Set after the handlers have run, so that touchFor() could still give them the point before
    // this one.
    m_lastPoint = q.point;
    if (finished) {
        // Frees the place for the next finger, whatever its id.
        m_activeTouch = -1;
        m_claimed.clear();
    }
}

void EventDispatcher::deliverKey(Node* root, const Queued& q) {
    for (Entry* e : liveEntriesInTouchOrder(root, Kind::Key, q.unborn)) {
        if (!e->dead && e->enabled && e->node && !beingRemoved(e->node) && e->key.released) {
            // Decided before released() runs, because that handler may change the state that
            // keeps() looks at.
            const bool keep = e->key.swallow || (e->key.keeps && e->key.keeps(q.key));
            e->key.released(q.key);
            if (keep) {
                break;
            }
        }
    }
}

// Input delivered to nothing: a finger that lifts now is forgotten, so no
// touch stays half-open.
void EventDispatcher::forget(const Queued& q) {
    if (!q.isKey && q.id == m_activeTouch &&
        (q.phase == TouchPhase::Ended || q.phase == TouchPhase::Cancelled)) {
        m_activeTouch = -1;
        m_claimed.clear();
    }
}

void EventDispatcher::dispatchQueued(Node* root, const std::function<bool()>& blocked) {
    std::vector<Queued> batch;
    // The queue is taken over whole, so input queued by a handler waits for the next dispatch and
    // does not disturb this loop.
    batch.swap(m_queue);
    ++m_dispatchDepth;
    for (const Queued& q : batch) {
        // Asked before each input: a handler of an earlier input of this
        // frame may have asked for a scene change.
        if (!m_enabled || !root || blocked()) {
            forget(q);
            continue;
        }
        if (q.isKey) {
            deliverKey(root, q);
        } else {
            deliverTouch(root, q);
        }
    }
    --m_dispatchDepth;
    // A nested dispatch must not erase anything, because the outer one still holds pointers to
    // entries.
    if (m_dispatchDepth == 0) {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                       [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                        m_entries.end());
    }
}

}  // namespace engine
