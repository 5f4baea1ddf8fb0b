#include "game/help/help_searches.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace ck {
namespace {

// Answers with the steps of the known solutions it was given, each as a digit in turn, -1 for none.
solver::SolveResult stepsGiven(const BoardCells&, const std::stop_token&,
                               std::span<const solver::KnownSolution> known) {
    solver::SolveResult result;
    result.moves = known.empty() ? -1 : 0;
    for (const solver::KnownSolution& one : known)
        result.moves = result.moves * 10 + static_cast<std::int32_t>(one.steps.size());
    return result;
}

std::shared_ptr<const solver::KnownSolution> storedOf(std::size_t steps) {
    return std::make_shared<const solver::KnownSolution>(
        solver::KnownSolution{{}, std::vector<PosObject>(steps, PosObject{1, 0}), true});
}

std::int32_t answerTo(SolverSlot& slot) {
    (void)slot.solver->ask({});
    slot.solver->waitIdle();
    const auto answer = slot.solver->take();
    return answer ? answer->result.moves : -2;
}

// One search for the slot's life (a new one would join the thread before it): each question takes
// the stored solution handed to it last.
TEST(HelpSearch, AnswersEachQuestionFromTheStoredSolutionGivenLast) {
    SolverSlot slot;
    useHelpSearch(slot, stepsGiven, nullptr);
    ASSERT_NE(slot.solver, nullptr);
    const PositionSolver* search = slot.solver.get();
    EXPECT_EQ(answerTo(slot), -1);

    useHelpSearch(slot, stepsGiven, storedOf(3));
    EXPECT_EQ(slot.solver.get(), search);
    EXPECT_EQ(answerTo(slot), 3);
    useHelpSearch(slot, stepsGiven, nullptr);
    EXPECT_EQ(answerTo(slot), 3) << "none given keeps the one before";
    useHelpSearch(slot, stepsGiven, storedOf(5));
    EXPECT_EQ(answerTo(slot), 5);
    // The last answer beside the stored solution, after it; each kept until another is given.
    useHelpSearch(slot, stepsGiven, nullptr, storedOf(2));
    EXPECT_EQ(answerTo(slot), 52);
    useHelpSearch(slot, stepsGiven, storedOf(4));
    EXPECT_EQ(answerTo(slot), 42);
    EXPECT_EQ(slot.solver.get(), search);
}

TEST(HelpSearch, LeavesASearchPutInItsPlace) {
    SolverSlot slot;
    slot.put([](const BoardCells&, const std::stop_token&) {
        solver::SolveResult result;
        result.moves = 7;
        return result;
    });
    const PositionSolver* put = slot.solver.get();
    useHelpSearch(slot, stepsGiven, storedOf(3));
    EXPECT_EQ(slot.solver.get(), put);
    EXPECT_EQ(answerTo(slot), 7);
}

}  // namespace
}  // namespace ck
