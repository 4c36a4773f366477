#!/usr/bin/python3
"""The due dates of clones, computed independently with the calendar module:
argv = base n_months "m" base n_days step. Prints the month-step dates (the
base day kept, or the month's last day) and then the day-step dates."""
import calendar
import datetime
import sys


def meses(base, n):
    for i in range(1, n + 1):
        a, m = divmod(base.month - 1 + i, 12)
        ano, mes = base.year + a, m + 1
        dia = min(base.day, calendar.monthrange(ano, mes)[1])
        print(datetime.date(ano, mes, dia).isoformat())


def dias(base, n, passo):
    for i in range(1, n + 1):
        print((base + datetime.timedelta(days=passo * i)).isoformat())


b1 = datetime.date.fromisoformat(sys.argv[1])
meses(b1, int(sys.argv[2]))
b2 = datetime.date.fromisoformat(sys.argv[4])
dias(b2, int(sys.argv[5]), int(sys.argv[6]))
