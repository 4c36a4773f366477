#!/usr/bin/env python3
"""The reference of Banco BS2 (218): the rules and layouts of ref_cooperativas.py; boleto_ref.py
bs2 <subcommand> runs it (subcommands as ref_brasil.py's)."""
from ref_brasil import principal
from ref_cooperativas import *  # noqa: F401,F403


def main(args):
    principal(args, boleto_bs2,
              registros_bs2,
              lambda l, d: retorno_inter_bs2(d, True))
