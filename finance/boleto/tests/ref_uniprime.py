#!/usr/bin/env python3
"""The reference of Uniprime (099): the rules and layouts of ref_cooperativas.py; boleto_ref.py
uniprime <subcommand> runs it (subcommands as ref_brasil.py's)."""
from ref_brasil import principal
from ref_cooperativas import *  # noqa: F401,F403


def main(args):
    principal(args, lambda c, t, d: boleto_familia("099", c, t),
              registros_uniprime,
              retorno_uniprime)
