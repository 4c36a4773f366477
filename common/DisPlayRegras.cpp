/*
 * Turns the plain values of a message into its colours, picture, buttons, mode flags, size and
 * captions. The functions share no changing state and can be called in any order, except that the
 * width from LarguraDoTexto is meant as input to TamanhoDaMensagem.
 */
#include "common/DisPlayRegras.h"

#include <QRegularExpression>
#include <algorithm>

CoresMensagem CoresDaMensagem(TColor CorFonte) {
  switch (CorFonte) {
    case clYellow:
    case clWhite:
      return {clBlack, CorFonte};
    case clRed:
      return {clMaroon, clWhite};
    case clNavy:
      return {clNavy, clWhite};
    case clGreen:
      return {clGreen, clWhite};
    default:
      return {clBtnFace, CorFonte};
  }
}

TColor CorDaMensagem(const QString& Tipo, const QString& Titulo, TColor CorFonte) {
  // The title is compared without outer blanks or case, so " RESPONDA-ME " matches too, while the
  // kind must be exactly "?".
  if (Tipo == QLatin1String("?") && Titulo.trimmed().compare(QLatin1String("Responda-me"), Qt::CaseInsensitive) == 0)
    return clYellow;
  return CorFonte;
}

ConteudoMensagem ConteudoDaMensagem(const QString& Tipo, const QString& Titulo, TColor CorFonte) {
  if (Tipo == QLatin1String("?")) return {true, true};
  if (Tipo == QLatin1String("ERRO1")) return {false, true};
  // "Sucesso", "Sucesso !!!": a title that names a success.
  const bool sucesso = Titulo.trimmed().startsWith(QLatin1String("Sucesso"), Qt::CaseInsensitive);
  return {false, false, sucesso || CorFonte == clGreen};
}

ModoMensagem ModoDaMensagem(int Linhas) {
  ModoMensagem m;
  m.focaSim = Linhas == -1;
  m.simPrimeiro = Linhas == 5000;
  m.ficaNoTopo = Linhas != 1234;
  return m;
}

int LarguraDoTexto(const QString& Texto, const std::function<int(const QString& Linha)>& LarguraDaLinha) {
  int maior = 0;
  // CR LF stands first in the pattern so that the pair counts as one break: "a\r\nb" is two lines,
  // not three. An empty text is still measured once, as one empty line.
  static const QRegularExpression quebra(QStringLiteral("\\r\\n|\\n|\\r"));
  for (const QString& linha : Texto.split(quebra)) maior = std::max(maior, LarguraDaLinha(linha));
  return maior;
}

TamanhoMensagem TamanhoDaMensagem(const QString& Texto, int LarguraTexto, const QString& Tipo, int Linhas, int Largura,
                                  const MedidasMensagem& Medidas) {
  TamanhoMensagem t;
  const int n = static_cast<int>(Texto.size());
  if (n < 80) {
    t.largura = Largura > 0 ? Largura + 20 : LarguraTexto + Medidas.larguraFigura + 60;
    t.linhas = 2;
  } else {
    t.largura = Largura > 0 ? Largura : Medidas.larguraFigura + 450;
    t.linhas = n / 70 + 2;
  }
  if (Tipo == QLatin1String("?")) t.largura = std::max(t.largura, 200);
  if (Linhas > 0 && Linhas != 5000) t.largura = std::max(t.largura, 600);
  // Applied last, so it wins over the other widths: buttons of 212 need 212 + 24 = 236, and a
  // question that would be 200 wide becomes 236.
  t.largura = std::max(t.largura, Medidas.larguraBotoes + 2 * 12);
  t.altura = Medidas.larguraTela > 800 ? t.linhas * 25 + 40 + Medidas.alturaResposta
                                       : t.linhas * 19 + 23 + Medidas.alturaResposta;
  return t;
}

QString TextoDoMemo(const QString& Texto) { return QStringLiteral("\n") + Texto + QStringLiteral("\n"); }

QString LegendaSimContagem(int Segundos) { return QStringLiteral("&Sim [%1 seg]").arg(Segundos); }

QString LegendaOkContagem(int Segundos) { return QStringLiteral("Ok [%1 seg]").arg(Segundos); }
