#!/bin/sh
# Regenerates the peer-test fixtures of the table engine. Needs R and pandas from Debian
# (apt-get install r-base-core python3-pandas); the tests themselves need neither.
set -eu
cd "$(dirname "$0")"
Rscript make_fixtures.R
/usr/bin/python3 make_fixtures.py
