#!/usr/bin/env python3
"""The reference of Uniprime Norte PR (084): the rules and layouts of ref_cooperativas.py; boleto_ref.py
uniprime_norte <subcommand> runs it (subcommands as ref_brasil.py's)."""
from ref_brasil import principal
from ref_cooperativas import *  # noqa: F401,F403


def main(args):
    principal(args, lambda c, t, d: boleto_familia("084", c, t),
              lambda l, d: registros_uniprime(l, d, True),
              lambda l, d: retorno_uniprime(l, d, True))
