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
A short hand-written table adds what the dictionary cannot mark: verb forms that lost
their accent ("pára", "vêem") and locutions that lost their hyphens ("fim-de-semana").

Usage: gen_spelling_agreement.py [OUTPUT_DIR]   (default: data/lists of this tree)
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hunspell_data as hd  # noqa: E402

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


def agreement_offers():
    aff, dic = hd.dictionary_paths("pt_PT")
    affixes = hd.Affixes(aff)
    entries = hd.read_dic(dic)
    known = set()
    for word, flags, _ in entries:
        for form, _ in affixes.expand(word, flags):
            known.add(form)
    speller = hd.Speller("pt_PT")

    suggestions = {}  # old form -> list of new forms, in dictionary order
    order = []
    for word, flags, morph in entries:
        m = re.search(r"PREAO90=([^,\]]+)", morph)
        if not m:
            continue
        old_lemma = m.group(1).strip()
        base_hyphens = word.count("-")
        old_forms = {}
        for form, key in affixes.expand(old_lemma, flags):
            old_forms.setdefault(key, form)
        for form, key in affixes.expand(word, flags):
            old = old_forms.get(key)
            if old is None or old == form:
                continue
            if form.count("-") - base_hyphens >= 2:
                continue
            if old[0].isupper() and not form[0].isupper():
                # Only the capital changed: searched below as phrases.
                continue
            if old in known or not speller.ok(form):
                continue
            if old not in suggestions:
                suggestions[old] = []
                order.append(old)
            if form not in suggestions[old]:
                suggestions[old].append(form)
    # A capitalised form ("Baptista") is found by its small-letter twin ("baptista") too.
    order = [o for o in order if o == o.lower() or o.lower() not in suggestions]
    return [(old, ", ".join(suggestions[old])) for old in order]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "lists")
    offers = agreement_offers()
    known = {e for e, _ in offers}
    offers += [o for o in HAND_OFFERS if o[0] not in known] + month_offers()
    assert len(offers) >= EMPTY_OFFER_POSITION
    offers.insert(EMPTY_OFFER_POSITION - 1, (None, ""))
    header = [
        "Grafias anteriores ao Acordo Ortográfico de 1990 e a forma que o Acordo lhes deu.",
        "Gerado por tools/generators/gen_spelling_agreement.py a partir do dicionário pt_PT",
        "instalado (campo PREAO90 e regras de afixos do próprio dicionário). Não editar à mão.",
    ]
    hd.write_list(os.path.join(out_dir, "seed_spelling_agreement.tsv"), header,
                  "spelling_agreement", offers)


if __name__ == "__main__":
    hd.run_generator(main)
