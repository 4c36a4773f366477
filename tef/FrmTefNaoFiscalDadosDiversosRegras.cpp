#include "tef/FrmTefNaoFiscalDadosDiversosRegras.h"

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

bool CampoMascaradoTef(int OperacaoCampo) { return OperacaoCampo == CampoOcultoTef; }
