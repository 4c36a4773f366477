#!/usr/bin/env python3
"""The reference of Cresol SC/RS (133 through Bradesco, 237): the rules and layouts of ref_cooperativas.py; boleto_ref.py
cresol_scrs <subcommand> runs it (subcommands as ref_brasil.py's)."""
from ref_brasil import principal
from ref_cooperativas import *  # noqa: F401,F403


def main(args):
    principal(args, lambda c, t, d: boleto_familia("237", c, t),
              lambda l, d: registros_cresol_400(d, "237", "BRADESCO"),
              retorno_cresol)
