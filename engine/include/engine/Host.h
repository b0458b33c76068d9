// The seam to the host application: static methods without arguments of
// its activity class, called by name.
#pragma once

#include <string>

namespace engine {

class HostBridge {
public:
    virtual ~HostBridge() = default;
    /// Calls the host's static "()V" method; a missing method does nothing.
    virtual void callStaticVoid(const std::string& method) = 0;
    /// True when the host puts its own grown-ups' gate in front of every
    /// link it opens, so the game shows none.
    virtual bool gatesLinks() const { return false; }
};

}  // namespace engine
