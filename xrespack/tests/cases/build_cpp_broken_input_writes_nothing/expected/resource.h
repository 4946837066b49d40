/* Two plain words, not C++; the same text as under inputs. */
old header
