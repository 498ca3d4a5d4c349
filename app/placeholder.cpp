// Front-end library (filled in by the window and headless runner).
