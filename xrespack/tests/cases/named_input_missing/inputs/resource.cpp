// Two plain words that no C++ compiler would accept as code.
old source
