#!/usr/bin/python3
"""Writes level-4 MAT-files with scipy.io.savemat(format='4') into the folder given.

several.mat   a 3 x 4 matrix "first" (NaN, infinities, huge and tiny values) and a second one
column.mat    a 5 x 1 column vector
wide.mat      a 2 x 600 matrix (more columns than a small column limit)
"""
import collections
import os
import sys

import numpy
import scipy.io

out = sys.argv[1]
first = numpy.array([[1.5, numpy.nan, -2.25, 1e308],
                     [numpy.inf, 0.0, -numpy.inf, 1e-300],
                     [-1e307, 3.0, 123456789.125, -0.5]])
scipy.io.savemat(os.path.join(out, "several.mat"),
                 collections.OrderedDict([("first", first), ("second", numpy.eye(2))]), format="4")
scipy.io.savemat(os.path.join(out, "column.mat"), {"v": numpy.arange(5.0).reshape(5, 1)}, format="4")
scipy.io.savemat(os.path.join(out, "wide.mat"), {"w": numpy.arange(1200.0).reshape(2, 600)}, format="4")
