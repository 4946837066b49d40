/* Holds the words of a source, unchanged from the inputs copy. */
old source
