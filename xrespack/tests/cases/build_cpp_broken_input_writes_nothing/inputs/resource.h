/* Two plain words, not declarations; the expected copy holds the same. */
old header
