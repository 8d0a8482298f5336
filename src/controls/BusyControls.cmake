# The busy indicator.
