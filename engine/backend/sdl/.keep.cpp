// Keeps the backend library non-empty while it is being built up.
