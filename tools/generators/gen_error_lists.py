#!/usr/bin/env python3
"""Writes the long generated lists of errors from the frequent words and the installed dictionaries:

  seed_missing_accents.tsv      words written without their accents
  seed_common_errors_large.tsv  s / ç / ss / z / x / ch / g / j / sc slips
  seed_common_errors.tsv        hand-written classics, then h, vowel, double-letter and m/n slips
  seed_ocr_errors.tsv           character confusions of subtitle OCR

Base words: tools/generators/common_words_pt.txt (frequent words, most frequent first)
and the everyday forms of those of its words that are lemmas of the pt_PT dictionary
(plural, feminine, the tenses; no "vós" forms, no pronoun hyphens).

An error text is kept only when neither pt_PT nor pt_BR accepts it and no form of the
pt_PT dictionary is written that way, so no real word is ever flagged; every suggestion
is accepted by pt_PT. The lists do not repeat an error text of an earlier list (the
hand-written lists under data/lists included), so one place is reported once.

Usage: gen_error_lists.py [OUTPUT_DIR]   (default: data/lists of this tree)
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import common_words as cw  # noqa: E402
import hunspell_data as hd  # noqa: E402

LISTS_DIR = os.path.join(HERE, "..", "..", "data", "lists")

ACCENTS = str.maketrans("áàâãéêíóôõúü", "aaaaeeiooouu")
CEDILLA = str.maketrans("ç", "c")
VOWELS = "aeiouáàâãéêíóôõú"
FRONT = "eiéêí"
BACK = "aouáâãóôõú"

# Classic misspellings of amateur subtitles, written by hand: error -> suggestion.
CLASSICS = [
    ("derrepente", "de repente"), ("apartir", "a partir"), ("porisso", "por isso"),
    ("excessão", "exceção"), ("excessões", "exceções"), ("previlégio", "privilégio"),
    ("previlégios", "privilégios"), ("advinhar", "adivinhar"), ("advinha", "adivinha"),
    ("advinhei", "adivinhei"), ("advinhaste", "adivinhaste"), ("asterístico", "asterisco"),
    ("mortandela", "mortadela"), ("iorgurte", "iogurte"), ("beneficiente", "beneficente"),
    ("cabelereiro", "cabeleireiro"), ("cabelereira", "cabeleireira"),
    ("bicabornato", "bicarbonato"), ("estrupo", "estupro"), ("mendingo", "mendigo"),
    ("menas", "menos"), ("seje", "seja"), ("sejem", "sejam"), ("esteje", "esteja"),
    ("estejem", "estejam"), ("fizes-te", "fizeste"), ("disses-te", "disseste"),
    ("tives-te", "tiveste"), ("estives-te", "estiveste"), ("fos-te", "foste"),
    ("pudes-te", "pudeste"), ("quises-te", "quiseste"), ("vis-te", "viste"),
    ("ouvis-te", "ouviste"), ("soubes-te", "soubeste"), ("trouxes-te", "trouxeste"),
    ("impecilho", "empecilho"), ("metereologia", "meteorologia"), ("adevogado", "advogado"),
    ("adevogada", "advogada"), ("pobrema", "problema"), ("própio", "próprio"),
    ("própia", "própria"), ("própios", "próprios"), ("própias", "próprias"),
    ("areoporto", "aeroporto"), ("pertubar", "perturbar"), ("pertubado", "perturbado"),
    ("entertido", "entretido"), ("entertida", "entretida"), ("trousse", "trouxe"),
    ("próssimo", "próximo"), ("próssima", "próxima"), ("mássimo", "máximo"),
    ("aussílio", "auxílio"), ("exitar", "hesitar"), ("exitei", "hesitei"),
    ("rúbrica", "rubrica"), ("gratuíto", "gratuito"), ("gratuíta", "gratuita"),
    ("ítem", "item"), ("interviu", "interveio"),
    ("deteu", "deteve"), ("manteu", "manteve"), ("conteu", "conteve"),
    ("ancioso", "ansioso"), ("anciosa", "ansiosa"),
    ("acessor", "assessor"), ("acessora", "assessora"), ("assessível", "acessível"),
    ("cincoenta", "cinquenta"), ("quatorze", "catorze"),
    ("desasseis", "dezasseis"), ("desanove", "dezanove"),
    ("desassete", "dezassete"), ("dezaseis", "dezasseis"), ("dezaçeis", "dezasseis"),
    ("ezemplo", "exemplo"), ("ezatamente", "exatamente"), ("esatamente", "exatamente"),
    ("ecelente", "excelente"),
    ("inclusivé", "inclusive"), ("póssamos", "possamos"),
    ("háde", "há de"), ("hádem", "hão de"), ("hadem", "hão de"), ("tenhemos", "temos"),
    ("fostes", "foste"), ("fizestes", "fizeste"), ("dissestes", "disseste"),
    ("estivestes", "estiveste"), ("tivestes", "tiveste"), ("vistes", "viste"),
    ("ouvistes", "ouviste"), ("soubestes", "soubeste"), ("pudestes", "pudeste"),
    ("quisestes", "quiseste"), ("trouxestes", "trouxeste"), ("chegastes", "chegaste"),
    ("falastes", "falaste"), ("pensastes", "pensaste"), ("deixastes", "deixaste"),
("compreendes-te", "compreendeste"),
    ("percebes-te", "percebeste"), ("esqueces-te", "esqueceste"),
    ("conseguis-te", "conseguiste"), ("saís-te", "saíste"), ("sais-te", "saíste"),
    ("metes-te", "meteste"), ("perdes-te", "perdeste"), ("bebes-te", "bebeste"),
    ("comes-te", "comeste"), ("escreves-te", "escreveste"), ("vendes-te", "vendeste"),
    ("concerteza", "com certeza"), ("encontras-te", "encontraste"),
    ("chegas-te", "chegaste"), ("pensas-te", "pensaste"), ("deixas-te", "deixaste"),
    ("falas-te", "falaste"), ("mudas-te", "mudaste"), ("acabas-te", "acabaste"),
    ("salvas-te", "salvaste"), ("mandas-te", "mandaste"), ("ganhas-te", "ganhaste"),
    ("compras-te", "compraste"), ("matas-te", "mataste"), ("ligas-te", "ligaste"),
    ("tentas-te", "tentaste"), ("passas-te", "passaste"), ("gostas-te", "gostaste"),
    ("levas-te", "levaste"), ("trabalhas-te", "trabalhaste"), ("olhas-te", "olhaste"),
]

# Errors of the single-entry list and of the hand-written lists are left to them.
HAND_LISTS = ["seed_missing_accents_c.tsv", "seed_missing_accents_a.tsv",
              "seed_missing_accents_b.tsv", "seed_common_errors_b.tsv",
              "seed_common_errors_single.tsv", "seed_confusions.tsv",
              "seed_ocr_errors_b.tsv", "seed_ocr_small.tsv"]


# Written so on purpose: laughter ("ha ha") is no "há" without its accent, and the French
# articles of names ("Le Mans", "Les Misérables") are no "lê", "lês" or "dês".
NOT_ERRORS = {"ha", "le", "les", "des"}

# OCR errors this short are abbreviations as often as misreadings ("nr", "ns"); only the
# accents read as their neighbours ("è", "jà") are kept below this length.
OCR_MIN_LENGTH = 3


def read_errors(path):
    errors = set()
    if not os.path.isfile(path):
        return errors
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#") or line.startswith("@"):
                continue
            errors.add(line.split("\t", 1)[0])
    return errors


def replacements(word, pattern, repl, cond=None):
    """Every form of word with one match of pattern replaced; cond(word, start, end) filters."""
    out = []
    for m in re.finditer(pattern, word):
        if cond is not None and not cond(word, m.start(), m.end()):
            continue
        r = repl(m) if callable(repl) else repl
        out.append(word[:m.start()] + r + word[m.end():])
    return out


def before(word, end, letters):
    return end < len(word) and word[end] in letters


def after(word, start, letters):
    return start > 0 and word[start - 1] in letters


def between_vowels(word, start, end):
    return after(word, start, VOWELS) and before(word, end, VOWELS)


def at_start_or_after_consonant(word, start, end):
    return start == 0 or (word[start - 1].isalpha() and word[start - 1] not in VOWELS)


def syllables(w):
    return len(re.findall(r"[aeiouáàâãéêíóôõú]+", w))


def sound_slips(w):
    """s / ç / ss / z / x / ch / g / j / sc: letters that stand for the same sound."""
    out = []
    out += replacements(w, "ç", "ss", lambda s, a, b: before(s, b, BACK) and after(s, a, VOWELS))
    out += replacements(w, "ç", "s", lambda s, a, b: before(s, b, BACK) and not after(s, a, VOWELS))
    out += replacements(w, "ss", "ç", lambda s, a, b: before(s, b, BACK))
    out += replacements(w, "ss", "c", lambda s, a, b: before(s, b, FRONT))
    out += replacements(w, "c", "ss", lambda s, a, b: before(s, b, FRONT) and between_vowels(s, a, b))
    out += replacements(w, "c", "s", lambda s, a, b: before(s, b, FRONT) and at_start_or_after_consonant(s, a, b))
    out += replacements(w, "s", "z", between_vowels)
    out += replacements(w, "z", "s", between_vowels)
    out += replacements(w, "x", "ch", lambda s, a, b: before(s, b, VOWELS) and (a == 0 or after(s, a, "in")))
    out += replacements(w, "ch", "x")
    out += replacements(w, "g", "j", lambda s, a, b: before(s, b, FRONT))
    out += replacements(w, "j", "g", lambda s, a, b: before(s, b, FRONT))
    out += replacements(w, "x", "s", lambda s, a, b: before(s, b, "cpt") and a > 0 and s[a - 1] in "eé")
    out += replacements(w, "s", "x", lambda s, a, b: a == 1 and s[0] == "e" and re.match(
        r"(tr|pr|pl|cr|pont|pec|pet|tend|plê|tranh)", s[b:]) is not None)
    out += replacements(w, "xc", "c", lambda s, a, b: before(s, b, FRONT))
    out += replacements(w, "xc", "sc", lambda s, a, b: before(s, b, FRONT))
    out += replacements(w, "sc", "ss", lambda s, a, b: before(s, b, FRONT))
    out += replacements(w, "sc", "c", lambda s, a, b: before(s, b, FRONT))
    out += replacements(w, "ção", "ssão")
    out += replacements(w, "ções", "ssões")
    out += replacements(w, "ssão", "ção")
    out += replacements(w, "ssões", "ções")
    return out


def other_slips(w):
    """A silent h left out, unstressed e/i and o/u swapped, double and single letters, n before p/b."""
    out = []
    if w.startswith("h") and len(w) > 2:
        out.append(w[1:])
    # Unstressed vowels of the first syllable, which European speech reduces: only in
    # words of three syllables or more, so that the first syllable is never the stressed one.
    if syllables(w) >= 3:
        for head, slip in (("des", "dis"), ("dec", "dic"), ("pre", "pri"), ("pri", "pre"),
                           ("dif", "def"), ("din", "den")):
            if w.startswith(head):
                out.append(slip + w[len(head):])
        m = re.match(r"^([^aeiouáàâãéêíóôõú]*)o", w)
        if m and m.end() < len(w) and w[m.end()] not in VOWELS:
            out.append(w[:m.end() - 1] + "u" + w[m.end():])
    out += replacements(w, "rr", "r")
    out += replacements(w, "ss", "s")
    out += replacements(w, "s", "ss", lambda s, a, b: a > 0 and s[a - 1] in "nlr" and before(s, b, VOWELS))
    out += replacements(w, "r", "rr", lambda s, a, b: a > 0 and s[a - 1] in "nls" and before(s, b, VOWELS))
    out += replacements(w, "m", "n", lambda s, a, b: before(s, b, "pb"))
    return out


def ocr_slips(w):
    """Misreadings of subtitle OCR: rn/m, cl/d, li/h, ri/n, vv/w, 0/o and accents read as
    their neighbours."""
    out = []
    out += replacements(w, "m", "rn")
    out += replacements(w, "rn", "m")
    out += replacements(w, "d", "cl")
    out += replacements(w, "cl", "d")
    out += replacements(w, "h", "li", lambda s, a, b: a > 0)
    out += replacements(w, "ri", "n")
    out += replacements(w, "w", "vv")
    # The letter o read as a zero, in its first place only: one reading per word is enough.
    if "o" in w and len(w) >= 3:
        i = w.index("o")
        out.append(w[:i] + "0" + w[i + 1:])
    out += replacements(w, "ã", "â")
    out += replacements(w, "õ", "ô")
    out += replacements(w, "á", "à", lambda s, a, b: len(s) > 1)
    out += replacements(w, "é", "è")
    out += replacements(w, "í", "ì")
    out += replacements(w, "ó", "ò")
    out += replacements(w, "ú", "ù")
    out += replacements(w, "ê", "ë")
    return out


class Builder:
    def __init__(self):
        self.pt = hd.Speller("pt_PT")
        self.br = hd.Speller("pt_BR")
        self.dic = cw.ExpandedDictionary("pt_PT")
        self.taken = set(NOT_ERRORS)
        for name in HAND_LISTS:
            self.taken |= read_errors(os.path.join(LISTS_DIR, name))
        self.words = [w for w in cw.common_words(self.pt) if " " not in w]
        lemmas = set(self.words)
        self.forms = []
        seen = set()
        for w in self.words:
            if w not in seen:
                seen.add(w)
                self.forms.append(w)
        for w in self.words:
            for f in self.dic.family(w, lemmas):
                if f not in seen:
                    seen.add(f)
                    self.forms.append(f)

    def is_word(self, error, brazilian=True):
        """A word, a name or an acronym: the lists are searched in lower-cased text, so
        "ana" would flag every "Ana" and "nr" every "Nr."."""
        for v in (error, error.capitalize(), error.upper()):
            if self.dic.knows(v) or self.pt.ok(v) or (brazilian and self.br.ok(v)):
                return True
        return False

    def rejected(self, error):
        return not self.is_word(error)

    def collect(self, bases, rule, check_br=True):
        offers, index = [], {}
        for w in bases:
            for err in rule(w):
                if err == w or err in self.taken:
                    continue
                if err not in index:
                    if self.is_word(err, check_br):
                        continue
                    index[err] = len(offers)
                    offers.append((err, [w]))
                elif w not in offers[index[err]][1]:
                    offers[index[err]][1].append(w)
        self.taken |= set(index)
        return [(e, ", ".join(s)) for e, s in offers]


def missing_accent_forms(w):
    a = w.translate(ACCENTS)
    if a == w:
        return []
    return [a, a.translate(CEDILLA)]


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else LISTS_DIR
    b = Builder()

    # Missing accents: every accented form of the dictionary that loses its accents the
    # same way is offered too ("farao" -> "farão, faraó").
    bare_index = {}
    for f in b.dic.entries_of:
        a = f.translate(ACCENTS)
        if a != f and b.pt.ok(f):
            bare_index.setdefault(a, []).append(f)
            c = a.translate(CEDILLA)
            if c != a:
                bare_index.setdefault(c, []).append(f)

    def accent_rule(w):
        return missing_accent_forms(w)

    accents = b.collect(b.forms, accent_rule, check_br=False)
    accents = [(e, ", ".join(dict.fromkeys(s.split(", ") + bare_index.get(e, []))))
               for e, s in accents]

    # Loanwords ("software", "whisky") follow no Portuguese spelling habit: only the OCR
    # readings are made of them.
    native = [w for w in b.forms if not re.search("[kwy]", w)]
    large = b.collect(native, sound_slips)
    classics = []
    for err, sug in CLASSICS:
        if err == sug or err in b.taken or not b.rejected(err):
            continue
        if not b.pt.text_ok(sug):
            continue
        classics.append((err, sug))
        b.taken.add(err)
    common = classics + b.collect(native, other_slips)
    ocr = b.collect(b.words, lambda w: [e for e in ocr_slips(w)
                                        if len(e) >= OCR_MIN_LENGTH or re.search("[àèìòùë]", e)])

    gen = "Gerado por tools/generators/gen_error_lists.py a partir de common_words_pt.txt e dos"
    gen2 = "dicionários pt_PT e pt_BR instalados. Não editar à mão."
    hd.write_list(os.path.join(out_dir, "seed_missing_accents.tsv"),
                  ["Palavras escritas sem os seus acentos, as mais frequentes primeiro.", gen, gen2],
                  "shared_u", accents)
    hd.write_list(os.path.join(out_dir, "seed_common_errors_large.tsv"),
                  ["Trocas entre letras do mesmo som: s, ç, ss, z, x, ch, g, j, sc.", gen, gen2],
                  "shared_t", large)
    hd.write_list(os.path.join(out_dir, "seed_common_errors.tsv"),
                  ["Erros clássicos de legendas amadoras, depois h mudo esquecido, vogais átonas",
                   "trocadas, letras dobradas ou simples a mais e n antes de p e b.", gen, gen2],
                  "shared_t", common)
    hd.write_list(os.path.join(out_dir, "seed_ocr_errors.tsv"),
                  ["Leituras erradas do OCR: rn por m, cl por d, li por h, n por ri, vv por w,",
                   "0 por o e acentos lidos como os vizinhos (â por ã, à por á...).", gen, gen2],
                  "ocr_errors", ocr)


if __name__ == "__main__":
    hd.run_generator(main)
