#!/usr/bin/python3
"""Prints what scipy.io.loadmat reads as the first matrix of a MAT-file.

Usage: mat4_expected.py FILE.mat
First line: the name, the number of rows and of columns; then the values column by column,
one per line, as Python's repr ("nan" and "inf" as such).
"""
import sys

import numpy
import scipy.io

data = scipy.io.loadmat(sys.argv[1])
name = next(k for k in data if not k.startswith("__"))
matrix = numpy.atleast_2d(data[name])
print(name, matrix.shape[0], matrix.shape[1])
for value in matrix.flatten(order="F"):
    print(repr(float(value)))
