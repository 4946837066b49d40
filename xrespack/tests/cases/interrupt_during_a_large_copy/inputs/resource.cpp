// Short plain text as file content; the expected copy equals it.
old source
