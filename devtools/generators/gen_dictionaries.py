#!/usr/bin/env python3
"""Writes the dictionary word files of dictionary mode from the installed dictionaries.

Every form that the affix rules of pt_PT (hunspell-pt-pt) and pt_BR (hunspell-pt-br) make
of their lemmas is filed into one of the six dictionary kinds:

- plain ("a-04.pal"): the everyday forms of European Portuguese in the spelling of the 1990
  agreement (pt_PT), small initial: every unprefixed form of a native lemma, pronoun forms
  with one hyphen ("deixa-me", "diz-lhe") included;
- extended ("ext_a-04.pal"): the rarer and technical forms of pt_PT: forms made with a
  prefix ("desfazer", "reabrir", "anti-..."), mesoclitic forms ("dar-lhe-ei"), the
  second person plural ("fazeis"), the synthetic pluperfect ("fizera"), superlatives, and
  every form of the lemmas that pt_PT marks as foreign;
- Brazilian ("br_a-04.pal"): forms of pt_BR that pt_PT does not have ("ônibus",
  "registro"), without pt_BR's pronoun forms, diminutives, augmentatives, superlatives,
  graded "-dor" adjectives and prefixed forms, and without the words it marks rare or
  forbidden;
- the hyphenated compounds of European text: the compounds of pt_PT itself with their
  inflections ("abaixo-assinados", "lava-loiças") come with its forms; to them are added the
  compounds of the word-frequency list of installed European text
  (installed_text_words_pt.txt, committed) whose every part is a pt_PT form
  ("palavra-passe", "pré-requisito") and not all English, in the plain kind when every
  part is plain, else in the extended kind; and, in the extended kind, the compounds of
  pt_BR whose every part is a pt_PT form and none a pronoun joined to a verb
  ("lava-loiça", "roda-gigante");
- the name variant of each ("nome_A-06.pal", "nome_ext_...", "nome_br_..."): the words
  whose first letter is no small letter a to z once its accent is taken off (names, places,
  acronyms; "ô" too), kept as written.

A file holds one word per line, UTF-8 with its byte-order mark, LF line ends, sorted by
the words in small letters and without two words that differ only in case, so that the
program can look words up in it without sorting it. Its name is the bucket key: the kind's
prefix, the first letter of the words without its accent, "-", the length as two digits
(1 to 30), and ".pal". Words longer than 30 characters, words holding a character that the
analysis never leaves inside a word ("." "," "?" "/" blanks and the like), and words whose
first letter is outside the dictionary alphabet are left out and counted in the summary.

The program reads them packed into one image a kind (devtools/build/compile_dictionaries.cpp).

Usage: gen_dictionaries.py OUTPUT_DIR [--every N]
  --every N   only every N-th lemma of each dictionary and compound of the list (a quick
              run for the tests)
Exit status 2 when a dictionary is missing.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hunspell_data as hd  # noqa: E402

EXTENSION = ".pal"
NAME_PREFIX = "nome_"
KIND_PREFIXES = {"plain": "", "extended": "ext_", "brazilian": "br_"}
# The characters that have buckets, after the apostrophe; the same text as the program's.
ALPHABET = "'" + "abcdefghijklmnopqrstuvwxyz" + "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + "ôÔîÎñÑ"
MAX_LENGTH = 30

# The accent taken off a first letter, as the program's strip_accents does.
_STRIP_FROM = "ÁÀÃÄÂÅáàãäâåÊÉÈËêéèëÍÌÏíìïÓÒÖÕóòöõÚÙÜÛúùüûÇç"
_STRIP_TO = "AAAAAAaaaaaaEEEEeeeeIIIiiiOOOOooooUUUUuuuuCc"
STRIP = dict(zip(_STRIP_FROM, _STRIP_TO))

# The word-frequency list of installed European text: "word<TAB>count" lines, "#" comments.
FREQUENCY_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "installed_text_words_pt.txt")

# Characters that the analysis blanks or splits at before it looks a word up.
NEVER_IN_A_WORD = set(" \t|.,;:!?\"/()[]«»¡‘\u00a0")

# pt_BR's flags that are left out of the Brazilian kind (see its .aff comments): pronoun
# forms, diminutives, augmentatives, superlatives and the graded "-dor" adjectives.
BR_SKIPPED_FLAGS = set("kmnopqrsv" "OPQRSTU7" "VW6" "HI" "j")


def bucket_key(word, kind):
    """The bucket key of a word of a kind, or None when the word has no bucket."""
    if not word or len(word) > MAX_LENGTH:
        return None
    c = STRIP.get(word[0], word[0])
    if c not in ALPHABET:
        return None
    prefix = KIND_PREFIXES[kind]
    if c != "'" and not "a" <= c <= "z":
        # Capitals and letters outside a to z: the name variant.
        prefix = NAME_PREFIX + prefix
    return f"{prefix}{c}-{len(word):02d}"


def fold(word):
    """The order of a file: the words in small letters, character by character."""
    return "".join(ch.lower() if len(ch.lower()) == 1 else ch for ch in word)


def usable(word):
    return bool(word) and not any(ch in NEVER_IN_A_WORD for ch in word)


def _suffix_forms(affixes, word, flags, skip):
    """(form, rule, inner rule or None) of every suffix rule and continuation."""
    for f in flags:
        if f in skip:
            continue
        for r in affixes.rules.get(f, ()):
            if r.kind != "SFX" or not r.applies(word):
                continue
            form = r.apply(word)
            yield form, r, None
            for cf in affixes.split_flags(r.cont):
                if cf in skip:
                    continue
                for r2 in affixes.rules.get(cf, ()):
                    if r2.kind == "SFX" and r2.applies(form):
                        yield r2.apply(form), r, r2


def _rare_suffix(rule):
    """A pt_PT suffix rule whose forms belong to the extended kind."""
    m = rule.morph
    return rule.append.count("-") >= 2 or "P=2,N=p" in m or "T=pmp" in m or "GR=sup" in m


def expand_pt(affixes, word, flags):
    """(form, extended?) for every form of a pt_PT lemma."""
    flags = [f for f in affixes.split_flags(flags) if f in affixes.rules]
    yield word, False
    suffixed = []
    for form, r, r2 in _suffix_forms(affixes, word, flags, ()):
        rare = _rare_suffix(r) or (r2 is not None and _rare_suffix(r2))
        if r2 is None:
            suffixed.append((form, r))
        yield form, rare
    for f in flags:
        for p in affixes.rules[f]:
            if p.kind != "PFX":
                continue
            if p.applies(word):
                yield p.apply(word), True
            if p.cross:
                for form, sr in suffixed:
                    if sr.cross and p.applies(form):
                        yield p.apply(form), True


def expand_br(affixes, word, flags):
    """Every form of a pt_BR lemma that the Brazilian kind takes (no prefixes)."""
    flags = [f for f in affixes.split_flags(flags) if f in affixes.rules]
    yield word
    for form, _, _ in _suffix_forms(affixes, word, flags, BR_SKIPPED_FLAGS):
        yield form


def lemmas(name, every):
    aff, dic = hd.dictionary_paths(name)
    affixes = hd.Affixes(aff)
    entries = hd.read_dic(dic)
    if every > 1:
        entries = entries[::every]
    return affixes, entries, aff


def aff_flag(aff_path, keyword):
    with open(aff_path, encoding="utf-8") as f:
        for line in f:
            parts = line.lstrip("\ufeff").split()
            if len(parts) >= 2 and parts[0] == keyword:
                return parts[1]
    return None


def european_forms(every):
    """form -> extended? for pt_PT (plain wins when a form is made both ways)."""
    affixes, entries, _ = lemmas("pt_PT", every)
    forms = {}
    for word, flags, morph in entries:
        foreign = "ORIG=" in morph
        for form, rare in expand_pt(affixes, word, flags):
            rare = rare or foreign
            if forms.get(form, True):
                forms[form] = rare
    return forms


def attested_compounds(european, every, path=FREQUENCY_LIST):
    """compound -> extended? for the hyphenated words of the frequency list that pt_PT does
    not list itself and whose every part is a pt_PT form (as written, or in small letters).
    Compounds made only of English words ("ignore-case", "input-file": option names of the
    programs whose messages were counted) are left out."""
    english = hd.Speller("en_US")
    compounds = {}
    try:
        with open(path, encoding="utf-8") as f:
            lines = [line.rstrip("\n").split("\t")[0] for line in f if not line.startswith("#")]
    except OSError as e:
        raise hd.MissingDictionary(f"lista de frequências em falta: {e}")
    hyphenated = [w for w in lines if "-" in w.strip("-")]
    for word in hyphenated[::every]:
        if word in european or not usable(word):
            continue
        kinds = []
        for part in word.split("-"):
            rare = european.get(part, european.get(part.lower()))
            if rare is None:
                break
            kinds.append(rare)
        else:
            if not all(english.ok(part) for part in word.split("-")):
                compounds[word] = any(kinds)
    return compounds


# The parts after a verb that make a pronoun form, not a compound ("sorvido-a", "dá-lo-ei").
CLITIC_PARTS = set("me te se lhe lhes nos vos o a os as lo la los las no na nas mo ma mos mas "
                   "to ta tos tas lho lha lhos lhas ei á ás emos eis ão ia ias íamos íeis iam".split())


def shared_compounds(brazilian, european):
    """The compounds of pt_BR, small initial, whose every part is a pt_PT form and no part
    after the first a pronoun: compounds of both variants that pt_PT does not list itself."""
    shared = set()
    for word in brazilian:
        parts = word.split("-")
        if len(parts) < 2 or not word[:1].islower() or any(p in CLITIC_PARTS for p in parts[1:]):
            continue
        if all(p in european for p in parts):
            shared.add(word)
    return shared


def brazilian_forms(every, european_folded):
    affixes, entries, aff = lemmas("pt_BR", every)
    forbidden_flag = aff_flag(aff, "FORBIDDENWORD")
    warn_flag = aff_flag(aff, "WARN")
    forbidden, forms = set(), set()
    for word, flags, _ in entries:
        if forbidden_flag and forbidden_flag in flags:
            forbidden.add(word)
            continue
        if warn_flag and warn_flag in flags:
            continue
        for form in expand_br(affixes, word, flags):
            if fold(form) not in european_folded:
                forms.add(form)
    return forms - forbidden


def write_buckets(out_dir, buckets):
    os.makedirs(out_dir, exist_ok=True)
    for name in os.listdir(out_dir):
        if name.endswith(EXTENSION):
            os.remove(os.path.join(out_dir, name))
    for key, words in buckets.items():
        seen, lines = set(), []
        for w in sorted(words, key=lambda w: (fold(w), w)):
            k = fold(w)
            if k in seen:
                continue
            seen.add(k)
            lines.append(w)
        with open(os.path.join(out_dir, key + EXTENSION), "w", encoding="utf-8-sig",
                  newline="\n") as f:
            f.write("\n".join(lines) + "\n")


def main(argv):
    args = list(argv[1:])
    every = 1
    if "--every" in args:
        i = args.index("--every")
        every = max(1, int(args[i + 1]))
        del args[i:i + 2]
    if len(args) != 1:
        print("Usage: gen_dictionaries.py OUTPUT_DIR [--every N]", file=sys.stderr)
        return 1
    out_dir = args[0]
    european = european_forms(every)
    compounds = attested_compounds(european, every)
    european.update(compounds)
    european_folded = {fold(w) for w in european}
    brazilian = brazilian_forms(every, european_folded)
    shared = shared_compounds(brazilian, european)
    brazilian -= shared
    european.update({w: True for w in shared})

    buckets, counts, left_out = {}, {}, {"length": 0, "character": 0, "alphabet": 0}
    items = [(w, "extended" if rare else "plain") for w, rare in european.items()]
    items += [(w, "brazilian") for w in brazilian]
    for word, kind in items:
        if not usable(word):
            left_out["character"] += 1
            continue
        key = bucket_key(word, kind)
        if key is None:
            left_out["length" if len(word) > MAX_LENGTH else "alphabet"] += 1
            continue
        buckets.setdefault(key, []).append(word)
        counts[kind] = counts.get(kind, 0) + 1
    write_buckets(out_dir, buckets)
    summary = ", ".join(f"{k} {counts.get(k, 0)}" for k in KIND_PREFIXES)
    print(f"{len(buckets)} ficheiros em {out_dir}: {summary} ({len(compounds)} compostos da "
          f"lista de frequências, {len(shared)} comuns às duas variantes); de fora: "
          + ", ".join(f"{k} {v}" for k, v in left_out.items()))
    return 0


if __name__ == "__main__":
    hd.run_generator(lambda: sys.exit(main(sys.argv)))
