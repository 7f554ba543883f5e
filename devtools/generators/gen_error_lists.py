#!/usr/bin/env python3
"""Writes the long generated lists of errors from the frequent words and the installed dictionaries:

  seed_missing_accents.tsv      words written without their accents
  seed_common_errors_large.tsv  s / ç / ss / z / x / ch / g / j / sc slips
  seed_common_errors.tsv        hand-written classics, then h, vowel, double-letter and m/n slips
  seed_ocr_errors.tsv           character confusions of subtitle OCR
  seed_ocr_errors_b.tsv         the capital I that starts a word read as a small l
  ../words/known_words.txt      the base words of the OCR lists, for the detectors' readings

Base words: devtools/generators/common_words_pt.txt (frequent words, most frequent first)
and the everyday forms of those of its words that are lemmas of the pt_PT dictionary
(plural, feminine, the tenses; no "vós" forms, no pronoun hyphens). The OCR and
missing-accent lists take a wider base: those words, the everyday vocabulary of
common_words_everyday_pt.txt and the words of the installed European text
(installed_text_words_pt.txt), with the forms of their lemmas and of the irregular verbs.
Every single confusion of each kind is made of every base word.

An error text is kept only when no form of the pt_PT dictionary is written that way, pt_BR
does not accept it either (for the OCR and missing-accent lists, pt_PT alone: a misreading
is one whatever Brazil writes), and it passes the offer checks (offer_checks.py: no word of
European text, no English word, no OCR code too short); a suggestion is kept when it passes
them too (pt_PT accepts it, it holds no listed error), an offer when one suggestion is left. The lists do not repeat an error text of an earlier list (the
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
import offer_checks as oc  # noqa: E402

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
              "seed_common_errors_single.tsv", "seed_confusions.tsv", "seed_ocr_small.tsv"]

# The words of the first offers of seed_ocr_errors_b, chosen by hand (short ones too: "lr" is
# "Ir"); the generated ones follow.
CAPITAL_I_WORDS = [
    "Isso", "Isto", "Ir", "Irmão", "Irmã", "Irmãos", "Irmãs", "Ideia", "Ideias", "Igual",
    "Iguais", "Imagina", "Imagine", "Importa", "Importante", "Impossível", "Incrível",
    "Inferno", "Inglaterra", "Inglês", "Inimigo", "Inimigos", "Inteligente", "Interessante",
    "Isabel", "Inês", "Itália", "Igreja", "Imediatamente", "Infelizmente", "Inacreditável",
    "Indo", "Inocente", "Instante", "Iam", "Idiota", "Ilha", "Idade", "Inspetor", "Irei", "Iria",
]


# Written so on purpose: laughter ("ha ha") is no "há" without its accent, and the French
# articles of names ("Le Mans", "Les Misérables") are no "lê", "lês" or "dês".
NOT_ERRORS = {"ha", "le", "les", "des"}

# OCR errors this short are abbreviations as often as misreadings ("nr", "ns"); only the
# accents read as their neighbours ("è", "jà") are kept below this length. Errors of letters
# alone must be longer still (offer_checks.MIN_OCR_LETTERS: "clr", "hda" are codes).
OCR_MIN_LENGTH = 3

# The lists this script writes: the checks take their error texts from the offers made here.
OUTPUTS = ["seed_missing_accents.tsv", "seed_common_errors_large.tsv", "seed_common_errors.tsv",
           "seed_ocr_errors.tsv", "seed_ocr_errors_b.tsv"]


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


# The marks a word can lose one at a time, with the letter left and the kind of the loss.
MARKS = {"ç": ("c", "cedilha"), "á": ("a", "agudo"), "é": ("e", "agudo"), "í": ("i", "agudo"),
         "ó": ("o", "agudo"), "ú": ("u", "agudo"), "à": ("a", "grave"), "â": ("a", "circunflexo"),
         "ê": ("e", "circunflexo"), "ô": ("o", "circunflexo"), "ã": ("a", "til"), "õ": ("o", "til")}


def lost_mark_forms(w):
    """(kind, error): each mark lost alone, then every vowel accent lost, then every mark."""
    out = []
    for i, c in enumerate(w):
        if c in MARKS:
            letter, kind = MARKS[c]
            out.append((kind, w[:i] + letter + w[i + 1:]))
    a = w.translate(ACCENTS)
    if a != w:
        out.append(("todos os acentos", a))
        out.append(("todas as marcas", a.translate(CEDILLA)))
    return out


def ocr_slips(w):
    """(kind, error): misreadings of subtitle OCR, one in each form: rn/m, cl/d, li/h, ri/n,
    vv/w, the letters o and l read as the digits 0 and 1, a small l read as a capital I, and
    accents read as their neighbours."""
    out = []

    def add(kind, forms):
        out.extend((kind, f) for f in forms)

    add("m→rn", replacements(w, "m", "rn"))
    add("rn→m", replacements(w, "rn", "m"))
    add("d→cl", replacements(w, "d", "cl"))
    add("cl→d", replacements(w, "cl", "d"))
    add("h→li", replacements(w, "h", "li", lambda s, a, b: a > 0))
    add("li→h", replacements(w, "li", "h"))
    add("ri→n", replacements(w, "ri", "n"))
    add("w→vv", replacements(w, "w", "vv"))
    add("o→0", replacements(w, "o", "0"))
    add("l→1", replacements(w, "l", "1"))
    # A small l read as a capital I: at the start of the word only, written with the capital
    # (the entry meets only text that has it there). Inside a word the capitals detector of
    # the same box reports it, with the OCR reading as suggestion.
    add("l→I", replacements(w, "l", "I", lambda s, a, b: a == 0))
    for accent, neighbour in (("ã", "â"), ("õ", "ô"), ("é", "è"), ("í", "ì"), ("ó", "ò"),
                              ("ú", "ù"), ("ê", "ë")):
        add("acento vizinho", replacements(w, accent, neighbour))
    if len(w) > 1:
        add("acento vizinho", replacements(w, "á", "à"))
    return out


def capital_i_read_as_l(w):
    """(kind, error, suggestion): the capital I that starts a word read as a small l."""
    if w[:1] in ("i", "I") and len(w) > 1:
        return [("I→l", "l" + w[1:], "I" + w[1:])]
    return []


def family_forms(dic, words, irregular=False):
    """The words, then the everyday forms of the lemmas among them, without repeats; with
    irregular, also the forms the dictionary lists apart (irregular verbs)."""
    lemmas = set(words)
    forms, seen = [], set()
    for w in words:
        if w not in seen:
            seen.add(w)
            forms.append(w)
    for w in words:
        more = dic.family(w, lemmas)
        if irregular:
            more += dic.irregular_forms(w)
        for f in more:
            if f not in seen:
                seen.add(f)
                forms.append(f)
    return forms


class Builder:
    def __init__(self):
        self.pt = hd.Speller("pt_PT")
        self.br = hd.Speller("pt_BR")
        self.dic = cw.ExpandedDictionary("pt_PT")
        self.checks = oc.OfferChecks(LISTS_DIR, skip_counted=OUTPUTS)
        self.taken = set(NOT_ERRORS)
        for name in HAND_LISTS:
            self.taken |= read_errors(os.path.join(LISTS_DIR, name))
        self.words = [w for w in cw.common_words(self.pt) if " " not in w]
        self.forms = family_forms(self.dic, self.words)
        # The wider base of the OCR and missing-accent lists: the forms above first.
        def compound_ok(w):
            return cw.sound_compound(w, self.dic.knows, self.checks.english_word)
        wide = [w for w in cw.wide_common_words(self.pt, compound_ok) if " " not in w]
        self.wide_forms = list(dict.fromkeys(self.forms + family_forms(self.dic, wide, irregular=True)))
        # Every everyday form of the dictionary's small-letter lemmas, in dictionary order: the
        # base of the kinds whose letters few words hold.
        self.dictionary_forms = list(dict.fromkeys(
            f for i, (w, _, _) in enumerate(self.dic.entries) if w[:1].islower()
            for f in self.dic.forms_of[i]))
        self.kind_counts = {}

    def is_word(self, error, brazilian=True):
        """A word, a name or an acronym: the lists are searched in lower-cased text, so
        "ana" would flag every "Ana" and "nr" every "Nr."; an error written with a capital
        inside ("eIa") meets only that spelling."""
        if error != error.lower() and error[0] == error[0].lower():
            variants = (error,)
        else:
            variants = (error, error.lower(), error.capitalize(), error.upper())
        for v in variants:
            if self.dic.knows(v) or self.pt.ok(v) or (brazilian and self.br.ok(v)):
                return True
        return False

    def rejected(self, error, rules=None):
        return not self.is_word(error) and not self.checks.error_faults(error, rules)

    def collect(self, bases, rule, check_br=True, rules=None, exempt=()):
        """The offers of the rule's errors over the bases, in base order; rule(w) gives
        errors, (kind, error) or (kind, error, suggestion). An error the offer checks refuse
        is left out unless exempt (offer_check_exemptions.tsv), and so is a suggestion they
        refuse (the offer with it when none is left). The new errors are counted by kind."""
        offers, index, kinds = [], {}, []
        for w in bases:
            for item in rule(w):
                kind, err, sug = None, item, w
                if isinstance(item, tuple):
                    kind, err = item[0], item[1]
                    sug = item[2] if len(item) > 2 else w
                if err == w or err in self.taken:
                    continue
                if err not in index:
                    if self.is_word(err, check_br) \
                            or (err not in exempt and self.checks.error_faults(err, rules)):
                        continue
                    index[err] = len(offers)
                    offers.append((err, [sug]))
                    kinds.append(kind)
                elif sug not in offers[index[err]][1]:
                    offers[index[err]][1].append(sug)
        self.taken |= set(index)
        out = []
        for (e, sugs), kind in zip(offers, kinds):
            sugs = self.checks.good_suggestions(e, sugs, rules)
            if not sugs or (e not in exempt and self.checks.offer_faults(e, sugs, rules)):
                continue
            out.append((e, sugs))
            if kind is not None:
                self.kind_counts[kind] = self.kind_counts.get(kind, 0) + 1
        self.checks.add_listed_errors("esta geração", (e for e, _ in out))
        return [(e, ", ".join(s)) for e, s in out]

    def counts_line(self, kinds):
        return "Entradas por tipo: " + ", ".join(
            f"{k} {self.kind_counts.get(k, 0)}" for k in kinds) + "."


ACCENT_KINDS = ["cedilha", "agudo", "grave", "circunflexo", "til", "todos os acentos",
                "todas as marcas"]
OCR_KINDS = ["m→rn", "rn→m", "d→cl", "cl→d", "h→li", "li→h", "ri→n", "w→vv", "o→0", "l→1",
             "l→I", "I→l", "acento vizinho"]


# Kinds whose letters few words hold ("rn", "cl", the circumflex): made of every form of the
# dictionary, not only of the frequent words, at the cost of a few thousand entries.
RARE_KINDS = {"rn→m", "cl→d", "circunflexo"}


def long_enough(item):
    """OCR errors this short are abbreviations as often as misreadings; the accents read as
    their neighbours ("è", "jà") are kept whatever their length."""
    err = item[1]
    return len(err) >= OCR_MIN_LENGTH or re.search("[àèìòùë]", err) is not None


def write_known_words(path, forms):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Palavras conhecidas dos detetores de OCR: a leitura de uma palavra com\n")
        f.write("# maiúsculas ou algarismos trocados só é sugerida quando dá uma destas.\n")
        f.write("# Gerado por devtools/generators/gen_error_lists.py (a base das listas de OCR e de\n")
        f.write("# acentuação). Não editar à mão.\n")
        for w in forms:
            f.write(w + "\n")


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else LISTS_DIR
    words_dir = os.path.join(out_dir, "..", "words") if len(sys.argv) <= 1 else out_dir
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

    # Tested against pt_PT alone: a Brazilian verb form such as "arvore" or "cafe" met in a
    # European subtitle is "árvore" or "café" without its accent.
    ocr_rules = oc.Rules(ocr=True)
    exemptions = oc.read_exemptions(oc.EXEMPTIONS_FILE)
    accents = b.collect(b.wide_forms, lost_mark_forms, check_br=False,
                        exempt={e for (name, e) in exemptions if name == "seed_missing_accents.tsv"})
    accents += b.collect(b.dictionary_forms, lambda w: [e for e in lost_mark_forms(w)
                                                         if e[0] in RARE_KINDS], check_br=False)
    accents = [(e, ", ".join(b.checks.good_suggestions(
        e, list(dict.fromkeys(s.split(", ") + bare_index.get(e, []))))))
               for e, s in accents]

    # Loanwords ("software", "whisky") follow no Portuguese spelling habit: only the OCR
    # readings are made of them.
    native = [w for w in b.forms if not re.search("[kwy]", w)]
    large = b.collect(native, sound_slips)
    classics = []
    for err, sug in CLASSICS:
        if err == sug or err in b.taken or not b.rejected(err):
            continue
        if b.checks.suggestion_faults(err, sug):
            continue
        classics.append((err, sug))
        b.taken.add(err)
    common = classics + b.collect(native, other_slips)
    # A misreading that only the Brazilian dictionary accepts is still a misreading in a
    # European subtitle.
    # "cobrirnos" is "cobrir-nos" without its hyphen more often than "cobrimos" misread.
    def not_pronoun_slip(item):
        return not (item[0] == "m→rn" and item[1].endswith("rnos") and b.pt.ok(item[1][:-3]))

    ocr = b.collect(b.wide_forms, lambda w: [e for e in ocr_slips(w) if long_enough(e)
                                             and not_pronoun_slip(e)],
                    check_br=False, rules=ocr_rules)
    ocr += b.collect(b.dictionary_forms, lambda w: [e for e in ocr_slips(w)
                                                    if e[0] in RARE_KINDS and long_enough(e)
                                                    and not_pronoun_slip(e)],
                     check_br=False, rules=ocr_rules)
    capital_i = [("l" + w[1:], w) for w in CAPITAL_I_WORDS
                 if not b.checks.offer_faults("l" + w[1:], [w], ocr_rules)]
    b.taken |= {"l" + w[1:] for w in CAPITAL_I_WORDS}
    capital_i += b.collect(b.wide_forms, lambda w: [e for e in capital_i_read_as_l(w)
                                                    if long_enough(e)],
                           check_br=False, rules=ocr_rules)

    gen = "Gerado por devtools/generators/gen_error_lists.py a partir de common_words_pt.txt e dos"
    gen2 = "dicionários pt_PT e pt_BR instalados. Não editar à mão."
    wide_gen = ("Gerado por devtools/generators/gen_error_lists.py a partir das palavras frequentes"
                " (common_words_pt.txt,")
    wide_gen2 = ("common_words_everyday_pt.txt, installed_text_words_pt.txt) e dos dicionários"
                 " pt_PT e pt_BR instalados.")
    hd.write_list(os.path.join(out_dir, "seed_missing_accents.tsv"),
                  ["Palavras que perderam um dos seus acentos ou a cedilha, ou todos, as mais",
                   "frequentes primeiro.", b.counts_line(ACCENT_KINDS), wide_gen, wide_gen2,
                   "Não editar à mão."],
                  "shared_u", accents)
    hd.write_list(os.path.join(out_dir, "seed_common_errors_large.tsv"),
                  ["Trocas entre letras do mesmo som: s, ç, ss, z, x, ch, g, j, sc.", gen, gen2],
                  "shared_t", large)
    hd.write_list(os.path.join(out_dir, "seed_common_errors.tsv"),
                  ["Erros clássicos de legendas amadoras, depois h mudo esquecido, vogais átonas",
                   "trocadas, letras dobradas ou simples a mais e n antes de p e b.", gen, gen2],
                  "shared_t", common)
    hd.write_list(os.path.join(out_dir, "seed_ocr_errors.tsv"),
                  ["Leituras erradas do OCR, uma em cada palavra: rn por m e m por rn, cl por d",
                   "e d por cl, li por h e h por li, n por ri, vv por w, 0 por o, 1 por l, I",
                   "maiúsculo por l no início da palavra e acentos lidos como os vizinhos (â por ã,",
                   "à por á...).",
                   b.counts_line([k for k in OCR_KINDS if k != "I→l"]), wide_gen, wide_gen2,
                   "Não editar à mão."],
                  "ocr_errors", ocr)
    hd.write_list(os.path.join(out_dir, "seed_ocr_errors_b.tsv"),
                  ["O OCR lê o «I» maiúsculo do início da palavra como «l» minúsculo («lsso» por",
                   "«Isso»): as primeiras escolhidas à mão, as outras geradas.",
                   b.counts_line(["I→l"]), wide_gen, wide_gen2, "Não editar à mão."],
                  "ocr_errors_b", capital_i)
    write_known_words(os.path.join(words_dir, "known_words.txt"), b.wide_forms)
    for kind in ACCENT_KINDS + OCR_KINDS:
        print(f"{kind}\t{b.kind_counts.get(kind, 0)}")


if __name__ == "__main__":
    hd.run_generator(main)
