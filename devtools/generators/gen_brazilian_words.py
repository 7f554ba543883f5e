#!/usr/bin/env python3
"""Writes the Brazilian-words list and its reviewed exceptions:

  seed_brazilian_words.tsv        every form of the hand-written Brazilian vocabulary
                                  (devtools/generators/brazilian/*.tsv) with the matching
                                  European form, then the Brazilian accent spellings
  brazilian_words_exceptions.tsv  the Brazilian forms that the pt_PT dictionary also
                                  knows, each with the reason written beside its entry

The vocabulary files hold one entry a line: KIND, TAB, the Brazilian word or phrase, TAB,
the European equivalents (joined by ", "), and optionally TAB and a note.

  v  a verb, or a verb phrase with the verb first ("bater papo"): every simple tense and
     person of dialogue, the gerund and the four participles. The European verb is
     inflected the same way (its first word; "passar-se" takes the pronoun of the person).
     With words after the verb, a form that is also a preposition is left out ("salvo o
     arquivo" is also "except the archive").
     A lone verb also gives its forms with an attached pronoun ("gerenciá-lo" -> "geri-lo",
     "cadastre-se", "gerenciá-lo-ia") and "ir" + pronoun + infinitive ("vou te mostrar" ->
     "vou mostrar-te"), where the European verb takes that pronoun: a direct object for a
     transitive one, "lhe" or "a ele" for one written with "a" ("aceder a").
  vi a verb as v that takes no object ("decolar", "latir"): no forms with a pronoun.
  vo a verb as v whose object is a thing ("deletar", "escanear"): only "o", "a", "os", "as"
     are attached ("deletá-lo"), no personal or reflexive pronoun ("vou te deletar").
  n  a noun with its article ("a geladeira", "o frigorífico"): singular and plural; when
     the European noun has another gender or number, also the noun with the articles,
     contractions, demonstratives and possessives in front of it. An explicit plural
     follows " | " ("o caixa eletrônico | os caixas eletrônicos").
  g  a noun whose bare word is also European (or English) but not after a determiner
     ("o personagem", "a personagem"; "o slide", "o diapositivo"): only the noun with the
     words in front of it.
  a  an adjective, or a noun with a feminine ("calouro"): masculine, feminine, plurals.
  vp a verb whose object Brazil writes with a bare possessive ("bloquear": "bloqueou sua
     conta"), TAB, the European verb ("aceder a" for "acessar"): every form of the verb
     with "seu", "sua", "seus", "suas", and in Portugal the article before the possessive
     ("bloqueou a sua", "acedeu à sua"). Only verbs whose object is a thing: a person's
     title ("Sua Majestade") or an insult after a comma ("seu idiota") keeps no article.
  c  a thing a computer verb acts on, with its article ("o arquivo", "o ficheiro"): no
     offer of its own, the objects of the vc entries.
  vc a verb of computer use, TAB, the European verb, TAB, its objects (the Brazilian nouns
     of c entries without their article, joined by ", "): every form of the verb with each
     object after "o", "um", "este", "esse", "todos os" or no determiner ("exclui todas as
     mensagens" -> "elimina todas as mensagens"), the determiners agreeing with the nouns;
     a bare singular object only after the infinitive, as labels write it ("Excluir perfil"),
     and no participle before a masculine singular object ("é exibido o texto" is a passive).
  x  a word or phrase taken as it stands (interjections, fixed phrases).
  -  a form that the entries above would make but that must not be listed, TAB, why
     ("delete": also the English word that European texts keep).

A note "pt_PT: reason" says why a word that the European dictionary knows is still
Brazilian (the reason goes to the exceptions file, for the word and every form of it);
"pt_BR: reason" keeps a real Brazilian word that the Brazilian dictionary lacks.
"## Title" starts a section; other "#" lines are comments of the vocabulary file.

Every Brazilian form is accepted by pt_BR; every European form by pt_PT. A generated form
that pt_PT knows as a form of another word ("checa" of "checar" is also "Czech") is left
out, as is a form already listed or a word that seed_maybe_brazilian leaves uncounted.

The shared checks of offer_checks.py run over the finished list, with this list's rules: an
error text of everyday European use or an English word goes, as does a suggestion the pt_PT
dictionary refuses or that holds the error text of a counted list (this one too); an offer
left with no suggestion goes.
An offer whose only suggestion gives its noun another gender or number ("o cardápio" -> "a
ementa") keeps no suggestion, since an adjective or a predicate after the noun ("o cardápio
é bom") would be left wrong by an automatic correction; so does a phrase whose last noun
changes ("ir ao banheiro" -> "ir à casa de banho", "baixar o aplicativo"). A phrase whose noun
a verb follows ("a torcida comemorou") is whole and keeps its suggestion; a copula or a
participle after the noun leaves it open ("o banheiro está", "a tela quebrada"). A phrase
that starts with a noun of another gender ("time de futebol") is also listed after every
determiner ("o teu time de futebol").

Usage: gen_brazilian_words.py [OUTPUT_DIR]   (default: data/lists and data/words)
"""

import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import hunspell_data as hd  # noqa: E402
import inflection as inf  # noqa: E402
import accent_variants  # noqa: E402
import offer_checks  # noqa: E402
from brazilian_offers import (ARTICLES, DETERMINERS, GN_INDEX, NounGenders,  # noqa: E402
                              alternatives, check_offers)

ROOT = os.path.join(HERE, "..", "..")
SOURCES = os.path.join(HERE, "brazilian")

PREPOSITIONS = {"de", "da", "do", "das", "dos", "em", "no", "na", "nos", "nas", "a", "à", "ao",
                "aos", "às", "com", "para", "por", "pelo", "pela", "sem", "sob", "contra", "e"}
LIST_NAME = "seed_brazilian_words.tsv"
# The shared checks of every offer, with this list's rules.
RULES = offer_checks.LIST_RULES[LIST_NAME]
# The possessives Brazil writes without an article after a verb, with the article Portugal
# puts before them, and the contractions of that article with a preposition.
POSSESSIVE_ARTICLES = (("seu", "o"), ("sua", "a"), ("seus", "os"), ("suas", "as"))
CONTRACTIONS = {"a": {"o": "ao", "a": "à", "os": "aos", "as": "às"},
                "de": {"o": "do", "a": "da", "os": "dos", "as": "das"},
                "em": {"o": "no", "a": "na", "os": "nos", "as": "nas"},
                "por": {"o": "pelo", "a": "pela", "os": "pelos", "as": "pelas"}}
# Forms that "ir" shares with "ser": "foi no hospital que...", "foste na faculdade o melhor
# aluno" are European, so a phrase with "ir" does not list them.
FORMS_OF_SER = {"fui", "foste", "foi", "fomos", "fostes", "foram", "fora", "foras", "fôramos",
                "fôreis", "fosse", "fosses", "fosse", "fôssemos", "fôsseis", "fossem", "for",
                "fores", "formos", "fordes", "forem"}
# Verb forms that are also prepositions: "salvo o arquivo" is also "except the archive".
PREPOSITION_FORMS = {"salvo", "exceto"}
# Where Brazilian text attaches a pronoun to a verb with a hyphen, and the pronouns.
ALL_CLITICS = ("o", "a", "os", "as", "lhe", "lhes", "me", "te", "se", "nos")
IMPERATIVE_CLITICS = tuple(c for c in ALL_CLITICS if c != "te")  # "acesse" is "você"
CLITIC_PLACES = [(("inf", "", ""), ALL_CLITICS), (("g", "", ""), ALL_CLITICS),
                 (("i", "3", "s"), IMPERATIVE_CLITICS), (("i", "3", "p"), IMPERATIVE_CLITICS)] + [
    ((t, "3", n), ("o", "a", "os", "as", "lhe", "se")) for t in ("p", "pp") for n in "sp"]
MESOCLITIC_KEYS = [(t, "3", n) for t in ("f", "c") for n in "sp"]
# The determiners before the object of a vc verb, by number: (masculine, feminine).
OBJECT_DETERMINERS = {"s": (("o", "a"), ("um", "uma"), ("este", "esta"), ("esse", "essa"), ("", "")),
                      "p": (("os", "as"), ("estes", "estas"), ("esses", "essas"), ("todos os", "todas as"),
                            ("", ""))}


def phrase_with(det, shapes, number):
    """The object phrase of a c entry's shapes in that number after the determiner pair, or
    None when the noun has no such number."""
    (g, _), forms = shapes
    word = forms.get((g, number))
    if word is None:
        return None
    d = det[0] if g == "m" else det[1]
    return f"{d} {word}" if d else word


def present_brazilian_spelling(w):
    """A Brazilian spelling before 2009 (trema, accented "éi", "ói", "ôo", "êem") as spelt now."""
    for a, b in (("ü", "u"), ("éi", "ei"), ("ói", "oi"), ("ôo", "oo"), ("êem", "eem")):
        w = w.replace(a, b)
    return w


class Fail(Exception):
    pass


class Entry:
    def __init__(self, where, kind, br, eu, note):
        self.where, self.kind, self.br, self.eu = where, kind, br, eu
        self.note_dict, self.reason = "", ""
        if note:
            d, _, r = note.partition(":")
            if d not in ("pt_PT", "pt_BR") or len(r.strip()) < 10:
                raise Fail(f"{where}: note must be 'pt_PT: reason' or 'pt_BR: reason'")
            self.note_dict, self.reason = d, r.strip()


excluded = {}  # form -> why it is left out


def read_sources(folder):
    """(sections, entries): sections is a list of (title, [Entry])."""
    sections = []
    for path in sorted(glob.glob(os.path.join(folder, "*.tsv"))):
        name = os.path.basename(path)
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f.read().split("\n"), 1):
                where = f"{name}:{n}"
                if line.startswith("## "):
                    sections.append((line[3:].strip(), []))
                    continue
                if not line.strip() or line.startswith("#"):
                    continue
                fields = line.split("\t")
                if fields[0] == "-" and len(fields) == 3:
                    excluded[fields[1]] = fields[2]
                    continue
                if len(fields) not in (3, 4) or fields[0] not in ("v", "vi", "vo", "vp", "vc", "c", "n", "g",
                                                                   "a", "x"):
                    raise Fail(f"{where}: expected KIND<TAB>brazilian<TAB>european[<TAB>note]")
                if not sections:
                    raise Fail(f"{where}: entry before the first '## ' section")
                if fields[1] == fields[2] and fields[0] not in ("vp", "c"):
                    raise Fail(f"{where}: the Brazilian and the European text are the same")
                objects = ""
                if fields[0] == "vc":
                    if len(fields) != 4:
                        raise Fail(f"{where}: a vc entry names its objects")
                    objects = fields.pop()
                entry = Entry(where, fields[0], fields[1], fields[2], fields[3] if len(fields) == 4 else "")
                entry.objects = alternatives(objects)
                sections[-1][1].append(entry)
    return sections


def split_article(where, phrase):
    art, _, rest = phrase.partition(" ")
    if art not in ARTICLES or not rest:
        raise Fail(f"{where}: a noun starts with its article (o, a, os, as): {phrase}")
    return ARTICLES[art], rest


class Generator:
    def __init__(self):
        self.pt = hd.Speller("pt_PT")
        self.br = hd.Speller("pt_BR")
        self.lex = inf.PtLexicon()
        self.offers = []          # [error, [suggestions]] in order
        self.index = {}           # error -> offer
        self.exceptions = {}      # word -> (dictionary, reason)
        self.dropped = []         # (form, why) of forms left out
        self.problems = []        # faults of the hand-written entries
        self.open = {}            # error -> suggestions that change its noun's gender or number
        self.genders = None
        self.uncounted = self._list_errors("seed_maybe_brazilian")
        # The errors of the program's other counted lists: no suggestion may hold one.
        self.checks = offer_checks.OfferChecks(skip_counted=(LIST_NAME,))
        self.list_name, self.rules = LIST_NAME, RULES
        # Offers kept although a check refuses their error (offer_check_exemptions.tsv).
        self.exempt = {e for (name, e) in offer_checks.read_exemptions(offer_checks.EXEMPTIONS_FILE)
                       if name == LIST_NAME}
        self.earlier = set()
        for name in ("seed_spelling_agreement", "seed_spelling_agreement_extra",
                     "seed_spelling_agreement_small"):
            self.earlier |= self._list_errors(name)

    @staticmethod
    def _list_errors(name):
        out = set()
        path = os.path.join(ROOT, "data", "lists", name + ".tsv")
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                for line in f:
                    line = line.rstrip("\n")
                    if line and not line.startswith(("#", "@", "(vazio)")):
                        out.add(line.split("\t")[0].lower())
        return out

    # --- checks -------------------------------------------------------------------------

    def european(self, where, text):
        bad = [w for w in text.split() if not self.checks.european_word(w)]
        if bad:
            self.problems.append(f"{where}: not European Portuguese: {' '.join(bad)} (in \"{text}\")")

    def brazilian_word(self, w):
        """pt_BR knows the word, written with a capital (a name) or as spelt since 2009."""
        for v in (w, present_brazilian_spelling(w)):
            if self.br.ok(v) or self.br.ok(v[:1].upper() + v[1:]) or self.br.ok(v.upper()):
                return True
        return False

    def brazilian_ok(self, text, entry):
        return entry.note_dict == "pt_BR" or all(self.brazilian_word(w) for w in text.split())

    def add(self, error, suggestions, entry, base, own, generated):
        """Offers error -> suggestions after the checks; own: lemmas of the entry's word."""
        suggestions = [s for s in suggestions if s != error]
        if not suggestions:
            return
        if not self.brazilian_ok(error, entry):
            if not generated:
                self.problems.append(f"{entry.where}: not Brazilian Portuguese: {error}")
                return
            self.dropped.append((error, "pt_BR não aceita"))
            return
        key = error.lower()
        if key in excluded:
            self.dropped.append((error, excluded[key]))
            return
        if key in self.uncounted:
            if not generated:
                self.problems.append(f"{entry.where}: {error} is in seed_maybe_brazilian (uncounted)")
                return
            self.dropped.append((error, "fica em seed_maybe_brazilian"))
            return
        if any(w in self.earlier for w in key.split()):
            if not generated:
                self.problems.append(f"{entry.where}: {error} holds an earlier European spelling")
                return
            self.dropped.append((error, "grafia europeia anterior ao Acordo"))
            return
        if " " not in error and self.pt.ok(error):
            lemmas = self.lex.lemmas_of(error)
            if generated and not lemmas <= own:
                self.dropped.append((error, "pt_PT: forma de " + ", ".join(sorted(lemmas - own))))
                return
            if entry.note_dict != "pt_PT":
                if generated:
                    self.dropped.append((error, "pt_PT aceita e a entrada não diz porquê"))
                    return
                self.problems.append(f"{entry.where}: pt_PT accepts \"{error}\": give a 'pt_PT: reason'")
                return
            reason = entry.reason if error == base else f"flexão de \"{base}\": {entry.reason}"
            self.exceptions.setdefault(error, ("pt_PT", reason))
        elif " " not in error and entry.note_dict == "pt_BR" and not self.br.ok(error):
            reason = entry.reason if error == base else f"flexão de \"{base}\": {entry.reason}"
            self.exceptions.setdefault(error, ("pt_BR", reason))
        for s in suggestions:
            self.european(entry.where, s)
        offer = self.index.get(error)
        if offer is None:
            offer = [error, []]
            self.index[error] = offer
            self.offers.append(offer)
        for s in suggestions:
            if s not in offer[1]:
                offer[1].append(s)

    # --- kinds --------------------------------------------------------------------------

    def verb(self, e, participle=True):
        """participle: also the participle of the compound tenses before the words after it."""
        head, _, rest = e.br.partition(" ")
        tail = " " + rest if rest else ""
        br_forms = self.lex.conjugate(head, None if e.note_dict == "pt_BR" else self.br.ok)
        if not br_forms:
            raise Fail(f"{e.where}: cannot conjugate {head}")
        eu_alts = []
        for alt in alternatives(e.eu):
            ehead, _, erest = alt.partition(" ")
            reflexive = ehead.endswith("-se")
            lemma = ehead[:-3] if reflexive else ehead
            forms = self.lex.conjugate(lemma, self.pt.ok) if self.pt.ok(lemma) else {}
            if not forms:
                raise Fail(f"{e.where}: {lemma} is not a verb of pt_PT")
            changed = bool(tail) and self.genders.changes_tail(e.br, alt)
            eu_alts.append((lemma, reflexive, " " + erest if erest else "", forms, changed))
        self.add(e.br, [a for a in alternatives(e.eu)], e, head, {head}, False)
        # "baixar o aplicativo" -> "descarregar a aplicação": an adjective after the object
        # would be left wrong.
        self.mark_open(e.br, {a for a, alt in zip(alternatives(e.eu), eu_alts) if alt[4]})
        # With words after the verb, on either side, only the participle of the compound
        # tenses ("tinha excluído o arquivo") is a phrase; its other genders and numbers
        # agree with nothing ("excluídas a conta").
        phrase = bool(tail) or any(alt[2] for alt in eu_alts)
        for key in inf.VERB_KEYS:
            if phrase and key[0] == "ppa" and (key[1:] != ("m", "s") or not participle):
                continue
            for form in br_forms.get(key, []):
                if head == "ir" and tail and form in FORMS_OF_SER:
                    continue
                if tail and form in PREPOSITION_FORMS:
                    continue
                errors = [form]
                if key[0] == "pp" and form.endswith("ámos"):
                    errors.append(form[:-4] + "amos")
                sugg, opened = [], set()
                for lemma, reflexive, erest, forms, changed in eu_alts:
                    for ef in forms.get(key, [])[:1]:
                        made = [s + erest for s in self.reflexive_forms(lemma, ef, key)
                                if reflexive] or ([ef + erest] if not reflexive else [])
                        sugg += made
                        if changed:
                            opened.update(made)
                if not sugg:
                    continue
                for err in errors:
                    if self.br.ok(err) or (e.note_dict == "pt_BR" and not err.endswith("ámos")):
                        self.add(err + tail, sugg, e, head, {head}, True)
                        self.mark_open(err + tail, opened)
        if not tail and e.kind != "vi":
            self.clitic_forms(e, head, br_forms, eu_alts)

    def clitic_forms(self, e, head, br_forms, eu_alts):
        """The forms with an attached pronoun ("gerenciá-lo" -> "geri-lo", "acessá-la" ->
        "aceder-lhe, aceder a ela") and the pronoun before the infinitive after "ir" ("vou te
        mostrar"), which Portugal writes after it. A European verb with a preposition takes
        the pronoun of the preposition; other phrases and pronominal verbs give none."""
        strong = {"o": "ele", "a": "ela", "os": "eles", "as": "elas"}
        targets = []
        for lemma, reflexive, erest, forms, _ in eu_alts:
            if not reflexive and erest in ("", " a"):
                targets.append((lemma, erest == " a", forms))
        if not targets:
            return

        def takes(lemma, prep, clitic):
            """Whether the European verb takes the pronoun: a direct object needs a transitive
            verb, "lhe" one with "a" ("ladrar", "dormitar" take none)."""
            tr = {t.get("TR", "_") for _, t in self.lex.entries.get(lemma, []) if t.get("CAT") == "v"}
            if clitic in ("lhe", "lhes") or prep:
                return prep
            return bool(tr & {"t", "_"})

        def european(key, clitic, build):
            if e.kind == "vo" and clitic not in inf.OBJECT_CLITICS:
                return []
            out = []
            for lemma, prep, forms in targets:
                if not takes(lemma, prep, clitic):
                    continue
                for ef in forms.get(key, [])[:1]:
                    if prep and clitic in inf.OBJECT_CLITICS:
                        lhe = "lhe" if clitic in ("o", "a") else "lhes"
                        out += [x for x in (build(lemma, ef, lhe),) if x and self.pt.ok(x)]
                        out.append(ef + " a " + strong[clitic])
                    elif not prep:
                        out += [x for x in (build(lemma, ef, clitic),) if x and self.pt.ok(x)]
            return out

        def offer(error, sugg):
            if sugg and self.br.ok(error):
                self.add(error, sugg, e, head, {head}, True)

        plain = lambda lemma, form, c: inf.attach(form, c)
        for key, clitics in CLITIC_PLACES:
            for form in br_forms.get(key, [])[:1]:
                for c in clitics:
                    offer(inf.attach(form, c), european(key, c, plain))
        for key in MESOCLITIC_KEYS:
            for form in br_forms.get(key, [])[:1]:
                for c in ("o", "a", "se", "lhe"):
                    err = inf.mesoclitic(head, form, c)
                    if err:
                        offer(err, european(key, c, lambda lemma, f, cc: inf.mesoclitic(lemma, f, cc)))
        # The pronoun agrees with the person of "ir" when it is reflexive ("vamos nos").
        for aux, clitics in (("vou", "te me lhe"), ("vais", "te lhe"), ("vai", "te me lhe se nos"),
                             ("vamos", "te lhe nos"), ("vão", "te me lhe se nos"), ("ia", "te me lhe se nos"),
                             ("iam", "te me lhe se nos")):
            for c in clitics.split():
                sugg = european(("inf", "", ""), c, plain)
                if sugg:
                    self.add(f"{aux} {c} {head}", [aux + " " + x for x in sugg if " " not in x], e, head,
                             {head}, True)

    def reflexive_forms(self, lemma, form, key):
        t, p, n = key
        if t == "ppa":
            return [form]
        if t in ("inf", "g"):
            return [form + "-se"]
        clitic = inf.CLITIC[(p, n)]
        if t in inf.SUBJUNCTIVE:
            return [clitic + " " + form]
        if t in ("f", "c") and form.startswith(lemma):
            return [lemma + "-" + clitic + "-" + form[len(lemma):], clitic + " " + form]
        if t == "i":
            return [inf.enclitic(form, clitic)]
        return [inf.enclitic(form, clitic), clitic + " " + form]

    def inflect(self, word, gender, speller, fem=False, plural=False):
        """The feminine and/or plural of a noun or adjective phrase (its first word inflects),
        or None when the dictionary accepts no such form."""
        head, _, rest = word.partition(" ")
        tail = " " + rest if rest else ""
        known = self.lex.noun_forms(head) if speller is self.pt else {}
        base, g = head, gender
        if fem:
            g = "f"
            cands = known.get(("f", "s"), []) + inf.feminine_candidates(head)
            base = next((c for c in cands if c != head and speller.ok(c)), None)
            if base is None:
                return None
        if plural:
            cands = known.get((g, "p"), []) + known.get(("", "p"), []) if known else []
            if base != head:
                cands = [c for c in cands if c.startswith(base[:-2])]
            cands += inf.plural_candidates(base)
            base = next((c for c in cands if speller.ok(c)), None)
            if base is None:
                return None
            # The adjectives after the noun agree with it, up to the first preposition.
            words = rest.split()
            for i, w in enumerate(words):
                if w in PREPOSITIONS:
                    break
                p = next((c for c in inf.plural_candidates(w) if speller.ok(c)), None)
                if p is None:
                    return None
                words[i] = p
            tail = " " + " ".join(words) if words else ""
        return base + tail

    def noun_shapes(self, where, text, speller):
        """((gender, number), {(gender, number): phrase}) of "o X" or "o X | os Xs"."""
        sg, _, pl = text.partition(" | ")
        gn, word = split_article(where, sg)
        forms = {gn: word}
        if pl:
            gn2, w2 = split_article(where, pl)
            forms[gn2] = w2
        elif gn[1] == "s":
            p = self.inflect(word, gn[0], speller, plural=True)
            if p:
                forms[(gn[0], "p")] = p
        return gn, forms

    def noun(self, e, bare=True):
        (g, n), br = self.noun_shapes(e.where, e.br, self.br)
        br_word = br[(g, n)]
        eu = [self.noun_shapes(e.where, alt, self.pt) for alt in alternatives(e.eu)]
        invariable = br.get((g, "s")) is not None and br.get((g, "s")) == br.get((g, "p"))
        base = br_word.split()[0]
        own = {base} | self.lex.lemmas_of(base)
        explicit = " | " in e.br

        def matching(bn):
            """(determiner index, European phrase) of every alternative for Brazilian number bn."""
            out = []
            for (eg, en), forms in eu:
                want = (eg, bn) if en == "s" else (eg, "p")
                if want in forms:
                    out.append((GN_INDEX[want], forms[want]))
            return out

        for (bg, bn), bw in (br.items() if bare else ()):
            if invariable and bn == "p":
                continue
            found = matching(bn) + (matching("p") if invariable else [])
            sugg = list(dict.fromkeys(s for _, s in found))
            if sugg:
                self.add(bw, sugg, e, base, own, bw != br_word and not explicit)
                # A lone noun of another gender or number leaves the words around it wrong.
                self.mark_open(bw, {s for i, s in found if i != GN_INDEX[(bg, bn)]})
        if bare and all(gn == (g, n) for gn, _ in eu):
            return
        for (bg, bn), bw in br.items():
            for det in DETERMINERS:
                here = GN_INDEX[(bg, bn)]
                found = [(i, det[i] + " " + s) for i, s in matching(bn)]
                if found:
                    error = det[here] + " " + bw
                    self.add(error, [s for _, s in found], e, base, own, True)
                    # The determiner agrees; an adjective or a predicate after the noun may not.
                    self.mark_open(error, {s for i, s in found if i != here})

    def adjective(self, e):
        keys = ((False, False), (True, False), (False, True), (True, True))
        br = [self.inflect(e.br, "m", self.br, fem, pl) if fem or pl else e.br for fem, pl in keys]
        eu = [[self.inflect(alt, "m", self.pt, fem, pl) if fem or pl else alt for fem, pl in keys]
              for alt in alternatives(e.eu)]
        base = e.br.split()[0]
        own = {base} | self.lex.lemmas_of(base)
        for i, form in enumerate(br):
            if form is None or form in br[:i]:
                continue
            sugg = list(dict.fromkeys(f[i] for f in eu if f[i] is not None))
            if sugg:
                self.add(form, sugg, e, base, own, i > 0)

    def fixed(self, e):
        sugg = alternatives(e.eu)
        self.add(e.br, sugg, e, e.br, {e.br} | self.lex.lemmas_of(e.br), False)
        # "ir ao banheiro" -> "ir à casa de banho": the noun at its end changes too.
        self.mark_open(e.br, {s for s in sugg if self.genders.changes_tail(e.br, s)})
        here, det, closed = self.genders.phrase_index(e.br, "br")
        if here is None:
            return
        changed = [s for s in sugg if self.genders.phrase_index(s, "eu")[0] not in (None, here)]
        if not closed:
            self.mark_open(e.br, set(changed))
        if not det and changed:
            # "time de futebol": the determiner before it agrees with the European noun too.
            there = [(self.genders.phrase_index(s, "eu")[0], s) for s in sugg]
            for d in DETERMINERS:
                found = [(i, d[i] + " " + s) for i, s in there if i is not None]
                self.add(d[here] + " " + e.br, [s for _, s in found], e, e.br, set(), True)
                if not closed:
                    self.mark_open(d[here] + " " + e.br, {s for i, s in found if i != here})

    def possessive_object(self, e):
        """A verb whose object Brazil writes with a bare possessive ("bloqueou sua conta"),
        where Portugal puts the article before it ("bloqueou a sua conta"): the verb phrase
        with each possessive, every form as a v entry. A European verb ending in a
        preposition ("aceder a") contracts it with the article ("aceder à sua")."""
        for possessive, article in POSSESSIVE_ARTICLES:
            eu = []
            for alt in alternatives(e.eu):
                verb, _, prep = alt.rpartition(" ")
                if verb and prep in CONTRACTIONS:
                    eu.append(f"{verb} {CONTRACTIONS[prep][article]} {possessive}")
                else:
                    eu.append(f"{alt} {article} {possessive}")
            self.verb(Entry(e.where, "v", f"{e.br} {possessive}", ", ".join(eu), ""))

    def computer_objects(self, e, objects):
        """A vc entry: the verb with each of its objects, every form as a v entry."""
        for name in e.objects:
            if name not in objects:
                raise Fail(f"{e.where}: no c entry for the object {name}")
            br, eu = objects[name]
            for number in "sp":
                for det in OBJECT_DETERMINERS[number]:
                    error = phrase_with(det, br, number)
                    sugg = [phrase_with(det, alt, number) for alt in eu]
                    if not error or not all(sugg):
                        continue
                    sugg = ", ".join(f"{alt} {s}" for alt in alternatives(e.eu) for s in sugg)
                    if det[0] or number == "p":
                        # "é exibido o texto" is also a passive with its subject after it.
                        self.verb(Entry(e.where, "v", f"{e.br} {error}", sugg, ""),
                                  participle=(br[0] != ("m", "s") or number == "p"))
                    else:
                        # A bare singular object is a label's ("Excluir perfil"): the
                        # infinitive only.
                        self.fixed(Entry(e.where, "x", f"{e.br} {error}", sugg, ""))

    def object_shapes(self, objects, e):
        """c entry: its Brazilian noun -> (shapes, [European shapes])."""
        br = self.noun_shapes(e.where, e.br, self.br)
        eu = [self.noun_shapes(e.where, alt, self.pt) for alt in alternatives(e.eu)]
        # The determiner is written for both; an adjective after the object agrees with both.
        if any(shape[0] != br[0] for shape in eu):
            raise Fail(f"{e.where}: an object keeps its gender and number in Portugal")
        objects[br[1][br[0]]] = (br, eu)

    def mark_open(self, error, suggestions):
        """Suggestions of error that change the gender or number of its noun."""
        if suggestions:
            self.open.setdefault(error, set()).update(suggestions)

    def run(self, sections):
        self.genders = NounGenders(self.lex, [e for _, entries in sections for e in entries])
        out_sections = []
        objects = {}
        for _, entries in sections:
            for e in entries:
                if e.kind == "c":
                    self.object_shapes(objects, e)
        for title, entries in sections:
            start = len(self.offers)
            for e in entries:
                if e.kind == "c":
                    continue
                if e.kind == "vc":
                    self.computer_objects(e, objects)
                elif e.kind == "g":
                    self.noun(e, bare=False)
                else:
                    {"v": self.verb, "vi": self.verb, "vo": self.verb, "n": self.noun, "a": self.adjective,
                     "x": self.fixed, "vp": self.possessive_object}[e.kind](e)
            out_sections.append((title, start))
        self.checks.add_listed_errors(LIST_NAME, (o[0] for o in self.offers))
        check_offers(self.offers, self.checks, RULES, self.open, self.dropped, self.exempt)
        # A form the checks left out needs no exception.
        kept = {o[0] for o in self.offers if o[1] is not None}
        self.exceptions = {w: v for w, v in self.exceptions.items() if w in kept}
        if self.problems:
            raise Fail("\n".join(dict.fromkeys(self.problems)))
        return out_sections


def write_outputs(gen, sections, accents, lists_dir, words_dir):
    path = os.path.join(lists_dir, "seed_brazilian_words.tsv")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Vocabulário e grafias do Brasil, com a forma europeia.\n")
        f.write("# Gerado por devtools/generators/gen_brazilian_words.py a partir do vocabulário escrito à\n")
        f.write("# mão em devtools/generators/brazilian/ e dos dicionários pt_PT e pt_BR. Não editar à mão.\n")
        f.write("# Cada entrada é contada no veredicto: nenhum erro pode ser palavra europeia corrente.\n")
        f.write("@categoria brazilian_words_message\n")
        bounds = [s for _, s in sections] + [len(gen.offers)]
        for i, (title, start) in enumerate(sections):
            f.write(f"# {title}\n")
            for err, sugg in gen.offers[start:bounds[i + 1]]:
                if sugg is None:
                    continue
                f.write(f"{err}\t{', '.join(sugg)}\n" if sugg else f"{err}\n")
        for title, offers in accents:
            f.write(f"# {title}\n")
            for err, sugg in offers:
                f.write(f"{err}\t{sugg}\n")
    path = os.path.join(words_dir, "brazilian_words_exceptions.tsv")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Exceções revistas do teste de dicionário das palavras brasileiras.\n")
        f.write("# Gerado por devtools/generators/gen_brazilian_words.py a partir das notas do vocabulário\n")
        f.write("# em devtools/generators/brazilian/. Não editar à mão.\n")
        f.write("# Formato: erro TAB dicionário TAB motivo.\n")
        f.write("#   pt_PT: o dicionário europeu aceita a palavra, mas o seu sentido corrente em Portugal\n")
        f.write("#          é outro ou é desusado; a entrada foi revista e fica na lista.\n")
        f.write("#   pt_BR: grafia brasileira real (coloquial ou de marca) que o dicionário brasileiro não traz.\n")
        for word in sorted(gen.exceptions):
            d, r = gen.exceptions[word]
            f.write(f"{word}\t{d}\t{r}\n")


def main():
    if len(sys.argv) > 1:
        lists_dir = words_dir = sys.argv[1]
    else:
        lists_dir = os.path.join(ROOT, "data", "lists")
        words_dir = os.path.join(ROOT, "data", "words")
    gen = Generator()
    sections = gen.run(read_sources(SOURCES))
    accents = accent_variants.sections(gen)
    write_outputs(gen, sections, accents, lists_dir, words_dir)
    if os.environ.get("CORVELO_GEN_VERBOSE"):
        for form, why in gen.dropped:
            print(f"de fora: {form}: {why}", file=sys.stderr)


def checked_main():
    try:
        main()
    except Fail as e:
        print(e, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    hd.run_generator(checked_main)
