#!/usr/bin/env python3
"""The reference of Banco Alfa (025): the rules and layouts of ref_cooperativas.py; boleto_ref.py
alfa <subcommand> runs it (subcommands as ref_brasil.py's)."""
from ref_brasil import principal
from ref_cooperativas import *  # noqa: F401,F403


def main(args):
    principal(args, boleto_alfa,
              registros_alfa,
              retorno_alfa)
