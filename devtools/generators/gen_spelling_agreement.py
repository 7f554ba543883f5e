#!/usr/bin/env python3
"""Writes data/lists/seed_spelling_agreement.tsv from the installed pt_PT dictionary.

The pt_PT dictionary marks every lemma whose spelling the 1990 agreement changed
with its earlier form (the PREAO90 field). Both lemmas are expanded with the
dictionary's own affix rules, and every form of the earlier lemma is paired
with the form that the same rules make of the new lemma. Left out:
- forms that the dictionary still accepts as they are (double spellings kept
  after the agreement, such as "sector" beside "setor", "apocalíptico" beside
  "apocalítico");
- enclitic and mesoclitic forms with more than one pronoun hyphen, too rare in
  dialogue to earn their place in every rebuild.
- lemmas whose capital alone changed (months, seasons): a lone "Janeiro" can
  only be told from a sentence start by its neighbours, so the months follow
  as phrases ("em Janeiro" -> "em janeiro"); the seasons are in
  seed_spelling_agreement_small.
Generated beside them: the third persons and gerunds of the changed verbs with an
attached pronoun ("detectou-se", "afecta-lhe", "adoptou-o", "adoptam-no"), and the
compounds with a changed word (those of the dictionary, with the "ex-"/"vice-" its prefix
rules give, and of the counted European text: "director-geral", "ex-director"). Every
offer passes the offer checks; an old spelling that is also an English word ("actor",
"actual") is looked for after a Portuguese word English never puts before it and that
agrees with it ("o actor", "da acta", "é actual").
A short hand-written table adds what the dictionary cannot mark: verb forms that lost
their accent ("pára", "vêem") and locutions that lost their hyphens ("fim-de-semana").

Usage: gen_spelling_agreement.py [OUTPUT_DIR]   (default: data/lists of this tree)
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hunspell_data as hd  # noqa: E402
import offer_checks as oc  # noqa: E402

# Offer 1161 of the list carries no error text: it keeps its place and adds nothing.
EMPTY_OFFER_POSITION = 1161

# Changes of the agreement that the dictionary does not mark: verb forms, which it makes
# from their infinitive, and locutions, which it does not hold. Each is listed with its
# reason in data/words/spelling_agreement_exceptions.tsv.
HAND_OFFERS = [
    ("pára", "para"),
    ("vêem", "veem"), ("lêem", "leem"), ("dêem", "deem"), ("crêem", "creem"),
    ("prevêem", "preveem"), ("revêem", "reveem"),
    ("antevêem", "anteveem"), ("descrêem", "descreem"),
    ("fim-de-semana", "fim de semana"), ("fins-de-semana", "fins de semana"),
    ("dia-a-dia", "dia a dia"), ("mão-de-obra", "mão de obra"),
    ("lua-de-mel", "lua de mel"), ("luas-de-mel", "luas de mel"),
    ("dona-de-casa", "dona de casa"), ("donas-de-casa", "donas de casa"),
    ("fora-de-jogo", "fora de jogo"), ("faz-de-conta", "faz de conta"),
    ("cara-a-cara", "cara a cara"), ("frente-a-frente", "frente a frente"),
]

MONTHS = ["Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
          "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"]
# "de Janeiro" alone would hit every "Rio de Janeiro".
MONTH_PHRASES = ["em {m}", "de {m}", "desde {m}", "até {m}"]


def month_offers():
    offers = []
    for m in MONTHS:
        for p in MONTH_PHRASES:
            if m == "Janeiro" and p == "de {m}":
                p = "de {m} de"
            offers.append((p.format(m=m), p.format(m=m.lower())))
    return offers


# Verb forms that take an attached pronoun in European writing ("detectou-se",
# "afecta-lhe", "adoptou-o"): the third persons of these tenses and the gerund.
CLITIC_TENSES = {"p", "pi", "pp", "pc", "ic"}
CLITICS = ["se", "lhe", "o", "a"]

# An old spelling that is also an English word ("actor", "director", "actual") is looked for
# after a Portuguese word that English never puts before it.
# The words agree with the noun or adjective in gender and number; "a", "as", "do", "no"
# are English words and stay out.
BEFORE_ENGLISH_NOUN = {
    ("m", "s"): ["o", "um", "ao", "pelo", "seu", "novo", "é"],
    ("f", "s"): ["uma", "da", "na", "à", "pela", "sua", "nova", "é"],
    ("m", "p"): ["os", "uns", "dos", "nos", "aos", "pelos", "seus", "novos", "são"],
    ("f", "p"): ["umas", "das", "nas", "às", "pelas", "suas", "novas", "são"],
}
BEFORE_ENGLISH_ADJECTIVE = {
    ("m", "s"): ["o", "é", "mais", "muito"],
    ("f", "s"): ["é", "mais", "muito"],
    ("m", "p"): ["os", "são", "mais", "muito"],
    ("f", "p"): ["são", "mais", "muito"],
}
BEFORE_ENGLISH_VERB = ["que", "se", "não", "o", "lhe", "me", "te"]


def genders_numbers(morph):
    """The (gender, number) pairs of a noun or adjective form from its morphology (the affix
    rule's fields after the entry's), or [] for other words."""
    cat = re.search(r"CAT=(\w+)", morph)
    if not cat or cat.group(1) not in ("nc", "adj", "a_nc"):
        return []
    g = re.findall(r"G=(\w)", morph)
    n = re.findall(r"N=(\w)", morph)
    if not g or not n:
        return []
    genders = ["m", "f"] if g[-1] == "_" else [g[-1]]
    return [(x, n[-1]) for x in genders if n[-1] in "sp"]


def words_before_english_homograph(kinds):
    """The Portuguese words that may stand before an old spelling that is also an English
    word, agreeing with each of its readings ((category, gender, number)); a word that is
    noun and adjective ("director") takes those of a noun."""
    out = []
    for cat, g, n in sorted(kinds):
        table = BEFORE_ENGLISH_ADJECTIVE if cat == "adj" else BEFORE_ENGLISH_NOUN
        out += [w for w in table[(g, n)] if w not in out]
    return out


def clitic_forms(form, morph):
    """The form with each attached pronoun that European writing gives it, or []."""
    tenses = re.findall(r"T=(\w+)", morph)
    if not tenses:
        return []
    tense = tenses[-1]  # the affix rule's, after the lemma's "inf"
    if tense == "ger":
        person = "3"
    elif tense in CLITIC_TENSES and "P=3" in morph or (tense == "p" and "P=1_3" in morph):
        person = "3"
    else:
        return []
    out = []
    for c in CLITICS:
        if c in ("o", "a", "os", "as"):
            if form.endswith(("m", "ão", "õe")):
                c = "n" + c
            elif form[-1] in "rsz":
                continue  # "-lo" forms change the verb: the dictionary's own rules make them
        out.append(form + "-" + c)
    return out if person == "3" else []


class AgreementForms:
    """The dictionary's forms with their pre-1990 twins (the PREAO90 field)."""

    def __init__(self):
        aff, dic = hd.dictionary_paths("pt_PT")
        self.affixes = hd.Affixes(aff)
        self.entries = hd.read_dic(dic)
        self.known = set()
        for word, flags, _ in self.entries:
            for form, _ in self.affixes.expand(word, flags):
                self.known.add(form)
        self.speller = hd.Speller("pt_PT")
        self.pairs = []  # (old form, new form, affix morphology)
        for word, flags, morph in self.entries:
            m = re.search(r"PREAO90=([^,\]$]+)", morph)
            if not m:
                continue
            old_lemma = m.group(1).strip()
            base_hyphens = word.count("-")
            old_forms = {}
            for form, key in self.affixes.expand(old_lemma, flags):
                old_forms.setdefault(key, form)
            for form, key in self.affixes.expand(word, flags):
                old = old_forms.get(key)
                if old is None or old == form:
                    continue
                if form.count("-") - base_hyphens >= 2:
                    continue
                if old[0].isupper() and not form[0].isupper():
                    # Only the capital changed: searched below as phrases.
                    continue
                rule_morph = " ".join(self.affixes.rule(k).morph for k in key)
                self.pairs.append((old, form, morph + " " + rule_morph))


def european_words():
    """The words of the counted European text (installed_text_words_pt.txt)."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                           "installed_text_words_pt.txt"), encoding="utf-8") as f:
        return [line.split("\t", 1)[0] for line in f if "\t" in line and not line.startswith("#")]


def agreement_offers(forms, checks):
    suggestions = {}  # old form -> list of new forms, in dictionary order
    order = []

    def add(old, new):
        if old in forms.known or not forms.speller.text_ok(new):
            return
        if old not in suggestions:
            suggestions[old] = []
            order.append(old)
        if new not in suggestions[old]:
            suggestions[old].append(new)

    new_of = {}
    verbs = set()
    kinds = {}  # old form -> its readings as noun or adjective: (category, gender, number)
    for old, new, morph in forms.pairs:
        # A double spelling ("caracteriza" beside "carateriza") stays out with its pronoun
        # forms and compounds.
        if old in forms.known:
            continue
        add(old, new)
        if "CAT=v" in morph:
            verbs.add(old)
        cat = re.search(r"CAT=(\w+)", morph)
        for g, n in genders_numbers(morph):
            kinds.setdefault(old, set()).add((cat.group(1), g, n))
        new_of.setdefault(new, old)
        if "CAT=v" in morph and "-" not in new:
            for o, n in zip(clitic_forms(old, morph), clitic_forms(new, morph)):
                add(o, n)
    # Compounds of the dictionary and of European text with a word the agreement changed:
    # "director-geral" -> "diretor-geral", "ex-director" -> "ex-diretor".
    pronoun = re.compile(r"-(?:l?[oa]s?|n[oa]s?|lhes?|lh[oa]s?|me|te|se|nos|vos)(?:-|$)")
    compounds = {f for f in forms.known if "-" in f and not pronoun.search(f)}
    compounds |= {w for w in european_words() if "-" in w and not pronoun.search(w)}
    old_of = {o: n for n, o in new_of.items()}
    for compound in sorted(compounds):
        parts = compound.split("-")
        # A compound written the old way in European text: its new form.
        if any(p in old_of for p in parts):
            add(compound, "-".join(old_of.get(p, p) for p in parts))
            continue
        for i, part in enumerate(parts):
            old = new_of.get(part)
            if old is not None and "-" not in old:
                compound_old = "-".join(parts[:i] + [old] + parts[i + 1:])
                add(compound_old, compound)
                if old in kinds and compound_old not in kinds:
                    kinds[compound_old] = kinds[old]
    # A capitalised form ("Baptista") is found by its small-letter twin ("baptista") too.
    order = [o for o in order if o == o.lower() or o.lower() not in suggestions]
    offers = []
    rules = oc.LIST_RULES["seed_spelling_agreement.tsv"]
    for old in order:
        sugs = checks.good_suggestions(old, suggestions[old], rules)
        if not sugs:
            continue
        faults = checks.error_faults(old, rules)
        if not faults:
            offers.append((old, ", ".join(sugs)))
        elif all(f.startswith("palavra inglesa") for f in faults):
            for w in BEFORE_ENGLISH_VERB if old in verbs else \
                    words_before_english_homograph(kinds.get(old, ())):
                offers.append((w + " " + old, ", ".join(w + " " + s for s in sugs)))
    return offers


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "lists")
    checks = oc.OfferChecks(skip_counted=["seed_spelling_agreement.tsv"])
    offers = agreement_offers(AgreementForms(), checks)
    known = {e for e, _ in offers}
    rules = oc.LIST_RULES["seed_spelling_agreement.tsv"]
    offers += [o for o in HAND_OFFERS if o[0] not in known
               and not checks.offer_faults(o[0], o[1].split(", "), rules)] + month_offers()
    assert len(offers) >= EMPTY_OFFER_POSITION
    offers.insert(EMPTY_OFFER_POSITION - 1, (None, ""))
    header = [
        "Grafias anteriores ao Acordo Ortográfico de 1990 e a forma que o Acordo lhes deu.",
        "Gerado por devtools/generators/gen_spelling_agreement.py a partir do dicionário pt_PT",
        "instalado (campo PREAO90 e regras de afixos do próprio dicionário). Não editar à mão.",
    ]
    hd.write_list(os.path.join(out_dir, "seed_spelling_agreement.tsv"), header,
                  "spelling_agreement", offers)


if __name__ == "__main__":
    hd.run_generator(main)
