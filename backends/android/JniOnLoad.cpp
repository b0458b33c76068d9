// The Android library's load hook: the VM calls it when the app loads the
// native library, on a thread that can see the app's classes.
#ifdef __ANDROID__

#include <jni.h>

#include "backends/android/JniHostBridge.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniHostBridge::onLoad(vm);
    return JNI_VERSION_1_6;
}

#endif
