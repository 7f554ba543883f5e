"""The Brazilian spellings that the two dictionaries tell apart systematically.

Every form of the pt_BR dictionary that pt_PT rejects is tried with the European habit in
its place: a closed "ê"/"ô" written open ("gênero" -> "género", "anônimo" -> "anónimo"),
and the consonants that Portugal still writes and pronounces ("contato" -> "contacto",
"seção" -> "secção", "sutil" -> "subtil", "indenizar" -> "indemnizar"). When pt_PT accepts
the result, the Brazilian form is a counted entry with that suggestion.
"""

import itertools
import re

import hunspell_data as hd

ACCENTS = {"ê": "é", "ô": "ó"}
# (pattern of the place, letter Portugal writes there)
CONSONANTS = [(re.compile(r"(?<=[aeiou])(?=[tç])"), "c"),
              (re.compile(r"(?<=[uú])(?=[td])"), "b"),
              (re.compile(r"(?<=[aeo])(?=n[aeiou])"), "m")]
# The consonant rule pairs many words with other words ("patear" is not "pactear"): it is
# used only on the word families below, each reviewed.
CONSONANT_STEMS = ("contat", "incontat", "intat", "fatual", "jatânci", "estupefat", "putrefat",
                   "seçã", "seçõ", "subseçã", "subseçõ", "bisseçã", "bisseçõ", "diçã", "suçã",
                   "setári", "sutil", "sutis", "súdit", "anisti", "indeniz", "onipot",
                   "onipresen", "oniscien")


def accent_swaps(word):
    places = [i for i, c in enumerate(word) if c in ACCENTS]
    for mask in itertools.product((False, True), repeat=len(places)):
        if not any(mask):
            continue
        chars = list(word)
        for i, on in zip(places, mask):
            if on:
                chars[i] = ACCENTS[chars[i]]
        yield "".join(chars)


def consonant_insertions(word):
    for pattern, letter in CONSONANTS:
        for m in pattern.finditer(word):
            yield word[:m.start()] + letter + word[m.start():]


def brazilian_forms():
    """Every form of the pt_BR words with a closed accent or of the consonant families."""
    aff, dic = hd.dictionary_paths("pt_BR")
    affixes = hd.Affixes(aff)
    out = set()
    for word, flags, _ in hd.read_dic(dic):
        if not any(c in word for c in ACCENTS) and not word.lower().startswith(CONSONANT_STEMS):
            continue
        for form, _ in affixes.expand(word, flags):
            if "-" in form and "-" not in word:
                continue
            out.add(form)
    return out


def sections(gen):
    """[(title, [(error, suggestion)])] of the accent and consonant spellings, after the
    shared checks (gen.checks with gen.rules)."""
    accents, consonants = {}, {}
    european = gen.lex.lemmas_of  # a look-up in every form of pt_PT, before the spell check
    attested = gen.checks.european  # the words of the counted European text

    def accepted(cands):
        """The European spellings: known to pt_PT, or written in the European text
        ("degradé" where the dictionary lacks it)."""
        return [s for s in cands if (european(s) and gen.pt.ok(s)) or s.lower() in attested]

    for form in sorted(brazilian_forms()):
        lower = form.lower()
        # Names of letters and other short words ("fê", "pês", "sô") pair with another word
        # ("fé", "pés", "só"), not with their own European spelling.
        if len(lower.rstrip("s")) <= 3:
            continue
        found = accepted(accent_swaps(form)) if any(c in form for c in ACCENTS) else []
        table = accents
        if not found and lower.startswith(CONSONANT_STEMS):
            found, table = accepted(consonant_insertions(form)), consonants
        if not found or gen.pt.ok(form) or not gen.br.ok(form):
            continue
        table.setdefault(lower, [])
        table[lower] += [s for s in found if s not in table[lower]]
    gen.checks.add_listed_errors(gen.list_name, accents)
    gen.checks.add_listed_errors(gen.list_name, consonants)
    out = []
    for title, table in (("Grafias: ê e ô fechados no Brasil, é e ó em Portugal (dos dicionários)", accents),
                         ("Grafias: consoantes que Portugal escreve e pronuncia (dos dicionários)", consonants)):
        offers = []
        for err in sorted(table):
            if err in gen.index or err in gen.uncounted or err in gen.earlier:
                continue
            if err not in gen.exempt and gen.checks.error_faults(err, gen.rules):
                continue
            sugg = gen.checks.good_suggestions(err, table[err], gen.rules)
            if sugg:
                offers.append((err, ", ".join(sugg)))
        out.append((title, offers))
    return out
