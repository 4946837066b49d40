#!/usr/bin/env python3
"""Runs xrespack -c, -c -e and -p on a small project and puts the outputs to work.

The C++ source and header are compiled with the stand-in library of
tests/stubs and a driver that records every call; the Python source is run
against the stand-in wxPython modules. Environment: XRESPACK (the program),
STUBS (the stand-in directory), CXX (the compiler), CXXFLAGS (further flags
of the compiler, such as the sanitizers).
"""
import importlib.util
import os
import random
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

# Nothing is written into the source tree or next to the generated modules.
sys.dont_write_bytecode = True

XRESPACK = os.environ.get("XRESPACK", "xrespack")
STUBS = os.environ.get("STUBS", os.path.join(os.path.dirname(__file__), "..", "stubs"))
CXX = os.environ.get("CXX", "g++")
CXXFLAGS = os.environ.get("CXXFLAGS", "").split()

MAIN_XRC = """<?xml version="1.0" encoding="UTF-8"?>
<resource>
  <object class="wxDialog" name="MyDialog">
    <title>Main &amp; "quoted"</title>
    <object class="wxPanel">
      <object class="wxButton" name="okButton">
        <bitmap>img/ok.png</bitmap>
      </object>
      <object class="wxBitmapButton" name="pick">
        <bitmap>img/ok.png</bitmap>
        <selected>img/say "hi".png</selected>
        <focus><![CDATA[img/100% focus.png]]></focus>
        <disabled>img/empty.png</disabled>
      </object>
      <object class="wxStaticText" name="info"><url>docs/page.html</url></object>
      <object class="wxIcon">img/logo.bin</object>
    </object>
  </object>
</resource>
"""

FRAME_XRC = """<?xml version="1.0" encoding="ISO-8859-1"?>
<resource>
  <object class="wxFrame" name="MainFrame">
    <object class="wxTextCtrl" name="entry"><value>Gr\xfc\xdfe</value></object>
    <object class="unknown">
      <object class="wxButton" name="deep"><bitmap>../res/img/ok.png</bitmap></object>
    </object>
  </object>
  <object class="wxPanel"/>
</resource>
"""

rng = random.Random(6)
SOURCES = {
    "img/ok.png": bytes(range(256)) * 3 + bytes(rng.randrange(256) for _ in range(4000)),
    'img/say "hi".png': b'"\\\r\n"""',
    "img/100% focus.png": b"%s%d\x00",
    "img/empty.png": b"",
    "docs/page.html": b"<html>\r\n</html>\n",
    # Larger than a block of the reading, so that its text crosses block ends.
    "img/logo.bin": bytes(rng.randrange(256) for _ in range(300000)),
}

# Reference text as written, in the order the work files are made: the
# frame's references, the frame, then the main resource's references and it.
FRAME_REFERENCES = [("../res/img/ok.png", "img/ok.png")]
MAIN_REFERENCES = [(name, name) for name in
                   ["img/ok.png", 'img/say "hi".png', "img/100% focus.png", "img/empty.png",
                    "docs/page.html", "img/logo.bin"]]


def work_name(output, text):
    for c in ":/\\*?":
        text = text.replace(c, "_")
    return output + "$" + text


def expected_work_files(output):
    names = [work_name(output, ref) for ref, _ in FRAME_REFERENCES]
    names.append(work_name(output, "res/frame.xrc"))
    names += [work_name(output, ref) for ref, _ in MAIN_REFERENCES]
    names.append(work_name(output, "res/main.xrc"))
    return names


def make_project(root):
    for name, data in SOURCES.items():
        path = os.path.join(root, "res", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    with open(os.path.join(root, "res", "main.xrc"), "w", encoding="utf-8") as f:
        f.write(MAIN_XRC)
    with open(os.path.join(root, "res", "frame.xrc"), "w", encoding="latin-1") as f:
        f.write(FRAME_XRC)
    os.mkdir(os.path.join(root, "gen"))


def run(args, cwd):
    return subprocess.run([XRESPACK] + args, cwd=cwd, capture_output=True, timeout=120)


def compile_and_run(cwd, sources, driver):
    with open(os.path.join(cwd, "driver.cpp"), "w") as f:
        f.write(driver)
    program = os.path.join(cwd, "driver")
    build = subprocess.run([CXX, "-std=c++17", "-Wall", "-Werror"] + CXXFLAGS +
                           ["-I", STUBS, "-I", cwd, "-o", program,
                            "driver.cpp", os.path.join(STUBS, "recorder.cpp")] + sources,
                           cwd=cwd, capture_output=True, text=True)
    if build.returncode != 0:
        raise AssertionError("compiling failed:\n" + build.stderr)
    os.mkdir(os.path.join(cwd, "dump"))
    result = subprocess.run([program], cwd=cwd, capture_output=True, timeout=60)
    if result.returncode != 0:
        raise AssertionError("driver failed: %r" % result.stderr)
    return result.stdout.decode("utf-8").splitlines()


class ProjectTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        make_project(self.root)

    def tearDown(self):
        self.tmp.cleanup()

    def build(self, args, output):
        result = run(args + ["-o", "gen/" + output, "res/frame.xrc", "res/main.xrc"], self.root)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"")
        self.assertEqual(os.listdir(os.path.join(self.root, "gen")), [output], "work files left behind")
        return result

    def check_rewritten(self, xml_bytes, output, references, registered):
        """The rewritten resource names the work files, which are all registered."""
        tree = ElementTree.fromstring(xml_bytes)
        texts = [e.text for e in tree.iter() if e.tag in ("bitmap", "selected", "focus", "disabled", "url")
                 or (e.tag == "object" and e.get("class") in ("wxBitmap", "wxIcon"))]
        wanted = [work_name(output, ref) for ref, _ in references]
        self.assertEqual(sorted(set(texts)), sorted(set(wanted)))
        for text in texts:
            self.assertIn(text, registered)
        return tree

    def check_embedded(self, output, embedded):
        """embedded: work-file name -> bytes, in registration order."""
        names = list(embedded)
        self.assertEqual(names, expected_work_files(output))
        for ref, source in FRAME_REFERENCES + MAIN_REFERENCES:
            self.assertEqual(embedded[work_name(output, ref)], SOURCES[source], ref)
        frame = self.check_rewritten(embedded[work_name(output, "res/frame.xrc")], output, FRAME_REFERENCES, names)
        self.assertEqual(frame.find(".//value").text, "Gr\xfc\xdfe")
        main = self.check_rewritten(embedded[work_name(output, "res/main.xrc")], output, MAIN_REFERENCES, names)
        self.assertEqual(main.find(".//title").text, 'Main & "quoted"')


CPP_DRIVER = """
#include <wx/wx.h>
#include <cstdio>
wxWindow* CreateControl(const char*) { return nullptr; }
void InitXmlResource();
int main()
{
    InitXmlResource();
    std::puts("again");
    InitXmlResource();
}
"""


def registered_files(root, calls):
    """Work-file name -> the bytes that one run of the loader registered."""
    embedded = {}
    for line in calls:
        if line.startswith("AddFile [XRC_resource/") and line.count("[") == 1:
            name = line[len("AddFile [XRC_resource/"):line.rindex("]")]
            with open(os.path.join(root, "dump", name), "rb") as f:
                embedded[name] = f.read()
            if line[line.rindex("]") + 2:] != str(len(embedded[name])):
                raise AssertionError("registered with another size: %r" % line)
    return embedded


class CppSource(ProjectTest):
    def test_registers_every_work_file_and_loads_inputs_in_order(self):
        self.build(["-c"], "resource.cpp")
        self.assertFalse(os.path.exists(os.path.join(self.root, "resource.h")))
        calls = compile_and_run(self.root, ["gen/resource.cpp"], CPP_DRIVER)
        second = calls.index("again")
        first_call, second_call = calls[:second], calls[second + 1:]
        work_files = expected_work_files("resource.cpp")
        memory_check = ["AddText [XRC_resource/dummy_file] dummy one",
                        "OpenFile [memory:XRC_resource/dummy_file] %s",
                        "RemoveFile [XRC_resource/dummy_file]"]
        registrations = ["AddFile [XRC_resource/%s] " % name for name in work_files]
        loads = ["Load [memory:XRC_resource/%s] found" % work_name("resource.cpp", name)
                 for name in ("res/frame.xrc", "res/main.xrc")]
        # Without a handler the loader installs one; the second time it finds it.
        self.assertEqual(first_call[:4], [memory_check[0], memory_check[1] % "missing", memory_check[2],
                                          "AddHandler [memory]"])
        self.assertEqual(second_call[:3], [memory_check[0], memory_check[1] % "found", memory_check[2]])
        for call in (first_call[4:], second_call[3:]):
            self.assertEqual([line[:line.rindex("]") + 2] for line in call[:len(work_files)]], registrations)
            self.assertEqual(call[len(work_files):], loads)
        self.check_embedded("resource.cpp", registered_files(self.root, first_call))

    def test_function_name_and_verbose_line(self):
        result = self.build(["-c", "-v", "-n", "LoadMyResources"], "out 100%s.cpp")
        output = os.path.join(os.path.realpath(self.root), "gen", "out 100%s.cpp")
        self.assertIn(b"creating C++ source file " + output.encode() + b"...\n", result.stdout)
        driver = CPP_DRIVER.replace("InitXmlResource", "LoadMyResources")
        calls = compile_and_run(self.root, ["gen/out 100%s.cpp"], driver)
        self.check_embedded("out 100%s.cpp", registered_files(self.root, calls[:calls.index("again")]))


HEADER_DRIVER = """
#include <wx/wx.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

class wxDialog : public wxWindow {};
class wxFrame : public wxWindow {};
class wxPanel : public wxWindow {};
class wxButton : public wxWindow {};
class wxBitmapButton : public wxButton {};
class wxStaticText : public wxWindow {};
class wxTextCtrl : public wxWindow {};

std::map<std::string, std::unique_ptr<wxWindow>> controls;

wxWindow* CreateControl(const char* name)
{
    static const std::map<std::string, wxWindow* (*)()> kinds = {
        {"okButton", [] { return static_cast<wxWindow*>(new wxButton); }},
        {"pick", [] { return static_cast<wxWindow*>(new wxBitmapButton); }},
        {"info", [] { return static_cast<wxWindow*>(new wxStaticText); }},
        {"entry", [] { return static_cast<wxWindow*>(new wxTextCtrl); }},
        {"deep", [] { return static_cast<wxWindow*>(new wxButton); }},
    };
    auto kind = kinds.find(name);
    if (kind == kinds.end())
        return nullptr;
    auto& control = controls[name];
    if (!control)
        control.reset(kind->second());
    return control.get();
}

#include "resource.h"

void Bound(const char* member, const wxWindow* value)
{
    std::printf("bound %s %s\\n", member, value != nullptr && value == controls[member].get() ? "yes" : "no");
}

struct DialogProbe : MyDialog
{
    void Check()
    {
        Bound("okButton", okButton);
        Bound("pick", pick);
        Bound("info", info);
        wxButton* asButton = pick;
        std::printf("pick is a button %s\\n", asButton != nullptr ? "yes" : "no");
    }
};

struct FrameProbe : MainFrame
{
    void Check()
    {
        Bound("entry", entry);
        Bound("deep", deep);
    }
};

int main()
{
    InitXmlResource();
    DialogProbe dialog;
    dialog.Check();
    FrameProbe frame;
    frame.Check();
    wxWindow* asWindow = static_cast<wxDialog*>(&dialog);
    std::printf("dialog is a window %s\\n", asWindow != nullptr ? "yes" : "no");
}
"""


class ClassHeader(ProjectTest):
    BOUND_OBJECTS = [
        "LoadObject [MyDialog] wxDialog this",
        "FindWindow [okButton] made", "FindWindow [pick] made", "FindWindow [info] made",
        "bound okButton yes", "bound pick yes", "bound info yes", "pick is a button yes",
        "LoadObject [MainFrame] wxFrame this",
        "FindWindow [entry] made", "FindWindow [deep] made",
        "bound entry yes", "bound deep yes",
        "dialog is a window yes",
    ]

    def check_bound(self, calls):
        objects = [line for line in calls if not line.startswith(("AddText", "AddFile", "OpenFile", "RemoveFile",
                                                                    "AddHandler", "Load "))]
        self.assertEqual(objects, self.BOUND_OBJECTS)

    def test_classes_bind_their_members(self):
        self.build(["-c", "-e"], "resource.cpp")
        self.check_bound(compile_and_run(self.root, ["gen/resource.cpp"], HEADER_DRIVER))

    def test_two_headers_in_one_unit(self):
        # Stems alike up to a "-" must still give each header a guard of its own.
        for output, function, source in (("main-dialog", "InitDialogs", "res/main.xrc"),
                                         ("main-frame", "InitFrames", "res/frame.xrc")):
            result = run(["-c", "-e", "-n", function, "-o", "gen/%s.cpp" % output, source], self.root)
            self.assertEqual(result.returncode, 0, result.stderr)
        driver = HEADER_DRIVER.replace('#include "resource.h"', '#include "main-dialog.h"\n#include "main-frame.h"')
        driver = driver.replace("    InitXmlResource();", "    InitDialogs();\n    InitFrames();")
        self.check_bound(compile_and_run(self.root, ["gen/main-dialog.cpp", "gen/main-frame.cpp"], driver))

    def test_header_lands_in_current_directory(self):
        self.build(["-c", "-e", "-n", "Other"], "res.dlg.cpp")
        with open(os.path.join(self.root, "res.dlg.h")) as f:
            text = f.read()
        self.assertTrue(text.startswith("//\n// This file was automatically generated by xrespack, do not edit "
                                        "by hand.\n//\n\n#ifndef __res_dlg_h__\n#define __res_dlg_h__\nclass "))
        self.assertTrue(text.endswith("};\n\nvoid \nOther();\n#endif\n"))

    def test_guard_of_a_stem_with_blanks_compiles(self):
        self.build(["-c", "-e"], "my res 1.0.cpp")
        with open(os.path.join(self.root, "my res 1.0.h")) as f:
            self.assertIn("#ifndef __my_res_1_0_h__\n#define __my_res_1_0_h__\n", f.read())
        driver = HEADER_DRIVER.replace('#include "resource.h"', '#include "my res 1.0.h"')
        self.check_bound(compile_and_run(self.root, ["gen/my res 1.0.cpp"], driver))


class PythonSource(ProjectTest):
    def load_module(self, path, function):
        sys.path.insert(0, STUBS)
        try:
            for name in [m for m in sys.modules if m.startswith("wxPython")]:
                del sys.modules[name]
            module_location = importlib.util.spec_from_file_location("generated_resource", path)
            module = importlib.util.module_from_spec(module_location)
            module_location.loader.exec_module(module)
            getattr(module, function)()
            import wxPython.xrc
            return list(wxPython.xrc.loaded_strings)
        finally:
            sys.path.remove(STUBS)

    def test_strings_equal_the_work_files(self):
        self.build(["-p"], "resource.py")
        path = os.path.join(self.root, "gen", "resource.py")
        with open(path, "rb") as f:
            source = f.read()
        self.assertTrue(all(b == 0x0A or 0x20 <= b <= 0x7F for b in source), "non-printable byte in source")
        strings = self.load_module(path, "InitXmlResource")
        for text in strings:
            self.assertTrue(all(ord(c) < 256 for c in text))
        embedded = dict(zip(expected_work_files("resource.py"), (s.encode("latin-1") for s in strings)))
        self.assertEqual(len(strings), len(embedded))
        self.check_embedded("resource.py", embedded)

    def test_function_name_and_verbose_line(self):
        result = self.build(["-p", "-v", "-n", "load_all"], "my res.py")
        output = os.path.join(os.path.realpath(self.root), "gen", "my res.py")
        self.assertIn(b"creating Python source file " + output.encode() + b"...\n", result.stdout)
        strings = self.load_module(os.path.join(self.root, "gen", "my res.py"), "load_all")
        self.assertEqual(len(strings), len(expected_work_files("my res.py")))


# Each text holds a character with an ASCII byte in its encoding: the
# backslash after the lead byte of 表 and ソ in Shift_JIS and of 許 and 功 in
# Big5, "<" in 七 in ISO-2022-JP.
ENCODED_RESOURCES = [("Shift_JIS", "shift_jis", "日本語 表ソ 七"), ("EUC-JP", "euc_jp", "日本語 表ソ 七"),
                     ("ISO-2022-JP", "iso2022_jp", "日本語 表ソ 七"), ("GB18030", "gb18030", "中文 七 𠀋 €"),
                     ("Big5", "big5", "中文 許功 七")]

ENCODED_XRC = """<?xml version="1.0" encoding="{declared}"?>
<resource>
  <object class="wxDialog" name="dialog">
    <title>{text}</title>
    <object class="wxBitmapButton" name="button"><label>_{text}</label><bitmap>{picture}</bitmap></object>
  </object>
</resource>
"""


def picture(codec, text):
    return "img/%s %s.png" % (text, codec)


class DeclaredEncoding(unittest.TestCase):
    """Resources in multi-byte encodings reach the string list and the work files in UTF-8."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        os.makedirs(os.path.join(self.root, "res", "img"))
        os.mkdir(os.path.join(self.root, "gen"))
        self.inputs = []
        for declared, codec, text in ENCODED_RESOURCES:
            self.inputs.append("res/%s.xrc" % codec)
            with open(os.path.join(self.root, self.inputs[-1]), "wb") as f:
                f.write(ENCODED_XRC.format(declared=declared, text=text, picture=picture(codec, text)).encode(codec))
            with open(os.path.join(self.root, "res", picture(codec, text)), "wb") as f:
                f.write(codec.encode())

    def tearDown(self):
        self.tmp.cleanup()

    def test_string_list(self):
        result = run(["-g"] + self.inputs, self.root)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout.decode("utf-8"),
                         "".join('_("%s");\n_("&%s");\n' % (text, text) for _, _, text in ENCODED_RESOURCES))

    def test_work_files(self):
        result = run(["-c", "-o", "gen/resource.cpp"] + self.inputs, self.root)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        calls = compile_and_run(self.root, ["gen/resource.cpp"], CPP_DRIVER)
        embedded = registered_files(self.root, calls[:calls.index("again")])
        for (_, codec, text), name in zip(ENCODED_RESOURCES, self.inputs):
            picture_file = work_name("resource.cpp", picture(codec, text))
            self.assertEqual(embedded[picture_file], codec.encode())
            tree = ElementTree.fromstring(embedded[work_name("resource.cpp", name)])
            self.assertEqual([tree.find(".//title").text, tree.find(".//label").text, tree.find(".//bitmap").text],
                             [text, "_" + text, picture_file])


if __name__ == "__main__":
    unittest.main()
