// The stage's stored solution as the help's searches take it: a position the player's play reaches
// along it is answered by the rest of it at once (solvePosition with a known solution).
#pragma once

#include <memory>

#include "solver/solve_position.hpp"

namespace ck {

class GameControl;

// Whether the stage's record marks its stored solution as maybe not the shortest.
[[nodiscard]] bool storedSolutionMarkedNotShortest();

// From the stage's start, proven shortest for the game's own stages (their solutions are proven when
// the set is made) and a pack's, unless the record marks it; a player's own stage files prove
// nothing. Null without a stage or a stored solution.
[[nodiscard]] std::shared_ptr<const solver::KnownSolution> storedSolutionOf(const GameControl& control);

}  // namespace ck
