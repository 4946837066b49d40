// Two plain words, not C++, that mark this content as old.
old output
