"""The hand-written list of frequent words (common_words_pt.txt) and the dictionary forms around it."""

import os

import hunspell_data as hd

HERE = os.path.dirname(os.path.abspath(__file__))


def common_words(speller=None):
    """The frequent words in their order, without repeats; only those pt_PT accepts."""
    words, seen = [], set()
    with open(os.path.join(HERE, "common_words_pt.txt"), encoding="utf-8") as f:
        for line in f:
            w = line.strip()
            if not w or w.startswith("#") or w in seen:
                continue
            seen.add(w)
            if speller is not None and not speller.text_ok(w):
                continue
            words.append(w)
    return words


class ExpandedDictionary:
    """Every form of the pt_PT dictionary, and for each form the lemmas that make it."""

    def __init__(self, name="pt_PT"):
        aff, dic = hd.dictionary_paths(name)
        self.affixes = hd.Affixes(aff)
        self.entries = hd.read_dic(dic)
        self.forms_of = []  # per entry: its forms in expansion order, prefixed forms left out
        self.entries_of = {}  # form -> entry indexes
        for i, (word, flags, _) in enumerate(self.entries):
            forms = []
            for form, key in self.affixes.expand(word, flags):
                self.entries_of.setdefault(form, []).append(i)
                if form not in forms and self._everyday(key):
                    forms.append(form)
            self.forms_of.append(forms)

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
        with lemmas given, only of the lemmas in it."""
        out = []
        for i in self.entries_of.get(form, []):
            if lemmas is not None and self.entries[i][0] not in lemmas:
                continue
            for f in self.forms_of[i]:
                if f not in out:
                    out.append(f)
        return out
