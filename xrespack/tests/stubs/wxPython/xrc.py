# Stand-in of wxPython.xrc: records every string handed to the resource object.

loaded_strings = []


class _XmlResource:
    def LoadFromString(self, data):
        loaded_strings.append(data)
        return True


_resource = _XmlResource()


def wxXmlResource_Get():
    return _resource
