#!/usr/bin/env python3
"""The reference of Cresol (133): the rules and layouts of ref_cooperativas.py; boleto_ref.py
cresol <subcommand> runs it (subcommands as ref_brasil.py's)."""
from ref_brasil import principal
from ref_cooperativas import *  # noqa: F401,F403


def main(args):
    principal(args, lambda c, t, d: boleto_familia("133", c, t, False),
              lambda l, d: registros_cresol_400(d, "133", "CRESOL") if l == "400" else registros_cresol_240(d),
              lambda l, d: retorno_cresol(l, d, False))
