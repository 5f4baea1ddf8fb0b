/*
 * Runs the JNI bridge against a real JVM and Java test classes. JavaSide steers the Java class
 * through its static methods, making it throw, return null or send messages, and reports which
 * calls arrived; the tests compare that with the bridge's return values and logged errors. Calls
 * go from the bridge through a Java object obtained from getInstance, while messages come back
 * through a native method into the bridge's inbox. That native method is registered once the class
 * is known, so a test has to reach that point before it sends from Java. The last test follows a
 * reward through a complete engine.
 */
#include "engine/jni/jni_bridge.hpp"

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/jni/jni_text.hpp"
#include "engine/runtime/engine.hpp"
#include "game/platform/android_agent.hpp"

namespace ck {
namespace {

using Lines = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60;

// One JVM for the whole program: a process can create only one, ever (not even after
// DestroyJavaVM), so it is made on first use and left running. -Xrs keeps it off the signals
// the sanitizers and the test runner use; -Xcheck:jni makes JNI misuse by the bridge fatal.
JavaVM* testVm() {
    // The initialiser runs once, so a failed start is remembered as null and each test then fails
    // in SetUp instead of trying again.
    static JavaVM* const vm = [] {
        // The options hold bare char pointers, so these strings must live until JNI_CreateJavaVM
        // returns.
        std::string classPath = std::string("-Djava.class.path=") + CK_JNI_TEST_CLASSPATH;
        std::string reduceSignals = "-Xrs";
        std::string checkJni = "-Xcheck:jni";
        JavaVMOption options[] = {
            {classPath.data(), nullptr}, {reduceSignals.data(), nullptr}, {checkJni.data(), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the JVM does not recognise then fails the start instead of being ignored.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // The env filled in here belongs to the creating thread and is not kept; SetUp asks for
        // its own.
        return JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) == JNI_OK ? created
                                                                                           : nullptr;
    }();
    return vm;
}

// The test's handle on the Java double's static controls (tests/engine/jni/java).
class JavaSide {
public:
    // FindClass wants slashes in the name, whereas the bridge's className option is written with
    // dots. The local reference lasts until the global one has been made from it.
    JavaSide(JavaVM* vm, JNIEnv* env, const char* className)
        : env_(env), class_(vm, env, jni::LocalRef<jclass>(env, env->FindClass(className)).get()) {}

    void reset() { run("reset", "()V", {}); }
    // Selects the one method that throws from now on; an empty name matches none and so switches
    // throwing off. The temporary string reference lives until run returns, which keeps the raw
    // handle inside the jvalue valid during the call.
    void throwIn(const char* method) { run("throwIn", "(Ljava/lang/String;)V", {object(text(method))}); }
    void setInstanceMissing(bool missing) { run("setInstanceMissing", "(Z)V", {flag(missing)}); }
    void setNullParams(bool returnNull) { run("setNullParams", "(Z)V", {flag(returnNull)}); }
    // A null method or argument is sent as a null Java string.
    void sendFromThread(const char* method, const char* argument) {
        const jni::LocalRef<jstring> m = method != nullptr ? text(method) : jni::LocalRef<jstring>{};
        const jni::LocalRef<jstring> a = argument != nullptr ? text(argument) : jni::LocalRef<jstring>{};
        run("sendFromThread", "(Ljava/lang/String;Ljava/lang/String;)V", {object(m), object(a)});
    }
    // Java hands back the names joined by newlines. An empty string gives an empty list, and
    // taking also clears, so the next take lists only later calls.
    [[nodiscard]] Lines takeCalls() {
        const jmethodID id = env_->GetStaticMethodID(cls(), "takeCalls", "()Ljava/lang/String;");
        const jni::LocalRef<jstring> joined(env_,
                                            static_cast<jstring>(env_->CallStaticObjectMethod(cls(), id)));
        // Has to come before the string is read: with an exception pending, most JNI functions may
        // not be called.
        expectNoException("takeCalls");
        std::istringstream all(jni::fromJava(env_, joined.get()));
        Lines calls;
        for (std::string call; std::getline(all, call);) calls.push_back(call);
        return calls;
    }
    // Reading also resets the count, so a test can discard what earlier ones left behind.
    [[nodiscard]] int takeInits() {
        const jmethodID id = env_->GetStaticMethodID(cls(), "takeInits", "()I");
        const jint inits = env_->CallStaticIntMethod(cls(), id);
        expectNoException("takeInits");
        return inits;
    }

private:
    // The jvalue only borrows the handle; the LocalRef must outlive the call it is passed to.
    static jvalue object(const jni::LocalRef<jstring>& ref) {
        jvalue v{};
        v.l = ref.get();
        return v;
    }
    static jvalue flag(bool value) {
        jvalue v{};
        v.z = value ? JNI_TRUE : JNI_FALSE;
        return v;
    }
    [[nodiscard]] jclass cls() const { return static_cast<jclass>(class_.get()); }
    [[nodiscard]] jni::LocalRef<jstring> text(const char* s) const { return jni::toJava(env_, s); }
    // The A variant of the call takes an array of jvalue, so one helper serves every signature
    // used above.
    void run(const char* method, const char* signature, std::initializer_list<jvalue> args) {
        const jmethodID id = env_->GetStaticMethodID(cls(), method, signature);
        // A failed ASSERT returns from run, so a null id never reaches the call below.
        ASSERT_NE(id, nullptr) << method;
        env_->CallStaticVoidMethodA(cls(), id, std::data(args));
        expectNoException(method);
    }
    void expectNoException(const char* what) {
        const std::optional<std::string> thrown = jni::takeException(env_);
        EXPECT_FALSE(thrown.has_value()) << what << " threw " << thrown.value_or("");
    }

    // Valid only on the thread it was obtained for, so this object must be used on the test's own
    // thread.
    JNIEnv* env_;
    jni::GlobalRef class_;
};

class JniBridgeTest : public ::testing::Test {
protected:
    // SetUp rather than a constructor, because a failing ASSERT here also keeps the test body from
    // running without a JVM.
    void SetUp() override {
        vm = testVm();
        ASSERT_NE(vm, nullptr) << "the JVM did not start (class path " << CK_JNI_TEST_CLASSPATH << ")";
        env = jni::attachedEnv(vm);
        ASSERT_NE(env, nullptr);
        javaSide.emplace(vm, env, "com/game/AndroidBridge");
        // The tests share one JVM, so static Java state would otherwise carry over from the
        // previous test.
        javaSide->reset();
        log.setEcho(false);
    }

    // Drains the whole log and keeps the error lines, so other lines are lost and a second call
    // sees only newer errors.
    [[nodiscard]] Lines errors() {
        Lines found;
        for (std::string& line : log.drain()) {
            if (line.rfind("error: ", 0) == 0) found.push_back(std::move(line));
        }
        return found;
    }
    // Demands exactly one line, so an error reported twice fails as well as a missing one.
    static bool mentions(const Lines& lines, const std::string& text) {
        return lines.size() == 1 && lines[0].find(text) != std::string::npos;
    }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    Log log;
    std::optional<JavaSide> javaSide;
};

struct CallCase {
    const char* method;
    std::function<bool(JniBridge&)> call;  // true when the call worked
};

// getParamExFun returns text, so its case counts as working only if Java's answer came back; the
// empty string of a failed call does not match.
const CallCase kCalls[] = {
    {"init", [](JniBridge& b) { return b.init(); }},
    {"showRewardedVideo", [](JniBridge& b) { return b.showRewardedVideo(); }},
    {"showInterstitial", [](JniBridge& b) { return b.showInterstitial(); }},
    {"showBanner", [](JniBridge& b) { return b.showBanner(); }},
    {"hideBanner", [](JniBridge& b) { return b.hideBanner(); }},
    {"showUser", [](JniBridge& b) { return b.showUser(); }},
    {"showPrivacy", [](JniBridge& b) { return b.showPrivacy(); }},
    {"getParamExFun", [](JniBridge& b) { return b.getParamExFun("store") == "value of store"; }},
};

TEST_F(JniBridgeTest, EveryCallReachesJavaAndGetInstanceRunsOnce) {
    JniBridge bridge(vm, log);
    EXPECT_EQ(bridge.kind(), BridgeKind::Java);
    EXPECT_TRUE(bridge.available());
    // The constructor does not ask for the Java object; available() does, and the result is then
    // kept, so no later list contains getInstance again.
    EXPECT_EQ(javaSide->takeCalls(), Lines{"getInstance"});
    for (const CallCase& c : kCalls) {
        EXPECT_TRUE(c.call(bridge)) << c.method;
        EXPECT_EQ(javaSide->takeCalls(), Lines{c.method});
    }
    EXPECT_TRUE(bridge.available());
    EXPECT_TRUE(javaSide->takeCalls().empty());
    EXPECT_TRUE(errors().empty());
}

TEST_F(JniBridgeTest, StringsCrossIntactBothWays) {
    JniBridge bridge(vm, log);
    using namespace std::string_literals;
    // These inputs expose JNI's modified UTF-8, which writes NUL as C0 80 and an emoji as two
    // three-byte surrogates. Passing them through the plain UTF functions would alter them.
    for (const std::string& param : {""s, "naïve ☃ 😀"s, "a\0b"s}) {
        EXPECT_EQ(bridge.getParamExFun(param), "value of " + param);
    }
    // Not UTF-8: the bytes arrive as replacement characters, and nothing breaks.
    EXPECT_EQ(bridge.getParamExFun("\xFF\xC0"), "value of \uFFFD\uFFFD");
    EXPECT_TRUE(errors().empty());
}

TEST_F(JniBridgeTest, AJavaExceptionIsLoggedClearedAndFailsOnlyThatCall) {
    for (const CallCase& c : kCalls) {
        JniBridge bridge(vm, log);
        // Finds the class and the Java object beforehand, so the exception set up next can come
        // only from the method under test.
        ASSERT_TRUE(bridge.available());
        javaSide->throwIn(c.method);
        EXPECT_FALSE(c.call(bridge)) << c.method;
        EXPECT_TRUE(mentions(
            errors(), std::string("java.lang.IllegalStateException: thrown on request in ") + c.method))
            << c.method;
        // Cleared: the bridge goes on working, this method included.
        javaSide->throwIn("");
        EXPECT_TRUE(c.call(bridge)) << c.method;
        EXPECT_TRUE(bridge.showBanner()) << c.method;
        EXPECT_TRUE(errors().empty()) << c.method;
    }
    // A throwing getInstance leaves the bridge object to be obtained by a later call.
    JniBridge bridge(vm, log);
    javaSide->throwIn("getInstance");
    EXPECT_FALSE(bridge.available());
    EXPECT_FALSE(bridge.showBanner());
    // available() and showBanner() each tried getInstance again and each logged its exception;
    // exceptions are reported every time, unlike a missing class or method.
    EXPECT_EQ(errors().size(), 2u);
    javaSide->throwIn("");
    EXPECT_TRUE(bridge.showBanner());
}

TEST_F(JniBridgeTest, AMissingClassIsReportedOnce) {
    JniBridge bridge(vm, log, {.className = "com.game.NoSuchBridge"});
    EXPECT_FALSE(bridge.available());
    EXPECT_FALSE(bridge.available());
    EXPECT_FALSE(bridge.showBanner());
    EXPECT_EQ(bridge.getParamExFun("store"), "");
    // Four failed uses, one report: the failed class lookup is remembered.
    EXPECT_TRUE(mentions(errors(), "no class com.game.NoSuchBridge"));
}

TEST_F(JniBridgeTest, MissingMethodsAndAMissingNativeAreReportedOnceEach) {
    // This Java class has a working init, but no showBanner, no getParamExFun and no native method
    // for messages.
    JavaSide partial(vm, env, "com/game/PartialBridge");
    (void)partial.takeInits();
    JniBridge bridge(vm, log, {.className = "com.game.PartialBridge"});
    EXPECT_TRUE(bridge.init());
    EXPECT_EQ(partial.takeInits(), 1);
    // The second round must fail in the same way without logging, which leaves one report for the
    // native method and one for each missing method.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(bridge.showBanner());
        EXPECT_EQ(bridge.getParamExFun("store"), "");
    }
    const Lines reported = errors();
    ASSERT_EQ(reported.size(), 3u);
    // Comes first because registration is tried as soon as the class is found, before any missing
    // method is looked up.
    EXPECT_NE(reported[0].find("declares no static native nativeSendMessage"), std::string::npos)
        << reported[0];
    EXPECT_NE(reported[1].find("has no method showBanner()V"), std::string::npos) << reported[1];
    EXPECT_NE(reported[2].find("has no method getParamExFun"), std::string::npos) << reported[2];
    // Failed lookups do not disable the bridge: a method that exists still works.
    EXPECT_TRUE(bridge.init());
}

TEST_F(JniBridgeTest, ANullBridgeObjectIsReportedOnceAndSoughtAgainOnEveryCall) {
    javaSide->setInstanceMissing(true);
    JniBridge bridge(vm, log);
    EXPECT_FALSE(bridge.available());
    EXPECT_FALSE(bridge.showBanner());
    EXPECT_EQ(bridge.getParamExFun("store"), "");
    // One getInstance per use. A null object is not remembered, so the bridge recovers once Java
    // has one, yet the report is not repeated.
    EXPECT_EQ(javaSide->takeCalls(), (Lines{"getInstance", "getInstance", "getInstance"}));
    EXPECT_TRUE(mentions(errors(), "getInstance() returned null"));

    javaSide->setInstanceMissing(false);
    EXPECT_TRUE(bridge.showBanner());
    EXPECT_EQ(javaSide->takeCalls(), (Lines{"getInstance", "showBanner"}));
}

TEST_F(JniBridgeTest, NullStringsFromJavaReadAsEmpty) {
    JniBridge bridge(vm, log);
    javaSide->setNullParams(true);
    // Besides testing the null answer, this call finds the class and so registers the native
    // method that the sends below go through.
    EXPECT_EQ(bridge.getParamExFun("store"), "");
    javaSide->sendFromThread(nullptr, "argument");
    javaSide->sendFromThread("onCallRewardedVideo", nullptr);
    EXPECT_EQ(bridge.inbox().takeAll(),
              (std::vector<BridgeMessage>{{"", "argument"}, {"onCallRewardedVideo", ""}}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(JniBridgeTest, MessagesFromJavaThreadsWaitInTheInboxInOrder) {
    JniBridge bridge(vm, log);
    ASSERT_TRUE(bridge.available());  // finds the class, which registers the native method
    javaSide->sendFromThread("onCallRewardedVideo", "☃ 😀");
    javaSide->sendFromThread("onCloseRewardedVideo", "");
    EXPECT_EQ(bridge.inbox().takeAll(),
              (std::vector<BridgeMessage>{{"onCallRewardedVideo", "☃ 😀"}, {"onCloseRewardedVideo", ""}}));
    EXPECT_TRUE(bridge.inbox().takeAll().empty());
}

TEST_F(JniBridgeTest, AClassResolvedByTheHostTakesMessagesFromTheStart) {
    const jni::LocalRef<jclass> resolved(env, env->FindClass("com/game/AndroidBridge"));
    // With the class supplied, the native method is registered on construction, so the send below
    // works with no bridge call before it.
    JniBridge bridge(vm, log, {.resolvedClass = resolved.get()});
    javaSide->sendFromThread("onFailRewardedVideo", "");
    EXPECT_EQ(bridge.inbox().takeAll(), (std::vector<BridgeMessage>{{"onFailRewardedVideo", ""}}));
    EXPECT_TRUE(bridge.showBanner());
    // The supplied class replaces only the class lookup; the Java object is still sought at the
    // first call.
    EXPECT_EQ(javaSide->takeCalls(), (Lines{"getInstance", "showBanner"}));
}

TEST_F(JniBridgeTest, ACallFromAThreadTheVmDoesNotKnowAttachesIt) {
    JniBridge bridge(vm, log);
    // Obtains the Java object on this thread, so the other thread has to use one it did not fetch
    // itself.
    ASSERT_TRUE(bridge.available());
    (void)javaSide->takeCalls();
    bool detachedBefore = false;
    bool worked = false;
    std::thread game([&] {
        JNIEnv* unused = nullptr;
        // Confirms the premise and must precede showBanner, which attaches the thread.
        detachedBefore = vm->GetEnv(reinterpret_cast<void**>(&unused), JNI_VERSION_1_6) == JNI_EDETACHED;
        worked = bridge.showBanner();
    });
    // Joining orders the thread's writes before the reads below, so plain bools are enough.
    game.join();
    EXPECT_TRUE(detachedBefore);
    EXPECT_TRUE(worked);
    // No second getInstance: the object obtained on the first thread also serves the other one.
    EXPECT_EQ(javaSide->takeCalls(), Lines{"showBanner"});
    EXPECT_TRUE(bridge.hideBanner());
}

TEST_F(JniBridgeTest, ARewardFromAJavaThreadRunsTheSuccessCallbackOnceOnTheMainThreadNextFrame) {
    Engine engine;
    engine.log().setEcho(false);
    engine.setBridge(std::make_unique<JniBridge>(vm, engine.log()));
    // The object must carry the name the bridge addresses its messages to, or the reward would be
    // logged and dropped.
    const ObjectId id = engine.world().create("AndroidAgent");
    AndroidAgent& agent = engine.world().at(id).addComponent<AndroidAgent>();
    engine.frame(kFrame);
    EXPECT_EQ(engine.log().drain(), (Lines{"AndroidAgent ctr", "AndroidAgent getBridge", "AndroidAgent init",
                                           "AndroidAgent init ok"}));
    // The first frame already made the agent fetch the bridge and call init, so these entries are
    // taken before the reward part starts.
    EXPECT_EQ(javaSide->takeCalls(), (Lines{"getInstance", "init"}));

    int rewards = 0;
    std::thread::id rewardedOn;
    agent.setRewardedVideoFun(
        [&] {
            ++rewards;
            rewardedOn = std::this_thread::get_id();
        },
        nullptr);
    agent.showRewardedVideo();
    EXPECT_EQ(javaSide->takeCalls(), Lines{"showRewardedVideo"});

    javaSide->sendFromThread("onCallRewardedVideo", "");
    // Java has already sent the message, but it waits in the inbox until the frame delivers it on
    // this thread.
    EXPECT_EQ(rewards, 0);
    engine.frame(kFrame);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(rewardedOn, std::this_thread::get_id());
    // A second reward without a new showRewardedVideo. It is delivered and logged, hence two
    // onCallRewardedVideo lines below, but the callback has been used up and the count stays at 1.
    javaSide->sendFromThread("onCallRewardedVideo", "");
    engine.frame(kFrame);
    engine.frame(kFrame);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(engine.log().drain(),
              (Lines{"AndroidAgent showRewardedVideo", "AndroidAgent onCallRewardedVideo",
                     "AndroidAgent onCallRewardedVideo"}));
}

}  // namespace
}  // namespace ck
