// Two plain words as file content; the expected copy is identical.
old source
