#include "game/help/help_searches.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace ck {
namespace {

// Answers with the number of steps of the stored solution it was given, -1 for none.
solver::SolveResult stepsGiven(const BoardCells&, const std::stop_token&,
                               const solver::KnownSolution* stored) {
    solver::SolveResult result;
    result.moves = stored != nullptr ? static_cast<std::int32_t>(stored->steps.size()) : -1;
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
