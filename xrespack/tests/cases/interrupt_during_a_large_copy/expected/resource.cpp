// Short plain text, not C++; equal to the copy under inputs.
old source
