"""Reading the installed Hunspell dictionaries: affix expansion and spell checking.

Only the standard library is used. The affix expansion reads the .aff and .dic
files itself (prefixes, suffixes and their cross products; continuation classes
are followed one level, which is all the Portuguese dictionaries use). Spell
checking goes through libhunspell with ctypes, so the verdicts are the ones the
program's own tests get.
"""

import ctypes
import ctypes.util
import os
import re
import sys

DICT_DIR = os.environ.get("CORVELO_HUNSPELL_DIR", "/usr/share/hunspell")


class MissingDictionary(Exception):
    pass


def run_generator(main):
    """Runs a generator's main; a missing dictionary or libhunspell ends it with status 2."""
    try:
        main()
    except MissingDictionary as e:
        print(e, file=sys.stderr)
        sys.exit(2)


def dictionary_paths(name):
    aff = os.path.join(DICT_DIR, name + ".aff")
    dic = os.path.join(DICT_DIR, name + ".dic")
    if not (os.path.isfile(aff) and os.path.isfile(dic)):
        raise MissingDictionary(f"dicionário {name} em falta em {DICT_DIR}")
    return aff, dic


def _read_lines(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if text.startswith("\ufeff"):
        text = text[1:]
    return text.split("\n")


class AffixRule:
    __slots__ = ("kind", "flag", "cross", "strip", "append", "cont", "cond", "index", "morph")

    def __init__(self, kind, flag, cross, strip, append, cont, cond, index, morph=""):
        self.kind = kind
        self.flag = flag
        self.cross = cross
        self.strip = strip
        self.append = append
        self.cont = cont
        self.cond = cond
        self.index = index
        self.morph = morph

    def applies(self, word):
        if self.kind == "SFX":
            if self.strip and not word.endswith(self.strip):
                return False
        elif self.strip and not word.startswith(self.strip):
            return False
        return self.cond.search(word) is not None

    def apply(self, word):
        if self.kind == "SFX":
            base = word[: len(word) - len(self.strip)] if self.strip else word
            return base + self.append
        base = word[len(self.strip):] if self.strip else word
        return self.append + base


def _condition(kind, text):
    if text == ".":
        pattern = ""
    else:
        pattern = text
    if kind == "SFX":
        return re.compile("(?:" + pattern + ")$" if pattern else "$")
    return re.compile("^(?:" + pattern + ")" if pattern else "^")


class Affixes:
    def __init__(self, aff_path):
        self.rules = {}  # flag -> list of AffixRule
        self.cross = {}
        self.flag_mode = "char"
        lines = _read_lines(aff_path)
        i = 0
        while i < len(lines):
            parts = lines[i].split()
            i += 1
            if not parts:
                continue
            if parts[0] == "FLAG" and len(parts) > 1:
                self.flag_mode = parts[1]
                continue
            if parts[0] not in ("PFX", "SFX") or len(parts) < 4:
                continue
            kind, flag, cross, count = parts[0], parts[1], parts[2] == "Y", parts[3]
            if not count.isdigit():
                continue
            self.cross[flag] = cross
            rules = self.rules.setdefault(flag, [])
            for _ in range(int(count)):
                fields = lines[i].split()
                i += 1
                if len(fields) < 4 or fields[0] != kind:
                    continue
                strip = "" if fields[2] == "0" else fields[2]
                append = fields[3]
                cont = ""
                if "/" in append:
                    append, cont = append.split("/", 1)
                if append == "0":
                    append = ""
                cond = fields[4] if len(fields) > 4 else "."
                morph = " ".join(fields[5:])
                rules.append(AffixRule(kind, flag, cross, strip, append, cont,
                                       _condition(kind, cond), len(rules), morph))

    def rule(self, key_part):
        return self.rules[key_part[1]][key_part[2]]

    def split_flags(self, flags):
        if self.flag_mode == "long":
            return [flags[i:i + 2] for i in range(0, len(flags), 2)]
        if self.flag_mode == "num":
            return [f for f in flags.split(",") if f]
        return list(flags)

    def expand(self, word, flags):
        """Every form of word under flags, as (form, key) pairs; key names the rules used."""
        flags = [f for f in self.split_flags(flags) if f in self.rules]
        out = [(word, ())]
        suffixed = []
        for f in flags:
            for r in self.rules[f]:
                if r.kind == "SFX" and r.applies(word):
                    form = r.apply(word)
                    key = (("S", f, r.index),)
                    suffixed.append((form, key, r))
                    out.append((form, key))
                    for cf in self.split_flags(r.cont):
                        for r2 in self.rules.get(cf, []):
                            if r2.kind == "SFX" and r2.applies(form):
                                out.append((r2.apply(form), key + (("S", cf, r2.index),)))
        for f in flags:
            for r in self.rules[f]:
                if r.kind != "PFX":
                    continue
                if r.applies(word):
                    out.append((r.apply(word), (("P", f, r.index),)))
                if not r.cross:
                    continue
                for form, key, sr in suffixed:
                    if sr.cross and r.applies(form):
                        out.append((r.apply(form), (("P", f, r.index),) + key))
        return out


def read_dic(dic_path):
    """(word, flags, morphology) for every line of a .dic file, morphology fields kept apart."""
    entries = []
    lines = _read_lines(dic_path)
    for line in lines[1:]:
        if not line.strip():
            continue
        morph = ""
        if "\t" in line:
            line, morph = line.split("\t", 1)
        line = line.strip()
        word, flags = line, ""
        # A slash that is not escaped separates the word from its flags.
        m = re.match(r"^((?:[^/\\]|\\.)+)(?:/(\S*))?", line)
        if m:
            word = m.group(1).replace("\\/", "/")
            flags = m.group(2) or ""
        entries.append((word, flags, morph.strip()))
    return entries


class Speller:
    """A pt dictionary through libhunspell."""

    _lib = None

    @classmethod
    def _library(cls):
        if cls._lib is None:
            name = ctypes.util.find_library("hunspell-1.7") or "libhunspell-1.7.so.0"
            try:
                lib = ctypes.CDLL(name)
            except OSError as e:
                raise MissingDictionary(f"libhunspell em falta: {e}")
            lib.Hunspell_create.restype = ctypes.c_void_p
            lib.Hunspell_create.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
            lib.Hunspell_spell.restype = ctypes.c_int
            lib.Hunspell_spell.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
            lib.Hunspell_destroy.argtypes = [ctypes.c_void_p]
            cls._lib = lib
        return cls._lib

    def __init__(self, name):
        aff, dic = dictionary_paths(name)
        lib = self._library()
        self._h = lib.Hunspell_create(aff.encode(), dic.encode())
        self._cache = {}

    def ok(self, word):
        r = self._cache.get(word)
        if r is None:
            r = self._library().Hunspell_spell(self._h, word.encode("utf-8")) != 0
            self._cache[word] = r
        return r

    def text_ok(self, text):
        """True when every blank-separated word of text is accepted."""
        return all(self.ok(w) for w in text.split())


def write_list(path, header_lines, category, offers):
    """Writes a list file: offers are (error, suggestion) pairs; error None is an empty offer."""
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for h in header_lines:
            f.write(("# " + h).rstrip() + "\n")
        f.write(f"@categoria {category}\n")
        for err, sug in offers:
            if err is None:
                f.write("(vazio)\n")
            elif sug:
                f.write(f"{err}\t{sug}\n")
            else:
                f.write(f"{err}\n")
