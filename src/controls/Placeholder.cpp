// Keeps the library non-empty until its widgets are added.
