#pragma once
// The bank class of BRB (070): slips built around a 25-digit key carrying two check
// digits of its own (modulo 10, then modulo 11 of weights 2 to 7 with the first digit
// raised while the remainder is 1), the printed own number and beneficiary code, the
// bank's own remittance (a 39-position "DCB" header, one 400-position detail a slip,
// the base's trailer) and its CNAB 400 return.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoBRB : public TKvBancoClass {
  // The key's 23-digit base for this beneficiary, a modality and an own number: the
  // branch, account and account digit zero-filled; refused (EKvBoletoRecusa) where a
  // value is no number or does not fit.
  QString BaseChave(const QString& Modalidade, const QString& NossoNumero, const TKvTitulo* Titulo) const;

public:
  explicit TKvBancoBRB(TKvBanco* AOwner);

  // The bank's own file only: the class writes no CNAB 240 segments.
  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  int TamanhoRegistroRemessa(int Indice, TKvLayoutRemessa Layout) const override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  // The return gives the own number back as printed (modality, the six digits of the
  // number, 070 and the key's two check digits): the number issued is the six digits,
  // when the check digits are those of this beneficiary's key.
  QString NossoNumeroEmitido(const QString& NossoNumeroLido) override;

  // The two check digits of a 23-digit key base.
  static QString CalcularDigitosChave(const QString& Base);
  // The 25-digit key of the slip: refused without a modality, or with an own number
  // of more than six digits (the key has room for six).
  QString MontarChave(const TKvTitulo& Titulo);
  // The first and second instructions of the detail with their day counts, worked out
  // for the record only (the title keeps its own).
  struct Instrucoes {
    QString Codigo1, Codigo2;
    int Dias1 = 0, Dias2 = 0;
  };
  static Instrucoes InstrucoesDoDetalhe(const TKvTitulo& Titulo);
};

}  // namespace kvboleto
