#!/usr/bin/env python3
"""Writes seed_gerunds.tsv: the progressive constructions with a gerund.

A gerund alone is correct European Portuguese ("Abriu a porta usando a chave"); what Portugal
says otherwise is the progressive: a form of estar, andar, ficar, continuar, viver, ir or vir
followed by the gerund, which Portugal says with "a" + infinitive ("está fazendo" -> "está a
fazer"). For every verb of gerund_verbs.tsv, every auxiliary form below is written before its
gerund; for the forms of everyday dialogue, also with an object pronoun between (the Brazilian
proclisis "está me dizendo" -> "está a dizer-me") or one of the adverbs that dialogue puts
there ("está só brincando" -> "está só a brincar").

usage: gen_gerunds.py [OUTPUT_FOLDER]   (default: data/lists)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# The auxiliary forms that dialogue uses most, by verb. Present "ir" is left out: "vai melhorando", "vamos andando" are
# European (a gradual progress, not a progressive); the imperfect "ia dizendo" is not.
AUXILIARIES = [
    ('estar', ['estou', 'estás', 'está', 'estamos', 'estão', 'estava', 'estavas', 'estávamos',
               'estavam', 'estive', 'esteve', 'estar', 'estaria', 'tô', 'tá', 'tava']),
    ('andar', ['ando', 'andas', 'anda', 'andam', 'andava']),
    ('ficar', ['fico', 'ficas', 'fica', 'ficam', 'ficava', 'fiquei', 'ficou', 'ficar']),
    ('continuar', ['continuo', 'continua', 'continuam', 'continuava', 'continuou', 'continuar']),
    ('viver', ['vive', 'vivia']),
    ('ir', ['ia', 'iam']),
    ('vir', ['vem', 'vinha']),
]

# The forms after which dialogue puts a pronoun or an adverb before the gerund.
BETWEEN_FORMS = ['estou', 'estás', 'está', 'estava', 'tá']
PRONOUNS = ['me', 'te', 'se']
ADVERBS = ['só', 'sempre']
# The Brazilian spoken forms of estar, written out in the suggestion.
STANDARD = {'tô': 'estou', 'tá': 'está', 'tava': 'estava'}

HEADER = """\
# Gerúndio em construção progressiva (estar, andar, ficar, continuar, viver, ir, vir +
# gerúndio), que Portugal diz com "a" + infinitivo. O gerúndio sozinho não é erro ("Saiu
# correndo", "usando a chave"). Escrito por devtools/generators/gen_gerunds.py a partir de
# devtools/generators/gerund_verbs.tsv: não editar à mão.
@categoria gerunds
"""


def read_verbs(path):
    verbs = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            gerund, infinitives = line.split('\t')
            verbs.append((gerund, [i.strip() for i in infinitives.split(',')]))
    return verbs


def with_pronoun(infinitive, pronoun):
    """The infinitive with the pronoun attached, or None where it does not attach plainly."""
    if ' ' in infinitive or '-' in infinitive:
        return None
    return infinitive + '-' + pronoun


def offers(verbs):
    out = []
    seen = set()

    def add(error, suggestions):
        if error in seen or not suggestions:
            return
        seen.add(error)
        out.append('%s\t%s' % (error, ', '.join(suggestions)))

    for gerund, infinitives in verbs:
        for _, forms in AUXILIARIES:
            for form in forms:
                add('%s %s' % (form, gerund), ['%s a %s' % (STANDARD.get(form, form), i) for i in infinitives])
        if ' ' in gerund:
            continue  # a phrase ("enchendo o saco") takes nothing between
        for form in BETWEEN_FORMS:
            for pronoun in PRONOUNS:
                attached = [with_pronoun(i, pronoun) for i in infinitives]
                if all(attached):
                    add('%s %s %s' % (form, pronoun, gerund),
                        ['%s a %s' % (STANDARD.get(form, form), a) for a in attached])
            for adverb in ADVERBS:
                add('%s %s %s' % (form, adverb, gerund),
                    ['%s %s a %s' % (STANDARD.get(form, form), adverb, i) for i in infinitives])
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', '..', 'data', 'lists')
    verbs = read_verbs(os.path.join(HERE, 'gerund_verbs.tsv'))
    with open(os.path.join(folder, 'seed_gerunds.tsv'), 'w', encoding='utf-8', newline='\n') as f:
        f.write(HEADER)
        for line in offers(verbs):
            f.write(line + '\n')


if __name__ == '__main__':
    main()
