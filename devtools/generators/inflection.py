"""Inflecting Portuguese words with the pt_PT dictionary's own affix data.

The pt_PT dictionary tags every affix rule with what it makes (tense, person, number,
gender), and lists irregular verb forms as entries of their own tagged with their lemma.
From that this module gives the forms of a verb by tense and person, and the plural and
feminine of a noun or adjective. A word the dictionary lacks (most Brazilian verbs) is
conjugated with the rules of a pt_PT verb of the same ending; the caller checks every
form against the dictionary of its variant.
"""

import re

import hunspell_data as hd

# The tenses that dialogue uses, in the order suggestions are given: (tense, person, number).
# No "vós" forms; the pluperfect only where it is the preterite's 3rd plural.
PERSONS = [("1", "s"), ("2", "s"), ("3", "s"), ("1", "p"), ("3", "p")]
TENSES = ["p", "pp", "pi", "f", "c", "pc", "pic", "fc"]
# The personal infinitive has endings of its own in three persons ("fazeres", "fazermos",
# "fazerem"); a regular verb writes them as its future subjunctive, an irregular one does not
# ("fizerem"), so both are keys.
VERB_KEYS = ([("inf", "", "")] + [(t, p, n) for t in TENSES for p, n in PERSONS]
             + [("ip", p, n) for p, n in PERSONS if n == "p" or p == "2"]
             + [("i", "2", "s"), ("i", "3", "s"), ("i", "1", "p"), ("i", "3", "p"), ("g", "", "")]
             + [("ppa", g, n) for n in "sp" for g in "mf"])
SUBJUNCTIVE = {"pc", "pic", "fc"}
CLITIC = {("1", "s"): "me", ("2", "s"): "te", ("3", "s"): "se", ("1", "p"): "nos", ("3", "p"): "se"}


def parse_tags(text):
    """'+P=1_3,N=s,T=pc' or '[CAT=v,T=inf]' -> {'P': '1_3', 'N': 's', 'T': 'pc'}."""
    out = {}
    for part in re.split(r"[,\s]+", text.strip("+[] ")):
        if "=" in part:
            k, v = part.split("=", 1)
            out[k] = v
    return out


def verb_keys_of(tags):
    """The keys of VERB_KEYS that a form with these tags fills."""
    t = tags.get("T", "")
    if "AP" in tags or "DP" in tags or "AG" in tags:
        return []
    if t in ("inf", "g"):
        return [(t, "", "")]
    if t == "ppa":
        return [("ppa", tags.get("G", "m"), tags.get("N", "s"))]
    n = tags.get("N", "")
    return [(t, p, n) for p in tags.get("P", "").split("_") if p]


class PtLexicon:
    """The pt_PT dictionary: lemmas with their flags, irregular forms, and every form's lemmas."""

    def __init__(self):
        aff, dic = hd.dictionary_paths("pt_PT")
        self.affixes = hd.Affixes(aff)
        self.entries = {}      # word -> list of (flags, tags)
        self.irregular = {}    # lemma -> list of (form, tags)
        for word, flags, morph in hd.read_dic(dic):
            if morph.startswith("[$"):
                parts = morph.strip("[]").split("$")
                if len(parts) >= 4:
                    self.irregular.setdefault(parts[1], []).append((word, parse_tags(parts[3])))
                    continue
            self.entries.setdefault(word, []).append((flags, parse_tags(morph)))
        self._conj_flags = {f for f, rules in self.affixes.rules.items()
                            if any("T=" in r.morph for r in rules)}
        self._models = None
        self._lemmas_of = None

    def _expand(self, word, flags):
        for form, key in self.affixes.expand(word, flags):
            if any(k[0] == "P" for k in key) or ("-" in form and "-" not in word):
                continue
            tags = {}
            for k in key:
                tags.update(parse_tags(self.affixes.rule(k).morph))
            yield form, tags

    def is_verb(self, word):
        return any(t.get("CAT") == "v" for _, t in self.entries.get(word, []))

    def verb_forms(self, lemma, flags=None):
        """key -> forms, for a verb of the dictionary, or for any verb with the given flags."""
        out = {}
        sources = [flags] if flags is not None else [f for f, t in self.entries.get(lemma, [])
                                                       if t.get("CAT") == "v"]
        for fl in sources:
            for form, tags in self._expand(lemma, fl):
                if form == lemma:
                    tags = {"T": "inf"}
                for k in verb_keys_of(tags):
                    out.setdefault(k, []).append(form)
        if flags is None:
            for form, tags in self.irregular.get(lemma, []):
                for k in verb_keys_of(tags):
                    out.setdefault(k, []).append(form)
        # The personal future subjunctive of the 1st and 3rd singular is the infinitive.
        for p in ("1", "3"):
            out.setdefault(("fc", p, "s"), [lemma])
        # The dictionary lists the personal infinitive only where it is not the future
        # subjunctive ("fazerem", "fizerem").
        for p, n in (("2", "s"), ("1", "p"), ("3", "p")):
            if ("fc", p, n) in out:
                out.setdefault(("ip", p, n), out[("fc", p, n)])
        return {k: list(dict.fromkeys(v)) for k, v in out.items()}

    def model_flags(self, lemma):
        """The conjugation flags of the pt_PT verbs that end like lemma (the most common set)."""
        if self._models is None:
            self._models = {}
            for word, items in self.entries.items():
                for flags, tags in items:
                    if tags.get("CAT") != "v" or word in self.irregular:
                        continue
                    conj = "".join(f for f in self.affixes.split_flags(flags) if f in self._conj_flags)
                    if conj:
                        self._models.setdefault(word[-4:], []).append((word, conj))
        for n in (4, 3, 2):
            counts = {}
            for key, items in self._models.items():
                if key.endswith(lemma[-n:]):
                    for _, conj in items:
                        counts[conj] = counts.get(conj, 0) + 1
            if counts:
                return max(sorted(counts), key=lambda c: counts[c])
        return None

    def conjugate(self, lemma, accepts=None):
        """key -> forms of any verb: the dictionary's own, and for the tenses its flags leave
        out (or for a verb it lacks) those of a model of its ending that accepts() takes."""
        forms = self.verb_forms(lemma) if self.is_verb(lemma) else {}
        if all(k in forms for k in VERB_KEYS):
            return forms
        flags = self.model_flags(lemma)
        if flags:
            for k, v in self.verb_forms(lemma, flags).items():
                if k not in forms:
                    v = [f for f in v if accepts is None or accepts(f)]
                    if v:
                        forms[k] = v
        return forms

    def noun_forms(self, word):
        """(gender, number) -> forms that the dictionary makes of word."""
        out = {}
        for flags, tags in self.entries.get(word, []):
            if tags.get("CAT") == "v":
                continue
            for form, t in self._expand(word, flags):
                if t.get("T") or t.get("CAT") or "GR" in t or "FSEM" in t:
                    continue
                key = (t.get("G", tags.get("G", "")), t.get("N", "s"))
                out.setdefault(key, []).append(form)
        return out

    def lemmas_of(self, form):
        """Every lemma of the dictionary that has this form."""
        if self._lemmas_of is None:
            self._lemmas_of = {}
            for word, items in self.entries.items():
                for flags, _ in items:
                    for f, _ in self._expand(word, flags):
                        self._lemmas_of.setdefault(f, set()).add(word)
            for lemma, forms in self.irregular.items():
                for f, _ in forms:
                    self._lemmas_of.setdefault(f, set()).add(lemma)
        return self._lemmas_of.get(form, set())


def plural_candidates(word):
    """The plurals Portuguese spelling allows for a singular, most likely first."""
    if word.endswith("ão"):
        return [word[:-2] + "ões", word[:-2] + "ães", word + "s"]
    if re.search("[aeiouáéíóúâêôãõ]$", word) or word.endswith("ãe"):
        return [word + "s"]
    if word.endswith("m"):
        return [word[:-1] + "ns"]
    if re.search("[áéíóú]vel$", word) or re.search("[au]l$", word):
        return [word[:-1] + "is"]
    if word.endswith("ol"):
        return [word[:-2] + "óis"]
    if word.endswith("el"):
        return [word[:-2] + "éis", word[:-1] + "is"]
    if word.endswith("il"):
        return [word[:-1] + "s", word[:-2] + "eis"]
    if word.endswith("x"):
        return [word]
    if re.search("[rnz]$", word):
        return [word + "es"]
    if word.endswith("ês"):
        return [word[:-2] + "eses"]
    if word.endswith("s"):
        return [word, word + "es"]
    return [word + "s"]


def feminine_candidates(word):
    if word.endswith("ão"):
        return [word[:-2] + "ona", word[:-2] + "ã"]
    if word.endswith("o"):
        return [word[:-1] + "a"]
    if word.endswith("ês"):
        return [word[:-2] + "esa"]
    if word.endswith("or"):
        return [word + "a", word]
    if word.endswith("eu"):
        return [word[:-2] + "eia"]
    return [word]


def enclitic(form, clitic):
    """A verb form with an unstressed pronoun after it ("passámos" + "nos" -> "passámo-nos")."""
    if clitic == "nos" and form.endswith("mos"):
        form = form[:-1]
    return form + "-" + clitic


OBJECT_CLITICS = ("o", "a", "os", "as")
STRESSED = {"a": "á", "e": "ê", "o": "ô"}


def attach(form, clitic):
    """A verb form with an unstressed pronoun after it, as Portuguese spelling writes it:
    "gerir" + "o" -> "geri-lo", "apagar" + "a" -> "apagá-la", "gerem" + "o" -> "gerem-no",
    "gerimos" + "nos" -> "gerimo-nos"."""
    if clitic in OBJECT_CLITICS:
        if form.endswith("r"):
            stem = form[:-1]
            return stem[:-1] + STRESSED.get(stem[-1], stem[-1]) + "-l" + clitic
        if form.endswith("s"):
            return form[:-1] + "-l" + clitic
        if form.endswith(("m", "ão", "õe")):
            return form + "-n" + clitic
        return form + "-" + clitic
    return enclitic(form, clitic)


def mesoclitic(infinitive, form, clitic):
    """A future or conditional form with the pronoun inside it ("geri-lo-á"), or None when the
    form is not the infinitive followed by its ending."""
    if not form.startswith(infinitive) or len(form) == len(infinitive):
        return None
    return attach(infinitive, clitic) + "-" + form[len(infinitive):]
