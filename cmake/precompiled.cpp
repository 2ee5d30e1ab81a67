// The source of the precompiled header's own target: nothing of its own.
