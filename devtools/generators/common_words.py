"""The hand-written list of frequent words (common_words_pt.txt) and the dictionary forms around it."""

import os
import re

import hunspell_data as hd

HERE = os.path.dirname(os.path.abspath(__file__))


def _read_words(name, speller, seen):
    words = []
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            w = line.split("\t", 1)[0].strip()
            if not w or w.startswith("#") or w in seen:
                continue
            seen.add(w)
            if speller is not None and not speller.text_ok(w):
                continue
            words.append(w)
    return words


def common_words(speller=None):
    """The frequent words in their order, without repeats; only those pt_PT accepts."""
    return _read_words("common_words_pt.txt", speller, set())


# Words of the installed European text seen fewer times than this are left out.
INSTALLED_MIN_COUNT = 2
BARE_LETTERS = str.maketrans("áàâãéêíóôõúç", "aaaaeeiooouc")


def wide_common_words(speller=None, compound_ok=None):
    """The frequent words, then the everyday vocabulary written by theme, the names and
    loanwords of subtitles, then the words of the installed European text
    (installed_text_words_pt.txt, most frequent first): the base of the OCR and
    missing-accent lists. A hyphenated word of the installed text counts only where
    compound_ok accepts it (message catalogues write "usa-lo", "nome-de-utilizador"), a
    word without accents only where the text does not write it more often with them."""
    seen = set()
    words = _read_words("common_words_pt.txt", speller, seen)
    words += _read_words("common_words_everyday_pt.txt", speller, seen)
    words += _read_words("common_words_names_pt.txt", speller, seen)
    counts = []
    with open(os.path.join(HERE, "installed_text_words_pt.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or "\t" not in line:
                continue
            w, n = line.rstrip("\n").split("\t")
            counts.append((w, int(n)))
    # A word the text writes more often with an accent ("vírgulas" beside "virgulas") is
    # a slip of the text where it has none.
    accented = {}
    for w, n in counts:
        bare = w.translate(BARE_LETTERS)
        if bare != w:
            accented[bare] = max(accented.get(bare, 0), n)
    for w, n in counts:
        if n < INSTALLED_MIN_COUNT or w in seen or accented.get(w, 0) > n:
            continue
        if "-" in w and compound_ok is not None and not compound_ok(w):
            continue
        seen.add(w)
        if speller is None or speller.text_ok(w):
            words.append(w)
    return words


# Words that neither start a compound nor stand inside one ("de-código", "nome-de-utilizador");
# the few fixed compounds holding them ("cor-de-rosa") are dictionary or hand-list words.
LINK_WORDS = {"a", "o", "as", "os", "um", "uma", "uns", "umas", "de", "do", "da", "dos", "das",
              "em", "no", "na", "nos", "nas", "ao", "aos", "à", "às", "para", "por", "pelo",
              "pela", "pelos", "pelas", "com", "sem", "e", "ou", "que", "se", "algum", "apenas"}
# Prefixes written with a hyphen only before "h" or the letters given ("auto-estrada" is
# "autoestrada", "micro-ondas" stays); None: before the vowel the prefix ends in.
HYPHEN_BEFORE = {p: None for p in (
    "aero", "agro", "ante", "anti", "arqui", "auto", "bio", "contra", "eletro", "entre",
    "extra", "foto", "geo", "hidro", "infra", "intra", "macro", "maxi", "mega", "meta",
    "micro", "mini", "mono", "multi", "nano", "neo", "poli", "proto", "pseudo", "retro",
    "semi", "sobre", "supra", "tele", "ultra")}
HYPHEN_BEFORE.update({"hiper": "r", "inter": "r", "super": "r", "ciber": "r", "sub": "br",
                      "sob": "br", "mal": "aeiouáéíóúl", "pan": "aeiouáéíóúmn",
                      "circum": "aeiouáéíóúmn", "co": "", "re": "", "des": "", "in": ""})
# Prefixes that keep their hyphen before any word.
ALWAYS_HYPHEN = {"pré", "pós", "pró", "ex", "vice", "vizo", "sota", "soto", "além", "aquém",
                 "recém", "sem", "bem", "não", "grã", "grão"}
PRONOUNS = {"me", "te", "se", "lhe", "lhes", "nos", "vos", "o", "a", "os", "as", "no", "na",
            "nas"}
# An "-lo" pronoun after a verb ending that takes an accent before it ("usa-lo" is
# "usá-lo", "converte-lo" is "convertê-lo").
L_CLITIC_AFTER_PLAIN_VOWEL = re.compile(r"[ae]-l[oa]s?$", re.IGNORECASE)


def sound_compound(word, knows, english_word):
    """A hyphenated word written as European spelling writes it: a compound the dictionary
    knows, a name of places ("Norte-Americano"), a prefix with the hyphen the spelling
    keeps ("pré-requisito", "sub-rotina", not "sub-sistema"), or a verb with an attached
    pronoun ("diz-me", "defini-lo"; "-lo" only after the verb's accented ending, "-no" only
    after a nasal one); every part a word of the dictionary (knows), no link word at the
    start or inside ("de-código", "nome-de-utilizador"). Other compounds ("palavra-passe")
    count where a hand list has them."""
    if knows(word) or knows(word.lower()):
        return True
    if L_CLITIC_AFTER_PLAIN_VOWEL.search(word):
        return False
    parts = re.sub(r"-l[oa]s?$", "", word).split("-")
    if word.isupper() or any(p.endswith("mente") for p in parts[:-1]):
        return False  # a placeholder of a message ("FICH-ENTRADA"), an adverb joined on
    if any(not p for p in parts) or any(p.lower() in LINK_WORDS for p in parts[:-1]):
        return False
    if re.search(r"[^m]-n[oa]$", word) and not word.endswith(("ão-no", "ão-na", "õe-no", "õe-na")):
        return False
    named = all(p[:1].isupper() for p in parts)
    if not named and parts[0][:1].islower() and any(p[:1].isupper() and not p.isupper() for p in parts[1:]):
        return False  # "não-Inglês": a later part of a compound takes a capital only as a name
    clitic = len(parts) == 1 or parts[-1].lower() in PRONOUNS
    if not named and not clitic and all(english_word(p) for p in parts):
        return False
    first, rest = parts[0].lower(), parts[1:]
    if first in HYPHEN_BEFORE:
        keep = HYPHEN_BEFORE[first]
        nxt = rest[0][:1].lower()
        if not (nxt == "h" or (nxt == first[-1] if keep is None else nxt in keep)):
            return False
    elif first in ALWAYS_HYPHEN:
        pass
    elif not named and not clitic:
        return False  # words joined as the dictionary never joins them ("nome-membro")
    elif not (knows(parts[0]) or knows(first)):
        return False
    return all(knows(p) or knows(p.lower()) for p in rest)


# The dictionary's rules give "abrir", "cobrir" and "escrever" (with their prefixed verbs) a
# regular participle that European use does not have: "aberto", "coberto", "escrito".
UNUSED_PARTICIPLE = re.compile(r"(?:abr|cobr|screv)id[oa]s?$")


class ExpandedDictionary:
    """Every form of the pt_PT dictionary, and for each form the lemmas that make it."""

    def __init__(self, name="pt_PT"):
        aff, dic = hd.dictionary_paths(name)
        self.affixes = hd.Affixes(aff)
        self.entries = hd.read_dic(dic)
        self.forms_of = []  # per entry: its forms in expansion order, prefixed forms left out
        self.entries_of = {}  # form -> entry indexes
        self.irregular_of = {}  # lemma -> its forms that are entries of their own
        self.prefixed_of = {}  # a prefix on a lemma ("desligar" of "ligar") -> (entry, prefix rule)
        for i, (word, flags, _) in enumerate(self.entries):
            forms = []
            for form, key in self.affixes.expand(word, flags):
                self.entries_of.setdefault(form, []).append(i)
                if form not in forms and self._everyday(key) and not UNUSED_PARTICIPLE.search(form):
                    forms.append(form)
                if len(key) == 1 and key[0][0] == "P" and "-" not in form:
                    self.prefixed_of.setdefault(form, []).append((i, key[0]))
            self.forms_of.append(forms)
            m = re.match(r"\[\$([^$]+)\$", self.entries[i][2])
            if m and m.group(1) != word and "P=2,N=p" not in self.entries[i][2] \
                    and "T=pmp" not in self.entries[i][2]:
                self.irregular_of.setdefault(m.group(1), []).append(word)

    def _everyday(self, key):
        """Forms of everyday speech: no prefixes added, no pronoun hyphens, no "vós" forms,
        no pluperfect and no superlatives."""
        for k in key:
            if k[0] == "P":
                return False
            r = self.affixes.rule(k)
            if "-" in r.append or "P=2,N=p" in r.morph or "T=pmp" in r.morph or "GR=sup" in r.morph:
                return False
        return True

    def knows(self, form):
        return form in self.entries_of

    def family(self, form, lemmas=None):
        """The everyday forms of the lemmas that make this form, in dictionary order;
        with lemmas given, only of the lemmas in it. A lemma the dictionary makes with a
        prefix ("desligar") has the forms of that prefix ("desligou", "desligada")."""
        out = []
        for i in self.entries_of.get(form, []):
            if lemmas is not None and self.entries[i][0] not in lemmas:
                continue
            for f in self.forms_of[i]:
                if f not in out:
                    out.append(f)
        if lemmas is None or form in lemmas:
            for i, prefix in self.prefixed_of.get(form, []):
                word, flags, _ = self.entries[i]
                for f, key in self.affixes.expand(word, flags):
                    if key[:1] == (prefix,) and self._everyday(key[1:]) and f not in out \
                            and not UNUSED_PARTICIPLE.search(f):
                        out.append(f)
        return out

    def irregular_forms(self, lemma):
        """The forms of a lemma that the dictionary lists as entries of their own (the
        irregular verbs: "descobre" of "descobrir"), everyday ones only."""
        return list(dict.fromkeys(self.irregular_of.get(lemma, [])))
