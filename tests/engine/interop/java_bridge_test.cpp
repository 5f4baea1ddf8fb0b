/*
 * Checks the path a message takes from a posting thread to a component. Posts collect in an inbox
 * that hands over its whole content on request; at the start of a frame the engine takes that
 * batch and offers each message to the object named as receiver, before Updates run. The first
 * test stresses the inbox alone with several threads, and the others run engine frames and compare
 * a journal of deliveries and Updates.
 */
#include "engine/interop/java_bridge.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/interop/desktop_bridge.hpp"
#include "engine/runtime/engine.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(BridgeInboxTest, PostsFromManyThreadsArriveOnceEachInTheirThreadsOrder) {
    BridgeInbox inbox;
    // Must not exceed 10, because the check below reads the thread number from the last character
    // of the method name.
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&inbox, t] {
            for (int i = 0; i < kPerThread; ++i) inbox.post("thread" + std::to_string(t), std::to_string(i));
        });
    }
    // Taking while the others post is the main thread's real situation.
    std::vector<BridgeMessage> received;
    for (int round = 0; round < 50; ++round) {
        for (BridgeMessage& m : inbox.takeAll()) received.push_back(std::move(m));
    }
    // Joining first means no post is still under way, so the take that follows collects whatever
    // the 50 rounds missed.
    for (std::thread& poster : posters) poster.join();
    for (BridgeMessage& m : inbox.takeAll()) received.push_back(std::move(m));

    ASSERT_EQ(received.size(), static_cast<std::size_t>(kThreads * kPerThread));
    // Holds the number expected next from each thread. "thread2" with "17" passes only after its 0
    // to 16, so a lost, repeated or reordered post fails, while threads may interleave freely.
    std::vector<int> next(kThreads, 0);
    for (const BridgeMessage& m : received) {
        const int t = m.method.back() - '0';
        ASSERT_EQ(m.argument, std::to_string(next[t])) << m.method;
        ++next[t];
    }
    EXPECT_TRUE(inbox.takeAll().empty());
}

// Writes each message it takes, and when it runs its Update, into a journal.
class MessageSink : public ComponentOf<MessageSink> {
public:
    explicit MessageSink(std::vector<std::string>* journal) : journal_(journal) {}
    // Returning false means the message was not taken, and the engine then logs it as such.
    bool call(std::string_view method, std::string_view argument) override {
        if (method == "unknown") return false;
        journal_->push_back(std::string(method) + "(" + std::string(argument) + ")");
        // An answer posted while messages are delivered belongs to the next frame.
        if (method == "ask") engine().bridge()->inbox().post("answer", "");
        return true;
    }
    void Update() override { journal_->push_back("Update"); }

private:
    std::vector<std::string>* journal_;
};

class BridgeDeliveryTest : public ::testing::Test {
protected:
    BridgeDeliveryTest() {
        engine.log().setEcho(false);
        auto owned = std::make_unique<DesktopBridge>(engine.log());
        // Taken before ownership moves to the engine; the pointer is good as long as the engine
        // keeps this bridge.
        bridge = owned.get();
        engine.setBridge(std::move(owned));
        const ObjectId receiver = engine.world().create("AndroidAgent");
        engine.world().at(receiver).addComponent<MessageSink>(&journal);
        // Gets the sink's first frame out of the way, so each test begins with an empty journal
        // and a component that is already updating.
        engine.frame(kFrame);
        journal.clear();
    }

    // Declared before the engine, so it is destroyed after it and the sink's pointer stays valid.
    std::vector<std::string> journal;
    Engine engine;
    DesktopBridge* bridge = nullptr;
};

TEST_F(BridgeDeliveryTest, MessagesReachTheReceiverInOrderAtTheStartOfTheNextFrame) {
    bridge->inbox().post("first", "a");
    bridge->inbox().post("second", "");
    EXPECT_TRUE(journal.empty());
    engine.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"first(a)", "second()", "Update"}));
    journal.clear();
    engine.frame(kFrame);
    EXPECT_EQ(journal, std::vector<std::string>{"Update"});
}

TEST_F(BridgeDeliveryTest, AnAnswerPostedDuringDeliveryWaitsForTheFollowingFrame) {
    bridge->inbox().post("ask", "");
    engine.frame(kFrame);
    // The answer is posted during delivery, yet it is absent here: a frame delivers only the batch
    // it took at its start.
    EXPECT_EQ(journal, (std::vector<std::string>{"ask()", "Update"}));
    journal.clear();
    engine.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"answer()", "Update"}));
}

TEST_F(BridgeDeliveryTest, MessagesNobodyTakesAreLoggedAndDropped) {
    const struct {
        const char* what;
        std::string receiver;
        std::string method;
        std::string logged;
    } cases[] = {
        {"no such method", "AndroidAgent", "unknown", "nothing on \"AndroidAgent\" takes unknown"},
        {"no such object", "Elsewhere", "first", "nothing on \"Elsewhere\" takes first"},
        {"no method name", "AndroidAgent", "", "without a method name"},
    };
    for (const auto& c : cases) {
        bridge->setReceiver(c.receiver);
        bridge->inbox().post(c.method, "x");
        (void)engine.log().drain();
        // The log was emptied after posting, so the one line expected below comes from this
        // frame's delivery.
        engine.frame(kFrame);
        const std::vector<std::string> log = engine.log().drain();
        ASSERT_EQ(log.size(), 1u) << c.what;
        EXPECT_NE(log[0].find(c.logged), std::string::npos) << c.what << ": " << log[0];
        // A message nobody takes does not stop the frame: Update still runs.
        EXPECT_EQ(journal, std::vector<std::string>{"Update"}) << c.what;
        journal.clear();
    }
    // The receiver can be renamed to match the scene data.
    engine.world().at(engine.world().find("AndroidAgent")).name = "Bridge";
    // The object's name and the bridge's receiver are set separately, and delivery works only when
    // they agree.
    bridge->setReceiver("Bridge");
    bridge->inbox().post("first", "");
    engine.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"first()", "Update"}));
}

}  // namespace
}  // namespace ck
