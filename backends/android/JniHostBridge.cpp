// JNI calls into the host activity. The VM and a global reference to the host
// class are cached at load time; every call takes its own local reference to
// the class and releases it, and leaves no exception pending.
#include "backends/android/JniHostBridge.h"

#include <mutex>

#include "engine/Log.h"

namespace {

std::mutex& stateMutex() {
    static std::mutex m;
    return m;
}
JavaVM* g_vm = nullptr;
jclass g_hostClass = nullptr;  // global reference, or null

// The JNIEnv of the calling thread for as long as this lives; attaches the
// thread if it was not attached and detaches it again afterwards.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : m_vm(vm) {
        if (!vm) {
            return;
        }
        JNIEnv* env = nullptr;
        const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        if (got == JNI_OK) {
            m_env = env;
        } else if (got == JNI_EDETACHED && attach(vm, &env) == JNI_OK) {
            m_env = env;
            m_attached = true;
        }
    }
    ~ThreadEnv() {
        if (m_attached) {
            m_vm->DetachCurrentThread();
        }
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    JNIEnv* get() const { return m_env; }

private:
    // Android's jni.h takes JNIEnv** here, the JDK's void**.
    static jint attach(JavaVM* vm, JNIEnv** env) {
#ifdef __ANDROID__
        return vm->AttachCurrentThread(env, nullptr);
#else
        return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
    }

    JavaVM* m_vm;
    JNIEnv* m_env = nullptr;
    bool m_attached = false;
};

// Clears a pending exception; returns whether there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

// Clears the pending exception and returns its toString(), for the log.
std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    if (!thrown) {
        return {};
    }
    std::string text = "(no description)";
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto str = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!clearException(env) && str) {
            if (const char* chars = env->GetStringUTFChars(str, nullptr)) {
                text = chars;
                env->ReleaseStringUTFChars(str, chars);
            }
            clearException(env);  // OutOfMemoryError from GetStringUTFChars
        }
        if (str) {
            env->DeleteLocalRef(str);
        }
    } else {
        clearException(env);
    }
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(thrown);
    return text;
}

// A local reference to the host class: from the cache, else from FindClass.
jclass hostClass(JNIEnv* env) {
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        if (g_hostClass) {
            return static_cast<jclass>(env->NewLocalRef(g_hostClass));
        }
    }
    jclass cls = env->FindClass(JniHostBridge::kHostClass);
    if (!cls) {
        clearException(env);  // NoClassDefFoundError
    }
    return cls;
}

}  // namespace

bool JniHostBridge::onLoad(JavaVM* vm) {
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        g_vm = vm;
    }
    ThreadEnv env(vm);
    if (!env.get()) {
        engine::log("Host bridge: no JNI environment at load");
        return false;
    }
    jclass local = env.get()->FindClass(kHostClass);
    if (!local) {
        clearException(env.get());
        engine::log("Host bridge: class %s not found at load", kHostClass);
        return false;
    }
    auto global = static_cast<jclass>(env.get()->NewGlobalRef(local));
    env.get()->DeleteLocalRef(local);
    if (!global) {
        clearException(env.get());
        return false;
    }
    jclass old = nullptr;
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        old = g_hostClass;
        g_hostClass = global;
    }
    if (old) {
        env.get()->DeleteGlobalRef(old);
    }
    return true;
}

void JniHostBridge::onUnload() {
    JavaVM* vm = nullptr;
    jclass old = nullptr;
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        vm = g_vm;
        old = g_hostClass;
        g_hostClass = nullptr;
    }
    if (!old) {
        return;
    }
    ThreadEnv env(vm);
    if (env.get()) {
        env.get()->DeleteGlobalRef(old);
    }
}

void JniHostBridge::callStaticVoid(const std::string& method) {
    JavaVM* vm = nullptr;
    {
        std::lock_guard<std::mutex> lock(stateMutex());
        vm = g_vm;
    }
    ThreadEnv env(vm);
    if (!env.get()) {
        engine::log("Host bridge: no JNI environment for %s", method.c_str());
        return;
    }
    jclass cls = hostClass(env.get());
    if (!cls) {
        return;
    }
    jmethodID id = env.get()->GetStaticMethodID(cls, method.c_str(), kStaticVoidSignature);
    if (id) {
        env.get()->CallStaticVoidMethod(cls, id);
        if (env.get()->ExceptionCheck()) {
            const std::string what = takeException(env.get());
            engine::log("Host bridge: %s threw %s", method.c_str(), what.c_str());
        }
    } else {
        clearException(env.get());  // NoSuchMethodError: a missing method is a no-op
    }
    env.get()->DeleteLocalRef(cls);
}
