# Stand-in of the wxPython package for tests of generated modules.
