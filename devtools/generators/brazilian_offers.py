"""The offers of the Brazilian-words list and the words that agree with their nouns.

NounGenders tells the gender and number of the noun a phrase starts with (by its determiner,
by the noun entries, or by the pt_PT dictionary); check_offers runs the shared offer checks
over a finished list and takes out the single suggestions that would leave a determiner,
adjective or predicate of another gender after an automatic correction.
"""

ARTICLES = {"o": ("m", "s"), "a": ("f", "s"), "os": ("m", "p"), "as": ("f", "p")}

# The words that stand before a noun: (masc sg, fem sg, masc pl, fem pl).
DETERMINERS = [
    ("o", "a", "os", "as"), ("um", "uma", "uns", "umas"),
    ("do", "da", "dos", "das"), ("no", "na", "nos", "nas"), ("ao", "à", "aos", "às"),
    ("pelo", "pela", "pelos", "pelas"), ("num", "numa", "nuns", "numas"),
    ("dum", "duma", "duns", "dumas"),
    ("este", "esta", "estes", "estas"), ("esse", "essa", "esses", "essas"),
    ("aquele", "aquela", "aqueles", "aquelas"),
    ("deste", "desta", "destes", "destas"), ("desse", "dessa", "desses", "dessas"),
    ("daquele", "daquela", "daqueles", "daquelas"),
    ("neste", "nesta", "nestes", "nestas"), ("nesse", "nessa", "nesses", "nessas"),
    ("naquele", "naquela", "naqueles", "naquelas"),
    ("meu", "minha", "meus", "minhas"), ("teu", "tua", "teus", "tuas"),
    ("seu", "sua", "seus", "suas"), ("nosso", "nossa", "nossos", "nossas"),
    ("outro", "outra", "outros", "outras"), ("novo", "nova", "novos", "novas"),
]
# "o meu time", "do teu time": the article or contraction before a possessive agrees too.
DETERMINERS += [tuple(f"{a} {p}" for a, p in zip(art, pos))
                for art in (("o", "a", "os", "as"), ("do", "da", "dos", "das"), ("no", "na", "nos", "nas"),
                            ("ao", "à", "aos", "às"), ("pelo", "pela", "pelos", "pelas"))
                for pos in DETERMINERS[17:21]]
GN_INDEX = {("m", "s"): 0, ("f", "s"): 1, ("m", "p"): 2, ("f", "p"): 3}
# Verbs whose predicate agrees with the subject ("a ementa está fria"): a phrase ending in one
# leaves that predicate outside the offer.
# The dictionary's tags of nouns: "nc", and "a_nc" for a noun that is an adjective too
# ("separador", "separadora").
NOUN_CATEGORIES = ("nc", "a_nc")
COPULAS = {"ser", "estar", "ficar", "parecer", "continuar", "permanecer", "andar", "tornar", "virar"}


def alternatives(text):
    return [s.strip() for s in text.split(", ") if s.strip()]


class NounGenders:
    """The gender and number of the noun that a phrase starts with, as a determiner index."""

    def __init__(self, lex, entries):
        self.lex = lex
        self.nouns = {"br": {}, "eu": {}}
        for e in entries:
            if e.kind == "x":
                # "o time" -> "a equipa": the gender of a noun that has no entry of its own.
                for side, text in (("br", e.br), ("eu", alternatives(e.eu)[0])):
                    words = text.split()
                    if len(words) == 2 and words[0] in ARTICLES:
                        self.note(side, words[1], GN_INDEX[ARTICLES[words[0]]])
            if e.kind not in ("n", "g"):
                continue
            for side, text in (("br", e.br), ("eu", e.eu)):
                for alt in alternatives(text) if side == "eu" else [text]:
                    for part in alt.split(" | "):
                        art, _, rest = part.partition(" ")
                        if art in ARTICLES and rest:
                            gn = ARTICLES[art]
                            self.note(side, rest.split()[0], GN_INDEX[gn])
        self.determiners = {}
        for det in DETERMINERS:
            for i, w in enumerate(det):
                self.determiners.setdefault(w, i)

    def note(self, side, word, index):
        """A noun of two genders ("o caixa", "a caixa de busca") has no index."""
        nouns = self.nouns[side]
        if word not in nouns:
            nouns[word] = index
        elif nouns[word] != index:
            nouns[word] = None

    def noun_index(self, word, side):
        """The entries' index of the noun, else the dictionary's; None for a noun of two
        genders, or one the entries and the dictionary give different genders ("o meia" of
        football, "a meia")."""
        found = self.dictionary_index(word)
        if word in self.nouns[side]:
            index = self.nouns[side][word]
            return None if found not in (None, index) else index
        return found

    def dictionary_index(self, word):
        found = {GN_INDEX[(t["G"], t.get("N", "s"))] for _, t in self.lex.entries.get(word, [])
                 if t.get("CAT") in NOUN_CATEGORIES and t.get("G") in ("m", "f")}
        if not found:
            # A plural or feminine form ("abas"): the gender of its noun, the number of the form.
            for lemma in self.lex.lemmas_of(word):
                if not any(t.get("CAT") in NOUN_CATEGORIES for _, t in self.lex.entries.get(lemma, [])):
                    continue
                for (g, n), forms in self.lex.noun_forms(lemma).items():
                    if word in forms and word != lemma:
                        g = g or next((t.get("G") for _, t in self.lex.entries[lemma] if t.get("G")), "")
                        if g in ("m", "f"):
                            found.add(GN_INDEX[(g, n)])
        return found.pop() if len(found) == 1 else None

    def verb_only(self, word):
        """A form of verbs only, and no participle ("recheado" agrees like an adjective)."""
        lemmas = self.lex.lemmas_of(word)
        if not lemmas or not all(self.lex.is_verb(m) for m in lemmas):
            return False
        return not any(word in forms for m in lemmas for k, forms in self.lex.verb_forms(m).items()
                       if k[0] == "ppa")

    def copula(self, word):
        return bool(self.lex.lemmas_of(word) & COPULAS)

    def tail_index(self, text, side):
        """(index, closed) of the noun after the phrase's last determiner ("ir ao banheiro"),
        or (None, False) when none is there ("a passear" is no determiner). It is closed when
        a verb other than a copula follows that noun inside the phrase."""
        words = text.lower().split()
        dets = [i for i, w in enumerate(words[:-1]) if w in self.determiners and not self.verb_only(words[i + 1])]
        if not dets:
            return None, False
        at = dets[-1] + 1
        closed = any(self.verb_only(w) and not self.copula(w) for w in words[at + 1:])
        return self.determiners[words[dets[-1]]], closed

    def changes_tail(self, br, eu):
        """Whether replacing br by eu gives the last noun group another gender or number
        with nothing inside the offer after it to close it."""
        b, b_closed = self.tail_index(br, "br")
        e, e_closed = self.tail_index(eu, "eu")
        return b is not None and e is not None and b != e and not (b_closed and e_closed)

    def phrase_index(self, text, side):
        """(index, starts with a determiner, closed), or Nones. A phrase is closed when a verb
        follows its noun ("a torcida comemorou"): nothing after it agrees with the noun."""
        words = text.lower().split()
        n = 0
        while n < len(words) - 1 and words[n] in self.determiners:
            n += 1
        closed = n + 1 < len(words) and self.verb_only(words[n + 1]) and not self.copula(words[n + 1])
        if n:
            return self.determiners[words[0]], True, closed
        if words and (i := self.noun_index(words[0], side)) is not None:
            return i, False, closed
        return None, False, False


def check_offers(offers, checks, rules, open_map, dropped, exempt=()):
    """The shared checks over a finished list (offer_checks.OfferChecks with the list's
    rules): an offer whose error fails them goes (unless exempt), a suggestion that fails them goes, and an
    offer left with none goes. An offer whose one suggestion changes its noun's gender or
    number is left without it (the words that agree with the noun are outside the offer, so
    applying it blindly would write a new error)."""
    for offer in offers:
        error, sugg = offer
        faults = [] if error in exempt else checks.error_faults(error, rules)
        if faults:
            dropped.append((error, "; ".join(faults)))
            offer[1] = None  # left out
            continue
        good = []
        for s in sugg:
            bad = checks.suggestion_faults(error, s, rules)
            if bad:
                dropped.append((f"{error} -> {s}", "; ".join(bad)))
            else:
                good.append(s)
        if sugg and not good:
            dropped.append((error, "nenhuma sugestão passa as verificações"))
            offer[1] = None
            continue
        if len(good) == 1 and good[0] in open_map.get(error, ()):
            dropped.append((f"{error} -> {good[0]}", "muda o género ou o número do nome"))
            good = []
        offer[1] = good
