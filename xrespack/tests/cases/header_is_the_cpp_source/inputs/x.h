/* A header by extension, yet its text names it a source. */
old source
