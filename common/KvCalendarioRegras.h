#pragma once
// The rules of the calendar date picker (common/gui/KvCalendario, TCalendario)
// without widgets: where it opens, the date a month or a year moves to, and the
// text it writes into its target.
#include <QPoint>
#include <QString>

#include "platform/KvDateTime.h"

// The top-left corner of the calendar: centred on the screen when Topo is 0;
// otherwise beside the caller's label (Topo, Esquerda + 5), moved up or left
// when it would leave the screen.
QPoint PosicaoCalendario(int Topo, int Esquerda, int LarguraTela, int AlturaTela, int Largura, int Altura);
// The calendar's date when a month (1 to 12; 0: the month of Hoje) or a year is
// chosen: the same day when the month has it, else the month's last day.
TDateTime DataDoMes(TDateTime Atual, int Mes, int Ano, TDateTime Hoje);
// The text written into the target: with a time in the target's text (a ":"),
// the date and the time of the server's clock ("dd/mm/yyyy hh:mm"); else the
// date alone.
QString TextoDataEscolhida(TDateTime Data, const QString& TextoAtual, const QString& HoraServidor);
// The same, but a valid time already typed after the date ("dd/mm/yyyy hh:mm")
// is kept: the user picks another day for the same hour.
QString TextoDataMantendoHora(TDateTime Data, const QString& TextoAtual, const QString& HoraServidor);
