#pragma once
// The rules of the field-entry dialog ("Dados ..."), in which a network asks the
// operator to type a value: what the field starts with, which keys it takes, the
// minimum length and whether the typed text is masked on screen.
#include <QChar>
#include <QString>

// The kinds of field a network asks for (the dialog's OperacaoCampo).
enum TipoCampoDialogoTef { CampoTextoTef = 0, CampoValorTef = 1, CampoCMC7Tef = 2, CampoCodigoBarrasTef = 3, CampoOcultoTef = 4 };

// A money field starts as "0,00", whatever value was proposed.
QString TextoInicialCampoTef(int OperacaoCampo, const QString& Proposto);
// Whether the key goes into the field: Backspace and Enter always; money and CMC7
// fields take only digits and the decimal separator; a field at its maximum
// length takes no more.
bool TeclaAceitaCampoTef(QChar Tecla, int OperacaoCampo, int TamanhoMaximo, int TamanhoAtual,
                         QChar SeparadorDecimal = QLatin1Char(','));
// The refusal of a text shorter than the minimum (empty when it is long enough).
QString AvisoTamanhoMinimoTef(int TamanhoMinimo, const QString& Texto);
// The refusal of a money field's text that is no amount ("," alone, an empty
// field, more than two decimals), empty when it is one or the field is no
// money field: sent as it stood the network got "0,00" or an amount rounded.
QString AvisoValorCampoTef(int OperacaoCampo, const QString& Texto);
// A hidden capture (a password or a card's security data) is masked on screen.
bool CampoMascaradoTef(int OperacaoCampo);
