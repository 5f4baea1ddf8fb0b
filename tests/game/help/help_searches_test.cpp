#include "game/help/help_searches.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace ck {
namespace {

solver::SolveResult noSearch(const BoardCells&, const std::stop_token&, const solver::KnownSolution*) {
    return {};
}

std::shared_ptr<const solver::KnownSolution> storedOf(std::vector<PosObject> steps) {
    return std::make_shared<const solver::KnownSolution>(solver::KnownSolution{{}, std::move(steps), true});
}

// The game's search is made once, and again only for a stored solution it does not answer from yet:
// each new one joins the thread before it, so it must not happen on every question.
TEST(HelpSearch, IsMadeAnewOnlyForANewStoredSolution) {
    SolverSlot slot;
    useHelpSearch(slot, noSearch, nullptr);
    ASSERT_NE(slot.solver, nullptr);
    const PositionSolver* first = slot.solver.get();
    useHelpSearch(slot, noSearch, nullptr);
    EXPECT_EQ(slot.solver.get(), first) << "no stored solution: the search stays";

    useHelpSearch(slot, noSearch, storedOf({{1, 0}}));
    const PositionSolver* withStored = slot.solver.get();
    EXPECT_NE(withStored, first);
    useHelpSearch(slot, noSearch, storedOf({{1, 0}}));
    EXPECT_EQ(slot.solver.get(), withStored) << "the same stored solution again";
    useHelpSearch(slot, noSearch, nullptr);
    EXPECT_EQ(slot.solver.get(), withStored) << "none given keeps the one it answers from";
    useHelpSearch(slot, noSearch, storedOf({{0, 1}}));
    EXPECT_NE(slot.solver.get(), withStored) << "another stored solution";
}

TEST(HelpSearch, LeavesASearchPutInItsPlace) {
    SolverSlot slot;
    slot.put([](const BoardCells&, const std::stop_token&) { return solver::SolveResult{}; });
    const PositionSolver* put = slot.solver.get();
    useHelpSearch(slot, noSearch, storedOf({{1, 0}}));
    EXPECT_EQ(slot.solver.get(), put);
}

}  // namespace
}  // namespace ck
