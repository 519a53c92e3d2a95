"""What the peers of met-grid's bench share: reading the network (the tb0's values, the
stations' places in the grid's plane, the grid's header), the cell centres, met-grid's
r2c frames, and the comparison of a peer's values with met-grid's, written to a file of
results that the bench prints.

Only Debian's python3 and python3-numpy are needed here; each peer adds its own library.
"""

import argparse
import time

import numpy as np

# A value at or below this is a marker (no value), as met-grid reads the tb0.
HIGHEST_MARKER = -99.0
# What met-grid writes for a cell that has no station with a value.
NO_VALUE = -999.0
# The nearest a station counts as being, in km.
MIN_DISTANCE_KM = 0.1
# How far a peer's value may be from the three decimals met-grid wrote.
TOLERANCE = 0.001


def arguments(description):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--tb0", required=True, help="the network's tb0 file")
    parser.add_argument("--places", required=True,
                        help="the stations' places in the grid's plane, 'x y' per column")
    parser.add_argument("--grid", required=True, help="the r2c header of the grid")
    parser.add_argument("--r2c", required=True, help="met-grid's output on that grid")
    parser.add_argument("--steps", type=int, required=True, help="the first steps to grid")
    parser.add_argument("--neighbours", type=int, required=True)
    parser.add_argument("--power", type=float, required=True)
    parser.add_argument("--radius", type=float, required=True, help="km")
    parser.add_argument("--result", required=True, help="the file of results to write")
    return parser.parse_args()


def read_values(tb0, steps):
    """The first `steps` rows of the tb0's values, one column per station."""
    with open(tb0) as f:
        for line in f:
            if line.strip().lower() == ":endheader":
                break
        rows = []
        for line in f:
            if len(rows) == steps:
                break
            if line.strip():
                rows.append(np.array(line.split(), dtype=np.float64))
    return np.array(rows)


def read_places(path):
    return np.loadtxt(path, dtype=np.float64, ndmin=2)


class Grid:
    """A UTM grid as its r2c header gives it: cell (i, j) from the south-west corner has its
    centre at origin + (i + 0.5) delta."""

    def __init__(self, path):
        keys = {}
        with open(path) as f:
            for line in f:
                words = line.split()
                if words and words[0].startswith(":"):
                    keys[words[0][1:].lower()] = words[1:]
        self.x_origin = float(keys["xorigin"][0])
        self.y_origin = float(keys["yorigin"][0])
        self.x_delta = float(keys["xdelta"][0])
        self.y_delta = float(keys["ydelta"][0])
        self.x_count = int(keys["xcount"][0])
        self.y_count = int(keys["ycount"][0])

    def centres(self):
        """The cell centres in cell order (rows from the south, west to east in a row)."""
        x = self.x_origin + (np.arange(self.x_count) + 0.5) * self.x_delta
        y = self.y_origin + (np.arange(self.y_count) + 0.5) * self.y_delta
        cx, cy = np.meshgrid(x, y)
        return cx.ravel(), cy.ravel()


def read_frames(r2c, grid, steps):
    """The first `steps` frames of met-grid's r2c, one row of cells each."""
    frames = np.empty((steps, grid.x_count * grid.y_count), dtype=np.float64)
    with open(r2c) as f:
        for line in f:
            if line.strip().lower() == ":endheader":
                break
        for k in range(steps):
            line = f.readline()
            while line and not line.startswith(":Frame"):
                line = f.readline()
            if not line:
                raise SystemExit(f"{r2c}: fewer than {steps} frames")
            text = "".join(f.readline() for _ in range(grid.y_count))
            words = text.split()
            if len(words) != frames.shape[1]:
                raise SystemExit(f"{r2c}: frame {k + 1} is not of {grid.x_count} x "
                                 f"{grid.y_count} cells")
            frames[k] = np.array(words, dtype=np.float64)
    return frames


def read_inputs(args):
    """What a peer reads of its arguments: the first steps' values, the stations' places,
    the grid, and met-grid's frames of those steps."""
    grid = Grid(args.grid)
    return (read_values(args.tb0, args.steps), read_places(args.places), grid,
            read_frames(args.r2c, grid, args.steps))


class Results:
    """The figures of a peer's run: its time per step, and how far its values are from
    met-grid's."""

    def __init__(self):
        self.seconds = []
        self.compared = 0
        self.excluded = 0
        self.empty = 0
        self.differing = 0
        self.largest = 0.0
        self.notes = []

    def timed(self, work):
        start = time.perf_counter()
        value = work()
        self.seconds.append(time.perf_counter() - start)
        return value

    def compare(self, peer, met_grid, excluded=None):
        """Compares a frame of the peer (NO_VALUE where it has none) with met-grid's; cells
        in `excluded` (a mask) are left out and counted."""
        keep = np.ones(peer.shape, dtype=bool) if excluded is None else ~excluded
        self.excluded += int(np.count_nonzero(~keep))
        peer_empty = peer <= HIGHEST_MARKER
        met_empty = met_grid <= HIGHEST_MARKER
        both = keep & ~peer_empty & ~met_empty
        self.empty += int(np.count_nonzero(keep & peer_empty & met_empty))
        difference = np.abs(peer[both] - met_grid[both])
        # Three decimals are met-grid's to half a unit of the last; the peer's error on top.
        wrong = np.count_nonzero(difference > TOLERANCE + 1e-9)
        wrong += np.count_nonzero(keep & (peer_empty != met_empty))
        self.compared += int(np.count_nonzero(keep))
        self.differing += int(wrong)
        if difference.size:
            self.largest = max(self.largest, float(difference.max()))

    def write(self, path):
        with open(path, "w") as f:
            f.write(f"steps {len(self.seconds)}\n")
            f.write(f"seconds_per_step {sum(self.seconds) / len(self.seconds):.6f}\n")
            f.write(f"compared {self.compared}\n")
            f.write(f"excluded {self.excluded}\n")
            f.write(f"empty {self.empty}\n")
            f.write(f"differing {self.differing}\n")
            f.write(f"largest {self.largest:.6f}\n")
            for note in self.notes:
                f.write(f"note {note}\n")
