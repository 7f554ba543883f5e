#!/usr/bin/env python3
"""A small stand-in for Corvelo's web service: the update check and the speech of "Ouvir".

Both requests come to the same address, the one the program's setting "Servico" names
(for example http://127.0.0.1:8080/corvelo/?versao=); the program appends its version and,
for speech, "&ler_texto=" and the text. A request with "ler_texto" gets the text spoken by
espeak-ng with its Portuguese voice, as WAV (or MP3 through lame); any other request gets the
update answer chosen on the command line.

    devtools/service/corvelo_service.py [--porta 8080] [--resposta TEXTO | --nova-versao]
                                     [--formato wav|mp3] [--fala-erro] [--registo FICHEIRO]

The first line it prints is "A ouvir em http://HOST:PORT/"; with --porta 0 the system picks
a free port. Every request line is appended to the --registo file, as it came.
"""

import argparse
import shutil
import subprocess
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

NEW_VERSION_MARKER = "novaver"
MAX_TEXT = 2000
ERROR_PAGE = (b"<!DOCTYPE html>\n<html><head><title>500</title></head>"
              b"<body><h1>Erro interno</h1><p>O servi\xc3\xa7o de fala falhou.</p></body></html>\n")


def wav_with_sizes(data: bytes) -> bytes:
    """espeak-ng writing to a pipe leaves placeholder sizes in the header: set the real ones."""
    if len(data) < 44 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return data
    out = bytearray(data)
    out[4:8] = (len(out) - 8).to_bytes(4, "little")
    pos = 12
    while pos + 8 <= len(out):
        chunk, size = bytes(out[pos:pos + 4]), int.from_bytes(out[pos + 4:pos + 8], "little")
        if chunk == b"data":
            out[pos + 4:pos + 8] = (len(out) - pos - 8).to_bytes(4, "little")
            break
        pos += 8 + size + (size & 1)
    return bytes(out)


def speak(text: str, audio_format: str) -> bytes:
    wav = subprocess.run(["espeak-ng", "-v", "pt", "--stdout"], input=text.encode("utf-8"),
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=20,
                         check=True).stdout
    wav = wav_with_sizes(wav)
    if audio_format == "mp3":
        return subprocess.run(["lame", "--quiet", "-", "-"], input=wav, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=20, check=True).stdout
    return wav


class Handler(BaseHTTPRequestHandler):
    server_version = "CorveloServico/1"
    options = None
    log_lock = threading.Lock()

    def log_message(self, fmt, *args):  # quiet on standard error
        pass

    def send_body(self, status: int, content_type: str, body: bytes):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        opts = self.options
        if opts.registo:
            with self.log_lock, open(opts.registo, "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
        query = parse_qs(urlsplit(self.path).query, keep_blank_values=True, errors="replace")
        if "ler_texto" not in query:
            self.send_body(200, "text/plain; charset=utf-8", opts.resposta.encode("utf-8"))
            return
        if opts.fala_erro:
            self.send_body(500, "text/html; charset=utf-8", ERROR_PAGE)
            return
        text = query["ler_texto"][0][:MAX_TEXT]
        try:
            audio = speak(text, opts.formato)
        except (OSError, subprocess.SubprocessError):
            self.send_body(500, "text/html; charset=utf-8", ERROR_PAGE)
            return
        self.send_body(200, "audio/mpeg" if opts.formato == "mp3" else "audio/wav", audio)


def main():
    parser = argparse.ArgumentParser(description="Serviço de actualizações e de fala do Corvelo.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--porta", type=int, default=8080)
    answer = parser.add_mutually_exclusive_group()
    answer.add_argument("--resposta", default="ok", help='resposta ao pedido de versão ("ok")')
    answer.add_argument("--nova-versao", action="store_true", help="responde que há versão nova")
    parser.add_argument("--formato", choices=("wav", "mp3"), default="wav")
    parser.add_argument("--fala-erro", action="store_true",
                        help="responde à fala com uma página de erro HTML")
    parser.add_argument("--registo", help="ficheiro onde ficam os pedidos recebidos")
    opts = parser.parse_args()
    if opts.nova_versao:
        opts.resposta = NEW_VERSION_MARKER
    for program in ["espeak-ng"] + (["lame"] if opts.formato == "mp3" else []):
        if not shutil.which(program):
            print(f"Falta o programa {program}.", file=sys.stderr)
            return 2
    Handler.options = opts
    server = ThreadingHTTPServer((opts.host, opts.porta), Handler)
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print(f"A ouvir em http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
