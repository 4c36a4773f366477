#include "common/KvCalendarioRegras.h"

#include <QTime>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvSysUtils.h"

QPoint PosicaoCalendario(int Topo, int Esquerda, int LarguraTela, int AlturaTela, int Largura, int Altura) {
  if (Topo == 0) return {(LarguraTela - Largura) / 2, (AlturaTela - Altura) / 2};
  const int topo = AlturaTela < Topo + Altura + 20 ? AlturaTela - Altura - 25 : Topo;
  const int esquerda = LarguraTela < Esquerda + Largura ? LarguraTela - Largura - 5 : Esquerda + 5;
  return {esquerda, topo};
}

TDateTime DataDoMes(TDateTime Atual, int Mes, int Ano, TDateTime Hoje) {
  int a = 0, m = 0, d = 0;
  DecodeDate(Mes == 0 ? Hoje : Atual, a, m, d);
  const int mes = Mes == 0 ? m : Mes;
  DecodeDate(Atual, a, m, d);
  const int dia = qMin(d, DaysInAMonth(Ano, mes));
  TDateTime data = 0;
  if (TryEncodeDate(Ano, mes, dia, data)) return data;
  TryEncodeDate(Ano, mes, 1, data);
  return data;
}

QString TextoDataEscolhida(TDateTime Data, const QString& TextoAtual, const QString& HoraServidor) {
  const QString data = DataParaTexto(Data);
  if (!TextoAtual.contains(u':')) return data;
  return data + u' ' + HoraServidor.left(5);
}

QString TextoDataMantendoHora(TDateTime Data, const QString& TextoAtual, const QString& HoraServidor) {
  const QString hora = TextoAtual.mid(10).trimmed().left(5);
  if (QTime::fromString(hora, QStringLiteral("HH:mm")).isValid()) return DataParaTexto(Data) + u' ' + hora;
  return TextoDataEscolhida(Data, TextoAtual, HoraServidor);
}
