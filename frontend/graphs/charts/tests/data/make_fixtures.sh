#!/bin/sh
# Regenerates the peer-test fixtures of the box plots. Needs R from Debian
# (apt-get install r-base-core); the tests themselves do not.
set -eu
cd "$(dirname "$0")"
Rscript make_box_fixtures.R
