// Plain text rather than code, the same as the inputs copy.
old source
