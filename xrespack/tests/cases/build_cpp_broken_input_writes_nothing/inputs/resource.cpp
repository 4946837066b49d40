// One plain word as file content, easily told from generated code.
old
