// The host bridge on Android: calls static "()V" methods of the host activity
// class through JNI.
#pragma once

#include <jni.h>

#include <string>

#include "engine/Host.h"

class JniHostBridge : public engine::HostBridge {
public:
    /// The host activity class, as JNI spells it.
    static constexpr const char* kHostClass = "com/brindlecove/Quorvelchef/AppActivity";
    /// Every host method takes nothing and returns nothing.
    static constexpr const char* kStaticVoidSignature = "()V";

    /// Stores the VM and a global reference to the host class. Called from
    /// JNI_OnLoad, on a thread whose class loader sees the app's classes;
    /// threads attached later only see the system class loader. Returns
    /// false when the class cannot be found (calls then fall back to
    /// FindClass).
    static bool onLoad(JavaVM* vm);
    /// Drops the cached class reference; the VM stays known.
    static void onUnload();

    /// Calls the host's static method `method` on the calling thread,
    /// attaching the thread to the VM for the call if needed. A missing
    /// method does nothing; an exception the method throws is logged and
    /// cleared.
    void callStaticVoid(const std::string& method) override;
};
