// Plain text rather than code; the expected copy reads the same.
old source
