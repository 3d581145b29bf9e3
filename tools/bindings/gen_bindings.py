#!/usr/bin/env python3
"""Generates the node bindings of stack panels from their templates.

Usage:
  gen_bindings.py --out-dir DIR --register NAME [--asset-root DIR ...] [--class-root DIR ...]
                  [--depfile FILE] TEMPLATE.json ...

Every TEMPLATE is a panel template named <X>Panel.json. For each one it writes into DIR:
  <X>PanelDetail.h   the node record: one reference per bound node component, <Node>_<Kind>
                     (<Node>_<Kind>s: every component of that kind on the node), in pre-order
  <X>PanelBase.h     the base class: the record, InitUI and one virtual On<Node> per button
  <X>PanelBase.cpp   binding by node path (post-order), button wiring, the guarded start
and once for the set:
  NAME.h / NAME.cpp  void Register<NAME>(): registers the panel class that each template's
                     root names (<X>Panel, or <X>PanelBase itself) with the template registry

--asset-root: where nested templates ("template": "Prefabs/...") are looked up, in order.
--class-root: include roots searched for the header <Type>.h of the panel classes and of the
              game's own components on nodes ("Outer.Inner" types: Outer.h, Outer::Inner).
--depfile:    a Make-style depfile naming every nested template and header that was read.
Files are rewritten only when their text changes. Errors name the template and the node and
exit with status 1. Python 3 standard library only.
"""

import argparse
import json
import os
import re
import sys

TOOL = "tools/bindings/gen_bindings.py"

# Engine components that bind, with their C++ class and header.
ENGINE_KINDS = {
    "Image": ("engine::Image", "engine/ui/Image.h"),
    "RawImage": ("engine::RawImage", "engine/ui/RawImage.h"),
    "Text": ("engine::Text", "engine/ui/Text.h"),
    "Shadow": ("engine::Shadow", "engine/ui/Shadow.h"),
    "Outline": ("engine::Outline", "engine/ui/Outline.h"),
    "ContentSizeFitter": ("engine::ContentSizeFitter", "engine/ui/ContentSizeFitter.h"),
    "Button": ("engine::Button", "engine/ui/Button.h"),
    "Toggle": ("engine::Toggle", "engine/ui/Toggle.h"),
    "ToggleGroup": ("engine::ToggleGroup", "engine/ui/ToggleGroup.h"),
    "ScrollRect": ("engine::ScrollRect", "engine/ui/ScrollRect.h"),
    "Scrollbar": ("engine::Scrollbar", "engine/ui/Scrollbar.h"),
    "Slider": ("engine::Slider", "engine/ui/Slider.h"),
    "InputField": ("engine::InputField", "engine/ui/InputField.h"),
    "Dropdown": ("engine::Dropdown", "engine/ui/Dropdown.h"),
    "Mask": ("engine::Mask", "engine/ui/Mask.h"),
    "RectMask2D": ("engine::RectMask2D", "engine/ui/RectMask2D.h"),
    "GridLayoutGroup": ("engine::GridLayoutGroup", "engine/ui/GridLayoutGroup.h"),
    "HorizontalLayoutGroup": ("engine::HorizontalLayoutGroup",
                              "engine/ui/HorizontalLayoutGroup.h"),
    "VerticalLayoutGroup": ("engine::VerticalLayoutGroup", "engine/ui/VerticalLayoutGroup.h"),
    "Skeleton": ("engine::Skeleton", "engine/anim/Skeleton.h"),
    "BtnAnimationBase": ("BtnAnimationBase", "ui/BtnAnimationBase.h"),
}

# Engine components that a panel's code never needs from its record.
ENGINE_UNBOUND = {
    "Transform", "RectTransform", "Canvas", "CanvasGroup", "LayoutElement", "GraphicTint",
    "Selectable", "SpriteRenderer", "Camera", "TrailRenderer", "Animator", "BoneFollower",
    "ParticleSystem", "BoxCollider2D", "CircleCollider2D", "BasePanel",
}

# Buttons that stay quiet although their names do not begin with "S_", by panel.
STATIC_BUTTONS = {
    "Login": {"S_CloseButton", "SignButton", "chengjiuBtn", "paihangBtn", "chengjiuBtn1",
              "paihangBtn1"},
    "Setting": {"login", "Facebtn", "twitterBtn"},
}
# Panels that swallow binding errors without a log line.
SILENT_PANELS = {"Lottery", "Play"}
# Handlers that close the panel.
CLOSE_HANDLERS = {"S_CloseButton", "CloseButton"}
# The virtual operations of BasePanel; a button handler never takes one of these names.
BASE_PANEL_SLOTS = {"GetUIType", "GetUIPanelType", "OnEnterBase", "OnEnter", "OnPause",
                    "OnResumeBase", "OnResume", "OnExitBase", "OnExit", "OnUpdate"}


class GenError(Exception):
    pass


def identifier(name):
    """A node name as it stands in identifiers: every other character removed."""
    out = re.sub(r"[^A-Za-z0-9_]", "", name)
    if out and out[0].isdigit():
        out = "_" + out
    return out


def cpp_string(text):
    return json.dumps(text, ensure_ascii=False)


class Node:
    def __init__(self, name, path, components, children, active):
        self.name = name
        self.path = path  # from below the root, "a/b"; "" for the root
        self.components = components  # type names in template order
        self.children = children
        self.active = active


class Loader:
    def __init__(self, asset_roots):
        self.asset_roots = asset_roots
        self.read = []  # files read besides the templates given

    def load_json(self, path, what):
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except OSError as e:
            raise GenError("%s: cannot read: %s" % (what, e.strerror))
        except ValueError as e:
            raise GenError("%s: not JSON: %s" % (what, e))

    def nested(self, resource, where, chain):
        if resource in chain:
            raise GenError("%s: the template \"%s\" includes itself" % (where, resource))
        for root in self.asset_roots:
            file = os.path.join(root, resource + ".json")
            if os.path.isfile(file):
                self.read.append(os.path.abspath(file))
                return self.load_json(file, "template \"%s\"" % resource)
        raise GenError("%s: the nested template \"%s\" is in no asset root" % (where, resource))

    def build(self, data, template_where, path, chain, is_root):
        """The node tree of `data`; `template_where` names the template in messages."""
        if not isinstance(data, dict):
            raise GenError("%s: a node below \"%s\" is not a JSON object"
                           % (template_where, path))
        name = data.get("name")
        if name is not None and not isinstance(name, str):
            raise GenError("%s: a node below \"%s\" has a \"name\" that is not a text"
                           % (template_where, path))
        components = []
        children_data = []
        if "template" in data:
            label = name if name is not None else "?"
            here = "%s, node \"%s\"" % (template_where, path + "/" + label if path else label)
            resource = data["template"]
            if not isinstance(resource, str):
                raise GenError("%s: \"template\" is not a resource path" % here)
            inner = self.nested(resource, here, chain)
            if not isinstance(inner, dict):
                raise GenError("template \"%s\": the root is not a JSON object" % resource)
            if name is None:
                name = inner.get("name") if isinstance(inner.get("name"), str) else None
            components += self.component_types(inner, "template \"%s\"" % resource)
            children_data += [(c, chain + (resource,)) for c in inner.get("children", [])]
        if name is None:
            name = "GameObject"
        node_path = "" if is_root else (path + "/" + name if path else name)
        here = template_where if is_root else "%s, node \"%s\"" % (template_where, node_path)
        components += self.component_types(data, here)
        children = data.get("children", [])
        if not isinstance(children, list):
            raise GenError("%s: \"children\" is not an array" % here)
        children_data += [(c, chain) for c in children]
        kids = [self.build(c, template_where, node_path, ch, False) for c, ch in children_data]
        return Node(name, node_path, components, kids, data.get("active", True))

    @staticmethod
    def component_types(data, where):
        comps = data.get("components", [])
        if not isinstance(comps, list):
            raise GenError("%s: \"components\" is not an array" % where)
        out = []
        for c in comps:
            if not isinstance(c, dict) or not isinstance(c.get("type"), str):
                raise GenError("%s: a component without a \"type\" text" % where)
            out.append(c["type"])
        return out


class Headers:
    """Headers <Type>.h under the class roots, as include paths."""

    def __init__(self, roots):
        self.found = {}
        for root in roots:
            for dirpath, dirnames, filenames in os.walk(root):
                dirnames[:] = sorted(d for d in dirnames if not d.startswith(".") and d != "data")
                for f in sorted(filenames):
                    if f.endswith(".h") and f not in self.found:
                        full = os.path.join(dirpath, f)
                        rel = os.path.relpath(full, root).replace(os.sep, "/")
                        self.found[f] = (rel, os.path.abspath(full))

    def find(self, type_name):
        return self.found.get(type_name + ".h")


def pre_order(node):
    yield node
    for c in node.children:
        yield from pre_order(c)


def post_order(node):
    for c in node.children:
        yield from post_order(c)
    yield node


class Field:
    def __init__(self, name, kind, cpp, plural):
        self.name = name
        self.kind = kind
        self.cpp = cpp
        self.plural = plural


class Panel:
    def __init__(self, x, template_file, resource, tree, headers, used_headers):
        self.x = x
        self.template_file = template_file
        self.resource = resource
        self.tree = tree
        self.where = "template \"%s\"" % resource
        self.includes = set()
        self.fields = {}  # name -> Field, in pre-order of first appearance
        self.bindings = []  # (path, [(field, kind, cpp, plural)]) in post-order
        self.buttons = []  # (node identifier, raw node name, field) in wiring order
        self.headers = headers
        self.used_headers = used_headers
        self.root_class = self.find_root_class()
        self.collect()

    def kind_of(self, type_name, where):
        if type_name in ENGINE_KINDS:
            return ENGINE_KINDS[type_name]
        if type_name in ENGINE_UNBOUND:
            return None
        outer, _, inner = type_name.partition(".")
        found = self.headers.find(outer)
        if not found:
            raise GenError("%s: the component \"%s\" is neither an engine component nor a class "
                           "with a header %s.h" % (where, type_name, outer))
        self.used_headers.add(found[1])
        cpp = outer + ("::" + inner if inner else "")
        return (cpp, found[0])

    def find_root_class(self):
        for t in self.tree.components:
            if t in (self.x + "Panel", self.x + "PanelBase"):
                return t
        raise GenError("%s: the root carries no %sPanel or %sPanelBase component"
                       % (self.where, self.x, self.x))

    def node_kinds(self, node):
        """[(short kind, cpp, header, count)] of the bound components of a node, in order."""
        where = "%s, node \"%s\"" % (self.where, node.path)
        order = []
        counts = {}
        info = {}
        for t in node.components:
            k = self.kind_of(t, where)
            if not k:
                continue
            short = t.rpartition(".")[2]
            if short not in counts:
                order.append(short)
                counts[short] = 0
                info[short] = k
            counts[short] += 1
        return [(s, info[s][0], info[s][1], counts[s]) for s in order]

    def collect(self):
        nodes = [n for n in pre_order(self.tree) if n is not self.tree]
        kinds = {id(n): self.node_kinds(n) for n in nodes}
        for n in nodes:
            if not kinds[id(n)]:
                continue
            ident = identifier(n.name)
            if not ident:
                raise GenError("%s, node \"%s\": the name leaves no identifier"
                               % (self.where, n.path))
            for short, cpp, header, count in kinds[id(n)]:
                self.includes.add(header)
                plural = count > 1
                fname = "%s_%s%s" % (ident, short, "s" if plural else "")
                if fname not in self.fields:
                    self.fields[fname] = Field(fname, short, cpp, plural)
        wired = set()
        for n in post_order(self.tree):
            if n is self.tree or not kinds[id(n)]:
                continue
            ident = identifier(n.name)
            binds = []
            for short, cpp, header, count in kinds[id(n)]:
                plural = count > 1
                fname = "%s_%s%s" % (ident, short, "s" if plural else "")
                binds.append((fname, cpp, plural))
                if short == "Button" and not plural and cpp == "engine::Button" \
                        and fname not in wired:
                    wired.add(fname)
                    self.buttons.append((ident, n.name, fname))
            self.bindings.append((n.path, binds))

    def handler(self, ident):
        """The handler of button `ident`: On<Node>, except where that is a life-cycle operation
        of BasePanel (a "Resume" button would hide OnResume): then On<Node>Button, so the
        button's handler and the life-cycle hook stay two operations."""
        name = "On" + ident
        if name in BASE_PANEL_SLOTS:
            name += "Button"
            taken = {"On" + i for i, _, _ in self.buttons}
            while name in taken or name in BASE_PANEL_SLOTS:
                name += "_"
        return name

    def button_kind(self, raw_name):
        if raw_name.startswith("S_") or raw_name in STATIC_BUTTONS.get(self.x, ()):
            return "BtnType::STATIC"
        return "BtnType::NONE"

    # ---- output ----------------------------------------------------------------------------

    def banner(self):
        return ("// Generated by %s from the template \"%s\".\n"
                "// Do not edit: change the template.\n" % (TOOL, self.resource))

    def detail_h(self):
        x = self.x
        lines = ["#pragma once", self.banner().rstrip(), "//",
                 "// The node record of %sPanel: one reference per bound node component." % x, ""]
        lines += ["#include <vector>", "", "#include \"engine/core/Ref.h\""]
        lines += ["#include \"%s\"" % h for h in sorted(self.includes)]
        lines += ["", "struct %sPanelDetail {" % x]
        for f in self.fields.values():
            ref = "engine::Ref<%s>" % f.cpp
            lines.append("  %s %s;" % ("std::vector<%s>" % ref if f.plural else ref, f.name))
        lines += ["};", ""]
        return "\n".join(lines)

    def base_h(self):
        x = self.x
        lines = ["#pragma once", self.banner().rstrip(), "//",
                 "// Binds %sPanelDetail by node path when the panel first runs, gives every "
                 "button" % x,
                 "// its press animation and virtual handler, then calls InitUI. %sPanel "
                 "overrides InitUI" % x,
                 "// and the handlers it needs.", "",
                 "#include \"%sPanelDetail.h\"" % x, "#include \"ui/BasePanel.h\"", "",
                 "class %sPanelBase : public BasePanel {" % x, " public:",
                 "  const char* typeName() const override { return \"%sPanelBase\"; }" % x,
                 "  // The template the record is generated from.",
                 "  static constexpr const char* kTemplatePath = %s;" % cpp_string(self.resource),
                 "", "  %sPanelDetail detail;" % x, "",
                 "  void Start() override;",
                 "  // Fills the record and wires the buttons; throws when a node or a button is "
                 "missing.",
                 "  void SetAllMemberValue();",
                 "  virtual void InitUI() {}"]
        for ident, raw, _ in self.buttons:
            if ident in CLOSE_HANDLERS:
                lines.append("  // Closes the panel with its exit slide.")
                lines.append("  virtual void %s();" % self.handler(ident))
            else:
                lines.append("  virtual void %s() {}" % self.handler(ident))
        lines += ["};", ""]
        return "\n".join(lines)

    def base_cpp(self):
        x = self.x
        cls = "%sPanelBase" % x
        silent = x in SILENT_PANELS
        lines = [self.banner().rstrip(), "#include \"%s.h\"" % cls, "",
                 "#include <exception>", "#include <string>", "",
                 "#include \"engine/core/Log.h\"", "#include \"engine/core/Ref.h\"",
                 "#include \"ui/PanelBinding.h\"", "#include \"ui/UI.h\"", "",
                 "void %s::Start() {" % cls, "  try {", "    SetAllMemberValue();",
                 "    InitUI();"]
        if silent:
            lines += ["  } catch (...) {", "    // This panel carries on without its record.",
                      "  }"]
        else:
            lines += ["  } catch (const std::exception& e) {",
                      "    engine::Log::Error(std::string(\"UI error :\") + e.what());",
                      "  } catch (...) {",
                      "    engine::Log::Error(\"UI error :unknown error\");", "  }"]
        lines += ["}", "", "void %s::SetAllMemberValue() {" % cls,
                  "  engine::Transform* root = transform();"]
        if self.bindings:
            lines.append("  engine::Transform* node = nullptr;")
        for path, binds in self.bindings:
            lines.append("  node = PanelBinding::Node(root, %s);" % cpp_string(path))
            for fname, cpp, plural in binds:
                if plural:
                    lines.append("  detail.%s = PanelBinding::All<%s>(node);" % (fname, cpp))
                else:
                    lines.append("  detail.%s = node->GetComponent<%s>();" % (fname, cpp))
        for ident, raw, fname in self.buttons:
            lines.append("  PanelBinding::Wire(detail.%s, %s, %s," % (
                fname, self.button_kind(raw), cpp_string(fname)))
            lines.append("                     [self = engine::Ref<%s>(this)] {" % cls)
            lines.append("                       if (self) self->%s();" % self.handler(ident))
            lines.append("                     });")
        lines += ["}", ""]
        for ident, raw, _ in self.buttons:
            if ident in CLOSE_HANDLERS:
                lines += ["void %s::%s() { UI::Instance().ClosePanel(true, false); }" % (
                    cls, self.handler(ident)), ""]
        return "\n".join(lines)


def register_files(name, panels, headers, used_headers):
    func = "Register" + name
    h = "\n".join([
        "#pragma once",
        "// Generated by %s. Do not edit." % TOOL, "//",
        "// Registers the stack panels generated from the panel templates with the template",
        "// registry, under the names their templates use.", "",
        "void %s();" % func, ""])
    includes = set(["engine/res/ComponentRegistry.h"])
    regs = []
    for p in panels:
        cls = p.root_class
        if cls == p.x + "PanelBase":
            includes.add(cls + ".h")
        else:
            found = headers.find(cls)
            if not found:
                raise GenError("%s: the root carries %s, but no class root has %s.h"
                               % (p.where, cls, cls))
            used_headers.add(found[1])
            includes.add(found[0])
        regs.append("  engine::ComponentRegistry::RegisterType<%s>(%s);" % (cls, cpp_string(cls)))
    cpp = "\n".join(
        ["// Generated by %s. Do not edit." % TOOL, "#include \"%s.h\"" % name, ""] +
        ["#include \"%s\"" % i for i in sorted(includes)] +
        ["", "void %s() {" % func] + regs + ["}", ""])
    return h, cpp


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def resource_path(template_file, asset_roots):
    full = os.path.abspath(template_file)
    for root in asset_roots:
        r = os.path.abspath(root)
        if full.startswith(r + os.sep):
            return os.path.splitext(os.path.relpath(full, r))[0].replace(os.sep, "/")
    return os.path.splitext(os.path.basename(full))[0]


def main(argv):
    ap = argparse.ArgumentParser(description="Generates the node bindings of stack panels.")
    ap.add_argument("templates", nargs="*")
    ap.add_argument("--out-dir", required=True)
    ap.add_argument("--register", required=True)
    ap.add_argument("--asset-root", action="append", default=[])
    ap.add_argument("--class-root", action="append", default=[])
    ap.add_argument("--depfile")
    args = ap.parse_args(argv)

    try:
        loader = Loader(args.asset_root)
        headers = Headers(args.class_root)
        used_headers = set()
        panels = []
        seen = {}
        for file in args.templates:
            stem = os.path.splitext(os.path.basename(file))[0]
            resource = resource_path(file, args.asset_root)
            if not stem.endswith("Panel") or not identifier(stem[:-5]) == stem[:-5] \
                    or not stem[:-5]:
                raise GenError("template \"%s\": a panel template is named <X>Panel.json"
                               % resource)
            x = stem[:-5]
            if x in seen:
                raise GenError("template \"%s\": %sPanel is also made from \"%s\""
                               % (resource, x, seen[x]))
            seen[x] = resource
            data = loader.load_json(file, "template \"%s\"" % resource)
            tree = loader.build(data, "template \"%s\"" % resource, "", (resource,), True)
            panels.append(Panel(x, file, resource, tree, headers, used_headers))
        reg_h, reg_cpp = register_files(args.register, panels, headers, used_headers)
    except GenError as e:
        sys.stderr.write("gen_bindings: %s\n" % e)
        return 1

    os.makedirs(args.out_dir, exist_ok=True)
    outputs = []
    for p in panels:
        for fname, text in (("%sPanelDetail.h" % p.x, p.detail_h()),
                            ("%sPanelBase.h" % p.x, p.base_h()),
                            ("%sPanelBase.cpp" % p.x, p.base_cpp())):
            path = os.path.join(args.out_dir, fname)
            write_if_changed(path, text)
            outputs.append(path)
    for fname, text in (("%s.h" % args.register, reg_h), ("%s.cpp" % args.register, reg_cpp)):
        path = os.path.join(args.out_dir, fname)
        write_if_changed(path, text)
        outputs.append(path)
    if args.depfile:
        # Never empty: the build tools read an empty depfile as missing.
        deps = sorted(set(loader.read) | used_headers | {os.path.abspath(__file__)})
        target = os.path.join(args.out_dir, "%s.cpp" % args.register)
        text = "%s: %s\n" % (target.replace(" ", "\\ "),
                             " \\\n  ".join(d.replace(" ", "\\ ") for d in deps))
        write_if_changed(args.depfile, text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
