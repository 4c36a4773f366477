#!/usr/bin/env python3
"""Banco Pine through Bradesco: ref_pine.py, whose data (tests/dados/pine_bradesco.json)
says "correspondente" in its beneficiary."""
from ref_pine import main  # noqa: F401
