"""CBC bounded by search nodes rather than by time, so a slower machine stops at the same point
and the list comes out the same."""

import pulp


def solve(prob, max_nodes):
    """True when CBC found a whole-number solution within `max_nodes` search nodes."""
    prob.solve(pulp.COIN_CMD(msg=False, threads=1, options=["maxNodes %d" % max_nodes]))
    return prob.status == pulp.LpStatusOptimal or prob.sol_status == pulp.LpSolutionIntegerFeasible
