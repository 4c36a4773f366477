#include "tef/FrmTefNaoFiscalDadosDiversosRegras.h"

#include "common/core/NumeroDigitado.h"

QString TextoInicialCampoTef(int OperacaoCampo, const QString& Proposto) {
  return OperacaoCampo == CampoValorTef ? QStringLiteral("0,00") : Proposto;
}

bool TeclaAceitaCampoTef(QChar Tecla, int OperacaoCampo, int TamanhoMaximo, int TamanhoAtual, QChar SeparadorDecimal) {
  if (Tecla == QChar(8) || Tecla == QChar(13)) return true;
  if ((OperacaoCampo == CampoValorTef || OperacaoCampo == CampoCMC7Tef) &&
      !(Tecla >= QLatin1Char('0') && Tecla <= QLatin1Char('9')) && Tecla != SeparadorDecimal)
    return false;
  return !(TamanhoMaximo > 0 && TamanhoAtual >= TamanhoMaximo);
}

QString AvisoTamanhoMinimoTef(int TamanhoMinimo, const QString& Texto) {
  if (TamanhoMinimo > 0 && Texto.size() < TamanhoMinimo)
    return QStringLiteral("O Tamanho Mínimo para este campo e: ") + QString::number(TamanhoMinimo);
  return {};
}

QString AvisoValorCampoTef(int OperacaoCampo, const QString& Texto) {
  if (OperacaoCampo != CampoValorTef) return {};
  const NumeroDigitado n = LeNumeroDigitado(Texto, LimitesNumero{2, 999999999.99, false});
  return n.Valido ? QString() : QStringLiteral("O valor digitado ") + n.Motivo + QStringLiteral(" !!!");
}

bool CampoMascaradoTef(int OperacaoCampo) { return OperacaoCampo == CampoOcultoTef; }
