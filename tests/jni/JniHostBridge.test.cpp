// The JNI host bridge against a real JVM running a Java double of the host
// activity, which records the names of the methods called on it. The JVM runs
// with -Xcheck:jni, and every test fails on a JNI warning it prints.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backends/android/JniHostBridge.h"
#include "engine/Log.h"

namespace {

// Set once by JvmEnvironment::SetUp and then read from every test thread: a JavaVM pointer is
// valid on all threads, while a JNIEnv belongs to one thread and has to be asked for through
// currentEnv().
JavaVM* g_vm = nullptr;

// What the JVM printed (its -Xcheck:jni warnings among it), captured through
// its vfprintf hook and passed on to the stream it meant.
std::mutex g_jvmOutputMutex;
std::string g_jvmOutput;

// The JVM may print from a thread other than the test's, hence the lock around the shared text.
jint JNICALL captureJvmOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    // vsnprintf uses up the list it is given, so it gets the copy and args stays fresh for the
    // vfprintf below.
    va_copy(copy, args);
    char buf[2048];
    const int n = std::vsnprintf(buf, sizeof buf, format, copy);
    va_end(copy);
    // n is the length of the full text, negative on a formatting error. Text over 2047 characters
    // is captured cut but still terminated, and reaches the stream whole.
    if (n > 0) {
        std::lock_guard<std::mutex> lock(g_jvmOutputMutex);
        g_jvmOutput.append(buf);
    }
    return std::vfprintf(stream, format, args);
}

std::string takeJvmOutput() {
    std::lock_guard<std::mutex> lock(g_jvmOutputMutex);
    std::string out;
    // Swapping under the lock reads and empties the text in one step, so no output is returned
    // twice or lost between the two.
    out.swap(g_jvmOutput);
    return out;
}

// One JVM for the process, started before the first test.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Must outlive JNI_CreateJavaVM, since the option holds a pointer into this string and not
        // a copy.
        std::string classPath = std::string("-Djava.class.path=") + QCHEF_HOST_DOUBLE_JAR;
        JavaVMOption options[3] = {};
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("vfprintf");
        options[2].extraInfo = reinterpret_cast<void*>(&captureJvmOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 3;
        args.options = options;
        // An option the JVM doesn't know makes creation fail instead of being dropped quietly.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        // Creating the JVM attaches the calling thread, which is why the test bodies have a JNIEnv
        // without attaching themselves.
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        ASSERT_TRUE(JniHostBridge::onLoad(g_vm));
    }
    void TearDown() override { JniHostBridge::onUnload(); }
};

// GetEnv only looks: on a thread that isn't attached it fails and this gives null, leaving the
// thread as it was. isAttached() relies on that.
JNIEnv* currentEnv() {
    JNIEnv* env = nullptr;
    return g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK ? env : nullptr;
}

bool isAttached() {
    return currentEnv() != nullptr;
}

// Fails on a pending exception, printing and clearing it.
void expectNoException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        // ExceptionDescribe also clears the exception, so no ExceptionClear follows.
        env->ExceptionDescribe();
        ADD_FAILURE() << "Java exception pending";
    }
}

// Looks up a static method of the double, on the calling (attached) thread;
// gives a local class reference the caller deletes.
jmethodID doubleMethod(JNIEnv* env, const char* method, const char* signature, jclass* cls) {
    *cls = env->FindClass(JniHostBridge::kHostClass);
    if (!*cls) {
        // A failed lookup leaves a Java exception pending, and few JNI calls are allowed until it
        // is cleared.
        env->ExceptionClear();
        ADD_FAILURE() << "host class double not found";
        return nullptr;
    }
    jmethodID id = env->GetStaticMethodID(*cls, method, signature);
    if (!id) {
        // Here the result is null but *cls is not, so callers free the class by checking cls, not
        // the id.
        env->ExceptionClear();
        ADD_FAILURE() << "double has no " << method << signature;
    }
    return id;
}

// The double keeps its record in the one JVM all tests share, so each test has to start by
// emptying it. Needs an attached thread, as env isn't checked.
void clearRecord() {
    JNIEnv* env = currentEnv();
    jclass cls = nullptr;
    if (jmethodID id = doubleMethod(env, "clearRecord", "()V", &cls)) {
        env->CallStaticVoidMethod(cls, id);
        expectNoException(env);
    }
    if (cls) {
        env->DeleteLocalRef(cls);
    }
}

// The names the double recorded, in call order, joined with ",".
std::string recordedCalls() {
    JNIEnv* env = currentEnv();
    jclass cls = nullptr;
    // Differs from the empty record, so a failed lookup can't pass for "no calls were made".
    std::string out = "<unreadable>";
    if (jmethodID id = doubleMethod(env, "recordedCalls", "()Ljava/lang/String;", &cls)) {
        auto str = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
        expectNoException(env);
        if (const char* chars = str ? env->GetStringUTFChars(str, nullptr) : nullptr) {
            out = chars;
            env->ReleaseStringUTFChars(str, chars);
        }
        if (str) {
            env->DeleteLocalRef(str);
        }
    }
    if (cls) {
        env->DeleteLocalRef(cls);
    }
    return out;
}

class JniHostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(currentEnv(), nullptr);
        clearRecord();
        // Drops what the JVM printed before this test, so TearDown judges only the test's own
        // output.
        takeJvmOutput();
        engine::setLogSink([this](const std::string& line) {
            // The bridge also logs from the worker threads some tests start.
            std::lock_guard<std::mutex> lock(m_logMutex);
            m_log.push_back(line);
        });
    }
    void TearDown() override {
        // The sink holds this fixture's address, so it has to go before the fixture does.
        engine::setLogSink({});
        EXPECT_FALSE(currentEnv()->ExceptionCheck());
        const std::string jvm = takeJvmOutput();
        EXPECT_EQ(jvm.find("WARNING"), std::string::npos) << jvm;
    }
    std::vector<std::string> logLines() {
        std::lock_guard<std::mutex> lock(m_logMutex);
        return m_log;
    }

    JniHostBridge m_bridge;
    engine::HostBridge& m_host = m_bridge;

private:
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

TEST_F(JniHostBridgeTest, CallsEachHostMethodByName) {
    m_host.callStaticVoid("cacheInterstitial");
    m_host.callStaticVoid("showInterstitial");
    m_host.callStaticVoid("ApplovinInterstitial");
    // A repeated name shows that the record keeps duplicates and order.
    m_host.callStaticVoid("cacheInterstitial");
    EXPECT_EQ(recordedCalls(), "cacheInterstitial,showInterstitial,ApplovinInterstitial,cacheInterstitial");
    EXPECT_TRUE(logLines().empty());
}

TEST_F(JniHostBridgeTest, MethodThatIsNotStaticVoidWithoutArgumentsIsSilentNoOp) {
    const char* const missing[] = {
        "noSuchMethod",
        "cacheinterstitial",  // names are case-sensitive
        "takesArgument",      // (Ljava/lang/String;)V
        "returnsInt",         // ()I
        "instanceMethod",     // not static
        "",
    };
    for (const char* name : missing) {
        m_host.callStaticVoid(name);
        EXPECT_FALSE(currentEnv()->ExceptionCheck()) << name;
    }
    EXPECT_EQ(recordedCalls(), "");
    EXPECT_TRUE(logLines().empty());
    // A good call after the failed ones shows that they left nothing behind to block it.
    m_host.callStaticVoid("showInterstitial");
    EXPECT_EQ(recordedCalls(), "showInterstitial");
}

TEST_F(JniHostBridgeTest, ExceptionFromHostIsLoggedAndCleared) {
    m_host.callStaticVoid("boom");
    EXPECT_FALSE(currentEnv()->ExceptionCheck());
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("IllegalStateException: boom from the host"), std::string::npos) << lines[0];
    m_host.callStaticVoid("cacheInterstitial");
    // The double records "boom" before throwing, and the next call still gets through.
    EXPECT_EQ(recordedCalls(), "boom,cacheInterstitial");
}

// Many calls on one thread that never returns to Java: a leaked local
// reference per call would pile up and -Xcheck:jni would warn about it.
TEST_F(JniHostBridgeTest, RepeatedCallsLeaveNoLocalReferences) {
    for (int i = 0; i < 200; ++i) {
        m_host.callStaticVoid("cacheInterstitial");
        m_host.callStaticVoid("noSuchMethod");
        m_host.callStaticVoid("boom");
    }
    // Only "boom" logs, once per round: 200 rounds give 200 lines, with none for the missing
    // method. The check for JNI warnings is in TearDown.
    EXPECT_EQ(logLines().size(), 200u);
}

TEST_F(JniHostBridgeTest, AttachesAndDetachesAThreadNotAttached) {
    // Both flags start at the value that fails, so a worker that never sets them can't pass the
    // test.
    bool attachedBefore = true;
    bool attachedAfter = true;
    std::thread worker([&] {
        attachedBefore = isAttached();
        m_host.callStaticVoid("ApplovinInterstitial");
        m_host.callStaticVoid("noSuchMethod");
        m_host.callStaticVoid("boom");
        attachedAfter = isAttached();
    });
    worker.join();
    EXPECT_FALSE(attachedBefore);
    EXPECT_FALSE(attachedAfter);
    EXPECT_EQ(recordedCalls(), "ApplovinInterstitial,boom");
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(JniHostBridgeTest, LeavesAThreadAttachedThatWasAttached) {
    bool pending = true;
    bool attachedAfter = false;
    std::thread worker([&] {
        JNIEnv* env = nullptr;
        // Inside the lambda a failed ASSERT returns only from the lambda. The flags then keep
        // their failing start values.
        ASSERT_EQ(g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
        m_host.callStaticVoid("showInterstitial");
        m_host.callStaticVoid("noSuchMethod");
        m_host.callStaticVoid("boom");
        pending = env->ExceptionCheck();
        attachedAfter = isAttached();
        // A thread attached by hand must detach itself before it ends; the bridge is expected to
        // leave that to the thread.
        g_vm->DetachCurrentThread();
    });
    worker.join();
    EXPECT_FALSE(pending);
    EXPECT_TRUE(attachedAfter);
    EXPECT_EQ(recordedCalls(), "showInterstitial,boom");
}

TEST_F(JniHostBridgeTest, FindsTheClassItselfWhenNoneWasCached) {
    // From here until onLoad below, calls must work without the setup made at start, both on this
    // thread and on a worker that isn't attached.
    JniHostBridge::onUnload();
    m_host.callStaticVoid("cacheInterstitial");
    std::thread worker([&] { m_host.callStaticVoid("showInterstitial"); });
    worker.join();
    m_host.callStaticVoid("noSuchMethod");
    // Restores the state for later tests, because the environment calls onLoad only once.
    EXPECT_TRUE(JniHostBridge::onLoad(g_vm));
    m_host.callStaticVoid("ApplovinInterstitial");
    EXPECT_EQ(recordedCalls(), "cacheInterstitial,showInterstitial,ApplovinInterstitial");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    // Runs JvmEnvironment::SetUp first, on this same thread, which makes it the attached one.
    return RUN_ALL_TESTS();
}
