#!/usr/bin/env python3
"""Reads one e-mail (the file given) with Python's e-mail parser and prints what
the tests check, as JSON: the headers decoded and the MIME tree, each part with
its type, charset, Content-ID, disposition, file name and, for text parts, the
decoded text."""
import email
import email.policy
import json
import sys


def parte(p):
    r = {
        "tipo": p.get_content_type(),
        "charset": p.get_content_charset(),
        "id": p.get("Content-ID"),
        "disposicao": p.get_content_disposition(),
        "arquivo": p.get_filename(),
    }
    if p.is_multipart():
        r["partes"] = [parte(s) for s in p.iter_parts()]
    elif p.get_content_maintype() == "text":
        r["texto"] = p.get_content()
    else:
        r["tamanho"] = len(p.get_payload(decode=True) or b"")
    return r


with open(sys.argv[1], "rb") as f:
    m = email.message_from_binary_file(f, policy=email.policy.default)
saida = {c: str(m[c]) if m[c] is not None else None for c in ("From", "To", "Cc", "Reply-To", "Subject")}
saida["corpo"] = parte(m)
print(json.dumps(saida, ensure_ascii=False))
