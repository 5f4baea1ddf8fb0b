/*
 * Checks that PositionSolver works in the background, gives an answer out once and drops a
 * question that is replaced or cancelled. HeldSearch takes the place of the search and blocks
 * until it is released or told to stop, so a test can keep a question under way. The search starts
 * on another thread, so waitStarted has to come before any check that needs it running.
 */
#include "game/help/position_solver.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ck {
namespace {

using namespace std::chrono_literals;
using solver::SolveResult;
using solver::SolveStatus;

// A search that answers with the keeper's column as its move count once let go, and stops at
// once when told to.
class HeldSearch {
public:
    // The returned function keeps this, so a HeldSearch must outlive the solver using it; the
    // tests declare it first for that.
    PositionSolver::Solve solve() {
        return [this](const BoardCells& position, const std::stop_token& stop) {
            std::unique_lock lock(mutex_);
            ++started_;
            changed_.notify_all();
            // Gives the value of released_: true once let go, false when a stop request ended the
            // wait first. The lock is held again afterwards, which guards the count below.
            const bool released = changed_.wait(lock, stop, [this] { return released_; });
            SolveResult result;
            result.status = released ? SolveStatus::Solved : SolveStatus::GaveUp;
            result.moves = position.character.posX;
            if (!released) ++stopped_;
            return result;
        };
    }
    void release() {
        const std::scoped_lock lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    void waitStarted(int n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_ >= n; });
    }
    int stopped() {
        const std::scoped_lock lock(mutex_);
        return stopped_;
    }

private:
    std::mutex mutex_;
    // The wait that takes a stop token exists only in the _any kind.
    std::condition_variable_any changed_;
    bool released_ = false;
    int started_ = 0;
    int stopped_ = 0;
};

BoardCells keeperAt(std::int32_t column) {
    BoardCells cells;
    cells.character = {column, 0};
    return cells;
}

TEST(PositionSolverTest, AnswersTheQuestionOnceItIsWorkedOut) {
    HeldSearch search;
    PositionSolver solver(search.solve());
    const auto ticket = solver.ask(keeperAt(4));
    search.waitStarted(1);
    EXPECT_TRUE(solver.busy());
    EXPECT_FALSE(solver.take().has_value()) << "nothing before the search ends";
    search.release();
    solver.waitIdle();
    EXPECT_FALSE(solver.busy());
    const auto answer = solver.take();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->ticket, ticket);
    EXPECT_EQ(answer->result.moves, 4);
    EXPECT_FALSE(solver.take().has_value()) << "an answer is taken once";
}

TEST(PositionSolverTest, ANewQuestionStopsTheOldOneAndOnlyItsAnswerArrives) {
    HeldSearch search;
    PositionSolver solver(search.solve());
    (void)solver.ask(keeperAt(1));
    search.waitStarted(1);
    const auto second = solver.ask(keeperAt(2));
    search.waitStarted(2);
    // Holds only if the first search ended before the second one started.
    EXPECT_EQ(search.stopped(), 1);
    search.release();
    solver.waitIdle();
    const auto answer = solver.take();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->ticket, second);
    EXPECT_EQ(answer->result.moves, 2);
}

TEST(PositionSolverTest, ACancelledQuestionLeavesNoAnswer) {
    HeldSearch search;
    PositionSolver solver(search.solve());
    (void)solver.ask(keeperAt(1));
    search.waitStarted(1);
    solver.cancel();
    EXPECT_FALSE(solver.busy());
    solver.waitIdle();
    search.release();
    // Leaves time for a late answer to turn up before the check.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(solver.take().has_value());
}

TEST(PositionSolverTest, GoingAwayStopsTheSearchUnderWayAtOnce) {
    HeldSearch search;
    auto solver = std::make_unique<PositionSolver>(search.solve());
    (void)solver->ask(keeperAt(1));
    search.waitStarted(1);
    const auto started = std::chrono::steady_clock::now();
    solver.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 200ms);
    // Read right after the reset, so the destructor must have waited for the search to end.
    EXPECT_EQ(search.stopped(), 1);
}

}  // namespace
}  // namespace ck
