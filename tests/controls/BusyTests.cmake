# Tests of the busy indicator.
