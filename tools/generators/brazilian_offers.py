"""The offers of the Brazilian-words list and the words that agree with their nouns.

NounGenders tells the gender and number of the noun a phrase starts with (by its determiner,
by the noun entries, or by the pt_PT dictionary); check_offers takes out of a finished list
the suggestions that would write a listed error or leave a determiner, adjective or
predicate of another gender after an automatic correction.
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
        if word in self.nouns[side]:
            return self.nouns[side][word]
        found = {GN_INDEX[(t["G"], t.get("N", "s"))] for _, t in self.lex.entries.get(word, [])
                 if t.get("CAT") == "nc" and t.get("G") in ("m", "f")}
        return found.pop() if len(found) == 1 else None

    def verb_only(self, word):
        lemmas = self.lex.lemmas_of(word)
        return bool(lemmas) and all(self.lex.is_verb(m) for m in lemmas)

    def phrase_index(self, text, side):
        """(index, starts with a determiner, closed), or Nones. A phrase is closed when a verb
        follows its noun ("a torcida comemorou"): nothing after it agrees with the noun."""
        words = text.lower().split()
        n = 0
        while n < len(words) - 1 and words[n] in self.determiners:
            n += 1
        closed = n + 1 < len(words) and self.verb_only(words[n + 1])
        if n:
            return self.determiners[words[0]], True, closed
        if words and (i := self.noun_index(words[0], side)) is not None:
            return i, False, closed
        return None, False, False


def check_offers(offers, listed, open_map, dropped):
    """No suggestion holds an error text of listed (the lists the program reports); an offer whose one suggestion
    changes its noun's gender or number is left without it (the words that agree with the
    noun are outside the offer, so applying it blindly would write a new error)."""
    longest = max(len(t.split()) for t in listed)

    def listed_inside(sugg):
        words = sugg.lower().split()
        return next((" ".join(words[i:j]) for i in range(len(words))
                     for j in range(i + 1, min(len(words), i + longest) + 1)
                     if " ".join(words[i:j]) in listed), None)

    for offer in offers:
        error, sugg = offer
        good = []
        for s in sugg:
            bad = listed_inside(s)
            if bad:
                dropped.append((f"{error} -> {s}", f"a sugestão tem \"{bad}\", que a lista assinala"))
            else:
                good.append(s)
        if sugg and not good:
            dropped.append((error, "nenhuma sugestão sem forma assinalada"))
            offer[1] = None  # left out
            continue
        if len(good) == 1 and good[0] in open_map.get(error, ()):
            dropped.append((f"{error} -> {good[0]}", "muda o género ou o número do nome"))
            good = []
        offer[1] = good
