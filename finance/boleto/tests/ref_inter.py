#!/usr/bin/env python3
"""The reference of Banco Inter (077): the rules and layouts of ref_cooperativas.py; boleto_ref.py
inter <subcommand> runs it (subcommands as ref_brasil.py's)."""
from ref_brasil import principal
from ref_cooperativas import *  # noqa: F401,F403


def main(args):
    principal(args, boleto_inter,
              registros_inter,
              lambda l, d: retorno_inter_bs2(d, False))
