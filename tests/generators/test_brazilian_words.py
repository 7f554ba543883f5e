#!/usr/bin/env python3
"""The committed Brazilian-words list, read as the analysis reads it.

- a table of inflected, enclitic and mesoclitic forms with the offer each must have;
- European sentences (words that are Brazilian only in another sense, "ir"/"ser" forms,
  "se" as "if") that no counted entry matches, beside the Brazil-only phrases of the same
  words, which are matched;
- "Autocorrigir" applied to determiner + noun + adjective phrases of every noun entry, and to
  the Brazilian sample dialogue: no applied suggestion leaves a determiner or an adjective of
  another gender or number than the European noun;
- with the program named, quiet runs: the European sample and the sentences below do not get
  the Brazilian verdict, the Brazilian sample does.

usage: test_brazilian_words.py SOURCE_ROOT [PROGRAM]
"""
import functools
import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = PROGRAM = None
DETERMINERS = [
    ("o", "a", "os", "as"), ("um", "uma", "uns", "umas"), ("do", "da", "dos", "das"),
    ("no", "na", "nos", "nas"), ("este", "esta", "estes", "estas"), ("esse", "essa", "esses", "essas"),
    ("meu", "minha", "meus", "minhas"), ("teu", "tua", "teus", "tuas"), ("nosso", "nossa", "nossos", "nossas"),
    ("o meu", "a minha", "os meus", "as minhas"), ("do teu", "da tua", "dos teus", "das tuas"),
]
ADJECTIVES = [("novo", "nova", "novos", "novas"), ("bom", "boa", "bons", "boas"),
              ("velho", "velha", "velhos", "velhas"), ("pequeno", "pequena", "pequenos", "pequenas")]
ARTICLES = {"o": 0, "a": 1, "os": 2, "as": 3}


def read_list(name):
    offers = {}
    with open(os.path.join(ROOT, "data", "lists", name), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith(("#", "@")):
                continue
            err, _, sugg = line.partition("\t")
            offers.setdefault(err.lower(), []).extend(s for s in sugg.split(", ") if s)
    return offers


def search_form(text):
    """The lower-case form of a subtitle text with its punctuation blanked, between blanks."""
    return " " + re.sub(r"[\"|\[\]«»;)(¡/,?!:.\t]", " ", text.lower()) + " "


def matches(offers, text):
    """(start, error) of every entry found, the longest at each word, in text order; start
    counts the words before the match."""
    words = search_form(text).split()
    found = []
    for i, w in enumerate(words):
        best = None
        for err, n in Lists.first.get(w, ()):
            if words[i:i + n] == err.split() and (best is None or len(err) > len(best)):
                best = err
        if best:
            found.append((i, best))
    return found


@functools.lru_cache(maxsize=None)
def read_words(name):
    """A built-in word file: one word a line, "#" comments and blank lines left out."""
    with open(os.path.join(ROOT, "data", "words", name + ".txt"), encoding="utf-8") as f:
        return frozenset(w for w in (line.strip() for line in f) if w and not w.startswith("#"))


def fitted(words, start, err, suggestion):
    """The suggestion as the analysis fits it after the words before its error: the article it
    opens with before a possessive or "todo" is left out after a word of
    determiners_before_possessive (an article, a contraction, a demonstrative...)."""
    takes_article = read_words("takes_article")
    before = read_words("determiners_before_possessive")
    s = suggestion.lower().split()
    if (start > 0 and words[start - 1] in before and err.split()[0] in takes_article
            and len(s) > 1 and s[0] in ARTICLES and s[1] in takes_article):
        return s[1:]
    return s


def autocorrect(offers, text):
    """Corrects, left to right, every match with exactly one suggestion, as "Autocorrigir"."""
    words = search_form(text).split()
    for _ in range(len(words) + 1):
        for start, err in matches(offers, " ".join(words)):
            if len(offers[err]) == 1:
                words[start:start + len(err.split())] = fitted(words, start, err, offers[err][0])
                break
        else:
            break
    return " ".join(words)


class Lists:
    counted = None
    first = {}  # first word -> [(error, number of words)]

    @classmethod
    def get(cls):
        if cls.counted is None:
            cls.counted = read_list("seed_brazilian_words.tsv")
            for e, s in read_list("seed_other_language.tsv").items():
                cls.counted.setdefault(e, s)
            for e in cls.counted:
                cls.first.setdefault(e.split()[0], []).append((e, len(e.split())))
        return cls.counted


# Brazilian text -> the offer it must have (None: listed without a suggestion; "absent": not
# listed).
FORMS = [
    ("gerenciá-lo", ["geri-lo"]), ("gerenciá-las", ["geri-las"]),
    ("acessá-la", ["aceder-lhe", "aceder a ela"]), ("acessá-los", ["aceder-lhes", "aceder a eles"]),
    ("gerenciá-lo-ia", ["geri-lo-ia"]), ("cadastre-se", ["registe-se"]),
    ("deletando-o", ["apagando-o", "eliminando-o"]), ("deletem-no", ["apaguem-no", "eliminem-no"]),
    ("vou te gerenciar", ["vou gerir-te"]), ("vai se cadastrar", ["vai registar-se"]),
    ("gerenciou", ["geriu"]), ("gerenciamos", ["gerimos"]), ("cadastrasse", ["registasse"]),
    ("vou no médico", ["vou ao médico"]), ("íamos na farmácia", ["íamos à farmácia"]),
    ("monotônico", ["monótono"]), ("odômetro", ["conta-quilómetros"]), ("milênio", ["milénio"]),
    ("retrô", ["retro"]), ("multilíngue", ["multilingue"]),
    ("o teu time de futebol", None), ("a torcida comemorou", ["os adeptos festejaram"]),
    ("a geladeira", None), ("geladeira", None), ("o cardápio", None),
    ("da geladeira", None), ("o meu cardápio", None), ("do teu time de futebol", None),
    ("o ponto de ônibus", None), ("ônibus", ["autocarro", "autocarros"]),
    ("sistema de arquivos", ["sistema de ficheiros"]), ("arquivo de legenda", ["ficheiro de legendas"]),
    ("pegar o trem", ["apanhar o comboio"]), ("ganhou na loteria", ["ganhou a lotaria"]),
    ("toda vez que", ["sempre que"]), ("resfriado", ["constipado", "constipação"]),
    # Future subjunctive and personal infinitive: one Brazilian form, two European ones.
    ("pegarem um cinema", ["forem ao cinema", "irem ao cinema"]),
    ("surfarem", ["fizerem surf", "fazerem surf"]), ("surfarmos", ["fizermos surf", "fazermos surf"]),
    ("fofocar", ["coscuvilhar"]),
    # A noun of another gender at the end of a phrase, or before a copula, keeps no suggestion.
    ("ir ao banheiro", None), ("baixar o aplicativo", None), ("o banheiro está", None),
    ("a tela quebrada", None), ("abas abertas", None), ("banco de dados", None),
    ("retorna o valor", ["devolve o valor"]), ("compartilhou", ["partilhou"]),
    # A verb of computer use with a bare possessive: Portugal puts the article before it,
    # contracted with the preposition of the European verb.
    ("bloqueou sua", ["bloqueou a sua"]), ("sincronize seus", ["sincronize os seus"]),
    ("acesse seus", ["aceda aos seus"]), ("acessou sua", ["acedeu à sua"]),
    ("excluíram suas", ["eliminaram as suas"]), ("compartilhe seu", ["partilhe o seu"]),
    ("gerenciaria sua", ["geriria a sua"]), ("salvou seus", ["guardou os seus"]),
    ("retorna o cosseno", ["devolve o cosseno"]), ("retornaram a variância", ["devolveram a variância"]),
    ("retornasse um intervalo", ["devolvesse um intervalo"]),
    ("a requisição de bloqueio", None), ("requisições de terceiros", None), ("abas na lateral", None),
    ("alterações não salvas", ["alterações não guardadas"]), ("rótulos de dados", None),
    ("grade principal", ["grelha principal"]), ("conexão recusada", ["ligação recusada"]),
    ("decriptografar", ["desencriptar"]), ("sobrescreveu o arquivo", ["substituiu o ficheiro"]),
    # Computer verbs with the things they act on, after each determiner, every form.
    ("exclui todas as mensagens", ["elimina todas as mensagens"]),
    ("exibirá a barra de ferramentas", ["mostrará a barra de ferramentas"]),
    ("excluiu a planilha", ["eliminou a folha de cálculo"]),
    ("excluindo o contato", ["eliminando o contacto"]),
    ("salvaram as senhas", ["guardaram as palavras-passe"]),
    ("salve este documento", ["guarde este documento"]), ("salvo o arquivo", "absent"),
    ("exibido a lista", ["mostrado a lista"]), ("exibido o texto", "absent"),
    ("exibisse esses ícones", ["mostrasse esses ícones"]),
    ("exibindo a barra de status", ["mostrando a barra de estado"]),
    ("salvar apresentação", ["guardar apresentação"]), ("excluir perfil", ["eliminar perfil"]),
    ("excluirás perfil", "absent"), ("do slide", ["do diapositivo"]),
    ("nos meus slides", ["nos meus diapositivos"]),
    ("apresentação de slides", ["apresentação de diapositivos"]), ("nova aba", None),
    ("barra de abas", ["barra de separadores"]), ("leitores de tela", ["leitores de ecrã"]),
    ("requisição cross-origin bloqueada", None),
]

# Sentences and what "Autocorrigir" makes of them: no replacement leaves a word of another
# gender or number beside it.
AUTOCORRECTED = [
    ("o banheiro está sujo", "o banheiro está sujo"),
    ("vou ao banheiro público", "vou ao banheiro público"),
    ("tomei uma ducha fria", "tomei uma ducha fria"),
    ("fechei todas as abas abertas", "fechei todas as abas abertas"),
    ("a tela quebrada é nova", "a tela quebrada é nova"),
    ("a torcida comemorou muito", "os adeptos festejaram muito"),
    ("vamos pegar o trem das oito", "vamos apanhar o comboio das oito"),
    ("ela compartilhou a foto", "ela partilhou a foto"),
    # The article before a possessive is the text's: the suggestion leaves it where it is, and
    # brings one where there is none.
    ("perdi o meu celular ontem", "perdi o meu telemóvel ontem"),
    ("vou pegar meu celular", "vou pegar o meu telemóvel"),
    ("deixei no meu celular", "deixei no meu telemóvel"),
    ("ele liga a toda hora", "ele liga a toda a hora"),
]

# Sentences of European Portuguese whose words the list also holds in a Brazilian sense.
EUROPEAN = [
    "Fomos no carro dele até Braga.", "Fui no comboio das oito.", "Foste na faculdade o melhor aluno.",
    "Fomos na mesma turma durante anos.", "Foi no hospital que a conheci.",
    "Chegaram no final da tarde.", "Chegam na hora certa, como sempre.", "Ia no banco de trás.",
    "Se conectar o cabo, o ecrã acende.", "Os guardas estavam postados à entrada.",
    "A nova guia do museu é muito simpática.", "A ligação caiu a meio da conversa.",
    "Vestia uma cota de malha.", "O meu cota não me deixa sair.", "A cota do terreno é de 300 metros.",
    "O arquivo municipal fecha às cinco.", "Consultei os arquivos da Torre do Tombo.",
    "Guardou as cartas no arquivo da família.", "Toda a gente sabe que é verdade.",
    "Toda a gente se conhece nesta terra.",
    "O trem de aterragem não desceu.", "Pegou na chave e saiu.", "Atirou-lhe isso à cara.",
    "Trouxe uma porção de batatas fritas.", "A galera romana afundou ao largo.",
    "Apanhei o comboio para Coimbra.", "Vou à casa de banho.", "Ela tinha o tornozelo torcido.",
    "O arquivo de imagem da televisão guarda filmes antigos.", "Dobrou todas as abas da caixa.",
    "Vai fechar a aba da tenda?", "Os dois casos estão sem conexão.",
    "Quis estabelecer uma conexão entre os dois crimes.", "A sua conexão com o caso é evidente.",
    "O arquivo local guarda os registos da paróquia.", "Temos de excluir os dados de 2019.",
    "É preciso excluir a linha de investigação.", "Vamos mover o arquivo para o novo edifício.",
    "A câmara quer criar o arquivo municipal.", "O documento salvo do incêndio está no museu.",
    "Ela pintou a tela inteira de azul.", "Guardou o bilhete nesta aba do casaco.",
    "O chapéu e as suas abas largas.", "Foi salvo pelos colegas.",
    # A possessive without its article after a comma, a noun or an inverted subject.
    "Fala baixo, seu idiota!", "Pára de roubar, seu ladrão!", "Foi escolha sua, não minha.",
    "Escolhe, sua parva!", "É para uso seu, não meu.", "Quando retornou o sinal, liguei-lhe.",
    "Retornou o menor à instituição.", "Retornaram os juros altos.", "Retorna a casa todas as noites.",
    "A requisição do livro foi aceite.", "O rótulo da garrafa diz 2010.",
    "A grade da janela está ferrugenta.", "Exibiu o passaporte à entrada.",
    "Os documentos salvos das chamas estão no arquivo.", "Dobrou as abas do envelope.",
    # The same verbs in their European senses, and what European texts write with them.
    "Ardeu tudo, salvo o documento do avô.", "Salvo a lista dos convidados, nada se perdeu.",
    "O cinema exibe o filme às nove.", "O museu exibiu a imagem restaurada.", "Exibe o número da versão.",
    "Exclui as linhas duplicadas da lista.", "Não consegue excluir um estilo personalizado?",
    "A proposta exclui todas as entradas tardias.", "Conectar um dispositivo para enviar uma ligação.",
    "Uma aba de tecido cobre o bolso.", "Decidiu excluir os anexos do contrato.",
    "Tem de exibir os documentos ao juiz.", "Esta aba do chapéu está descosida.",
]
# Brazil-only phrases of the same words, each matched.
BRAZILIAN = [
    "Vou pegar o trem das oito.", "Ele tá no banheiro.", "A galera toda veio.",
    "A torcida comemorou o gol.", "Ele ganhou na loteria!", "Comprei uma camiseta.",
    "Joga isso na lixeira da cozinha.", "Salvei o arquivo de texto.", "O sistema de arquivos encheu.",
    "Vou no médico amanhã.", "Vamos no cinema hoje?", "Toda vez que ligo, ninguém atende.",
    "Chegamos no aeroporto cedo.", "Vou te gerenciar essa conta.", "É preciso acessá-lo antes.",
    "O Firefox bloqueou sua conexão.", "Acesse seus favoritos de qualquer lugar.",
    "Retorna o cosseno de um número.", "A requisição de bloqueio do ponteiro foi negada.",
    "Há alterações não salvas.", "Mostrar rótulos de dados.", "Erro ao salvar.",
    "Exclua todas as mensagens antigas.", "Clique para exibir a barra de ferramentas.",
    "Salve o documento antes de sair.", "Abra a página numa nova aba.", "Avance para o próximo slide.",
    "Exiba a barra lateral.",
]


class TestBrazilianWords(unittest.TestCase):
    def test_forms_have_their_offers(self):
        offers = Lists.get()
        for br, expected in FORMS:
            with self.subTest(br=br):
                if expected == "absent":
                    self.assertNotIn(br, offers)
                    continue
                self.assertTrue(br in offers, br)
                self.assertEqual(offers[br] or None, expected)

    def test_european_sentences_are_not_matched(self):
        offers = Lists.get()
        for s in EUROPEAN:
            with self.subTest(sentence=s):
                self.assertEqual(matches(offers, s), [])

    def test_brazilian_phrases_are_matched(self):
        offers = Lists.get()
        for s in BRAZILIAN:
            with self.subTest(sentence=s):
                self.assertNotEqual(matches(offers, s), [])

    def test_no_suggestion_holds_a_listed_error(self):
        offers = Lists.get()
        longest = max(len(e.split()) for e in offers)
        for err, sugg in offers.items():
            for s in sugg:
                w = s.lower().split()
                inside = [" ".join(w[i:j]) for i in range(len(w)) for j in range(i + 1, min(len(w), i + longest) + 1)]
                self.assertFalse([x for x in inside if x in offers], f"{err} -> {s}")

    def test_autocorrect_of_sentences(self):
        offers = Lists.get()
        for text, expected in AUTOCORRECTED:
            with self.subTest(text=text):
                self.assertEqual(autocorrect(offers, text), expected)

    def test_autocorrect_keeps_agreement(self):
        offers = Lists.get()
        faults = []
        for br, eu in noun_entries():
            for b_index, b_word in br.items():
                for det in DETERMINERS:
                    for adj in ADJECTIVES:
                        phrase = f"{det[b_index]} {b_word} {adj[b_index]}"
                        fault = agreement_fault(autocorrect(offers, phrase), eu)
                        if fault:
                            faults.append(f"{phrase} -> {fault}")
        self.assertEqual(faults, [])

    def test_autocorrect_on_the_sample_dialogue(self):
        offers = Lists.get()
        eu = [pair for _, e in noun_entries() for pair in e.items()]
        path = os.path.join(ROOT, "data", "samples", "dialogo_brasileiro.srt")
        with open(path, encoding="utf-8-sig") as f:
            text = f.read().replace("\r", "")
        for cue in text.split("\n\n"):
            lines = [l for l in cue.split("\n")[2:] if l]
            if lines:
                fixed = autocorrect(offers, " ".join(lines))
                with self.subTest(cue=" ".join(lines)):
                    self.assertIsNone(agreement_fault(fixed, dict(eu)), fixed)

    @unittest.skipUnless(PROGRAM or len(sys.argv) > 2, "no program named")
    def test_quiet_verdicts(self):
        verdict = header_constant("analysis/analysis_texts.h", "verdict_brazilian")
        samples = os.path.join(ROOT, "data", "samples")
        with tempfile.TemporaryDirectory() as tmp:
            european = os.path.join(tmp, "frases.srt")
            write_srt(european, EUROPEAN)
            for path, brazilian in ((os.path.join(samples, "dialogo_europeu.srt"), False),
                                    (european, False),
                                    (os.path.join(samples, "dialogo_brasileiro.srt"), True)):
                with self.subTest(file=os.path.basename(path)):
                    self.assertEqual(verdict in quiet_verdict(path), brazilian)


def noun_entries():
    """({index: Brazilian noun}, {index: European noun}) of every one-word noun entry."""
    out = []
    for path in sorted(glob.glob(os.path.join(ROOT, "devtools", "generators", "brazilian", "*.tsv"))):
        with open(path, encoding="utf-8") as lines:
            rows = [line.rstrip("\n").split("\t") for line in lines]
        for f in rows:
            if len(f) < 3 or f[0] != "n" or " | " in f[1]:
                continue
            art, _, word = f[1].partition(" ")
            if art not in ARTICLES or " " in word:
                continue
            eu = {}
            for alt in f[2].split(", "):
                a, _, w = alt.split(" | ")[0].partition(" ")
                if a in ARTICLES and " " not in w:
                    eu[ARTICLES[a]] = w
            if eu:
                out.append(({ARTICLES[art]: word}, eu))
    return out


def agreement_fault(text, eu):
    """The words of text that disagree with a European noun of eu ({index: noun}), or None."""
    words = text.split()
    for i, w in enumerate(words):
        for index, noun in eu.items():
            if w != noun:
                continue
            before = words[i - 1] if i else ""
            after = words[i + 1] if i + 1 < len(words) else ""
            if after in ("é", "está", "são", "estão") and i + 2 < len(words):
                after = words[i + 2]
            for table in (DETERMINERS, ADJECTIVES, [("bom", "boa", "bons", "boas"), ("ótimo", "ótima", "ótimos", "ótimas")]):
                for forms in table:
                    for word in (before, after):
                        if word in forms and forms.index(word) != index and forms[index] != word:
                            return f"{word} {noun}" if word == before else f"{noun} ... {word}"
    return None


def header_constant(header, name):
    text = open(os.path.join(ROOT, header), encoding="utf-8").read()
    return re.search(r'\b%s\s*=\s*"([^"]*)"' % re.escape(name), text).group(1)


def write_srt(path, sentences):
    stamp = lambda s: "00:%02d:%02d,000" % (s // 60, s % 60)
    with open(path, "w", encoding="utf-8", newline="") as f:
        for i, s in enumerate(sentences):
            f.write(f"{i + 1}\r\n{stamp(1 + 3 * i)} --> {stamp(3 + 3 * i)}\r\n{s}\r\n\r\n")


def quiet_verdict(path):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy")
    p = subprocess.run([PROGRAM, path, "-q"], capture_output=True, text=True, env=env, timeout=300)
    report = p.stdout.strip().splitlines()[-1] if p.stdout.strip() else ""
    if p.returncode != 0 or not os.path.isfile(report):
        raise AssertionError(f"quiet run failed on {path}: {p.returncode} {p.stderr}")
    return open(report, encoding="cp1252", errors="replace").read().splitlines()[-1]


if __name__ == "__main__":
    ROOT = sys.argv[1]
    PROGRAM = sys.argv[2] if len(sys.argv) > 2 else None
    unittest.main(argv=sys.argv[:1], verbosity=1)
