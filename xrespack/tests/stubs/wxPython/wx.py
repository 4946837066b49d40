# Stand-in of wxPython.wx: generated modules import it and use nothing of it.
