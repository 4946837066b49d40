// Two plain words as file content, easily told from generated code.
old source
