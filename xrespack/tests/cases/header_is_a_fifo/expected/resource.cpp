// Two plain words, not C++; identical to the copy under inputs.
old source
