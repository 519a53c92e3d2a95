#!/usr/bin/python3
"""A peer of met-grid for its bench: inverse-distance weighting written with SciPy's
cKDTree, as one would write it. At each step a tree of the stations that have a value
then; each cell's nearest within the radius from it (workers=2), by the distance as met-grid
measures it on a UTM grid (the straight line in the zone's plane, here as the tree works it
out, which may differ from met-grid's hypot in the last bit), in column order where equal;
the first N weighed 1 / max(d, 0.1 km)^P. Its values are compared with met-grid's r2c, step
by step.

Needs Debian's python3-numpy and python3-scipy.
"""

import numpy as np
from scipy.spatial import cKDTree

import network

# Stations queried beyond N, so that equal distances at the N-th are put in column order.
MARGIN = 2
# Cells weighed at once, so that memory stays small on large grids.
BLOCK = 1 << 18


def weigh_block(row, present, cx, cy, tree, args, ties):
    """The values of the cells at cx, cy from the stations `present` (their tree)."""
    k = min(args.neighbours + MARGIN, present.size)
    bound = args.radius * 1000.0 * (1.0 + 1e-9)
    metres, found = tree.query(np.column_stack((cx, cy)), k=k, distance_upper_bound=bound,
                               workers=2)
    metres = metres.reshape(cx.size, k)
    found = found.reshape(cx.size, k)
    km = metres / 1000.0
    km[~(km <= args.radius)] = np.inf
    # Nearest first already; equal distances put in column order (`present` is in it).
    tied = np.flatnonzero(np.any(np.isfinite(km[:, 1:]) & (km[:, 1:] == km[:, :-1]), axis=1))
    if tied.size:
        order = np.lexsort((found[tied], km[tied]), axis=1)
        km[tied] = np.take_along_axis(km[tied], order, axis=1)
        found[tied] = np.take_along_axis(found[tied], order, axis=1)
    n = min(args.neighbours, k)
    if k < present.size:
        # Equal distances beyond the margin could change which stations are taken.
        ties[0] += int(np.count_nonzero(np.isfinite(km[:, n - 1]) & (km[:, n - 1] == km[:, -1])))
    km = km[:, :n]
    station = present[np.minimum(found[:, :n], present.size - 1)]
    weight = 1.0 / np.maximum(km, network.MIN_DISTANCE_KM) ** args.power
    total = weight.sum(axis=1)
    with np.errstate(invalid="ignore", divide="ignore"):
        value = (weight / total[:, None] * row[station]).sum(axis=1)
    return np.where(total > 0.0, value, network.NO_VALUE)


def grid_step(row, places, cx, cy, args, ties):
    present = np.flatnonzero(row > network.HIGHEST_MARKER)
    if present.size == 0:
        return np.full(cx.size, network.NO_VALUE)
    tree = cKDTree(places[present])
    frame = np.empty(cx.size)
    for first in range(0, cx.size, BLOCK):
        last = min(first + BLOCK, cx.size)
        frame[first:last] = weigh_block(row, present, cx[first:last], cy[first:last],
                                        tree, args, ties)
    return frame


def main():
    args = network.arguments(__doc__)
    values, places, grid, frames = network.read_inputs(args)
    results = network.Results()
    cx, cy = grid.centres()
    ties = [0]
    for step in range(args.steps):
        frame = results.timed(lambda: grid_step(values[step], places, cx, cy, args, ties))
        results.compare(frame, frames[step])
    results.notes.append("a tree of the stations with a value built at each step, queried "
                         "for N + 2 with workers=2, equal distances put in column order")
    if ties[0]:
        results.notes.append(f"{ties[0]} cell-steps with equal distances beyond the margin")
    results.write(args.result)


if __name__ == "__main__":
    main()
