#!/usr/bin/python3
"""A peer of met-grid for its bench: GDAL's gridding, algorithm invdistnn (inverse distance
to a power with nearest-neighbour search), through its Python API (gdal.Grid on points held
in memory, GDAL_NUM_THREADS=2), onto the same cells. Its values are compared with
met-grid's r2c, step by step.

Where GDAL does not do as met-grid does:
- invdistnn has no "the first N that have a value at this step": each step hands it only
  the stations with a value then;
- it weighs 1 / d^P, with no least distance: the cells within 0.1 km of a station with a
  value are left out of the comparison (and counted);
- equal distances are in the order of its search, not in column order.

Needs Debian's python3-gdal and python3-numpy.
"""

import math
import os

import numpy as np

os.environ.setdefault("GDAL_NUM_THREADS", "2")
from osgeo import gdal, ogr  # noqa: E402

import network  # noqa: E402

gdal.UseExceptions()


def points(row, places):
    """A vector dataset in memory of the stations with a value in `row`."""
    source = gdal.GetDriverByName("Memory").Create("", 0, 0, 0, gdal.GDT_Unknown)
    layer = source.CreateLayer("stations", geom_type=ogr.wkbPoint)
    layer.CreateField(ogr.FieldDefn("value", ogr.OFTReal))
    definition = layer.GetLayerDefn()
    for s in np.flatnonzero(row > network.HIGHEST_MARKER):
        feature = ogr.Feature(definition)
        point = ogr.Geometry(ogr.wkbPoint)
        point.AddPoint_2D(float(places[s, 0]), float(places[s, 1]))
        feature.SetGeometry(point)
        feature.SetField("value", float(row[s]))
        layer.CreateFeature(feature)
    return source


def grid_step(row, places, grid, args):
    algorithm = (f"invdistnn:power={args.power}:smoothing=0.0:radius={args.radius * 1000.0}"
                 f":max_points={args.neighbours}:min_points=1:nodata={network.NO_VALUE}")
    west, south = grid.x_origin, grid.y_origin
    east = west + grid.x_count * grid.x_delta
    north = south + grid.y_count * grid.y_delta
    out = gdal.Grid("", points(row, places), format="MEM", outputType=gdal.GDT_Float64,
                    width=grid.x_count, height=grid.y_count,
                    outputBounds=[west, north, east, south], zfield="value",
                    algorithm=algorithm)
    # The raster's first line is the northern row; r2c's the southern.
    return out.GetRasterBand(1).ReadAsArray()[::-1].ravel()


def near_stations(row, places, grid):
    """The cells whose centre is within 0.1 km of a station with a value in `row`."""
    near = np.zeros(grid.x_count * grid.y_count, dtype=bool)
    reach = network.MIN_DISTANCE_KM * 1000.0
    for s in np.flatnonzero(row > network.HIGHEST_MARKER):
        x, y = places[s]
        i0 = max(0, math.floor((x - reach - grid.x_origin) / grid.x_delta - 0.5))
        i1 = min(grid.x_count - 1, math.ceil((x + reach - grid.x_origin) / grid.x_delta - 0.5))
        j0 = max(0, math.floor((y - reach - grid.y_origin) / grid.y_delta - 0.5))
        j1 = min(grid.y_count - 1, math.ceil((y + reach - grid.y_origin) / grid.y_delta - 0.5))
        for j in range(j0, j1 + 1):
            for i in range(i0, i1 + 1):
                cx = grid.x_origin + (i + 0.5) * grid.x_delta
                cy = grid.y_origin + (j + 0.5) * grid.y_delta
                if math.hypot(cx - x, cy - y) / 1000.0 < network.MIN_DISTANCE_KM:
                    near[j * grid.x_count + i] = True
    return near


def main():
    args = network.arguments(__doc__)
    values, places, grid, frames = network.read_inputs(args)
    results = network.Results()
    for step in range(args.steps):
        frame = results.timed(lambda: grid_step(values[step], places, grid, args))
        results.compare(frame, frames[step], near_stations(values[step], places, grid))
    results.notes.append("GDAL " + gdal.__version__ + ", given at each step only the stations "
                         "with a value then (invdistnn has no first N with a value)")
    results.notes.append("no least distance of 0.1 km in its weights: the cells within "
                         "0.1 km of a station left out; equal distances in its search's "
                         "order, not in column order")
    results.write(args.result)


if __name__ == "__main__":
    main()
