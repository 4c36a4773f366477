#pragma once
// The bank class of Santander (033, and its former number 353 in returns): the own
// number of 12 digits with its modulo-11 digit, the barcode's free field, the CNAB 400
// detail with one message record per line, the CNAB 240 segments P, Q, R (with a fine)
// and S of a registration or P alone of an instruction, its own CNAB 400 and 240
// return readers, and its occurrence and reason tables (KvBancoSantander_Codigos.cpp).
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoSantander : public TKvBancoClass {
public:
  explicit TKvBancoSantander(TKvBanco* AOwner);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  // The kind's code of the layout; in CNAB 240 a kind the bank has no code for
  // raises "Espécie de documento informada incorretamente!".
  QString EspecieDocToCodigo(const TKvTitulo& Titulo) override;
  // CNAB 240: protest code, protest days and write-off code (4 characters); CNAB 400:
  // the protest days. Computed for the record: the title keeps its instructions.
  QString DefineInstrucoes400(const TKvTitulo& Titulo) override;
  QString CaracTituloToCodigo(const TKvTitulo& Titulo) override;
  QString TipoDiasProtestoToCodigo(const TKvTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  // The text of a code read, by the code: the bank keeps its texts by code.
  QString DescricaoCodigoLido(const QString& Codigo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  void GerarRegistroTrailler400(QStringList& Remessa) override;
  QString GerarRegistroTrailler240(const QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  void LerRetorno240(const QStringList& Linhas) override;
  // The own number the title was given: a CNAB 240 return reads it with its check
  // digit after it.
  QString NossoNumeroEmitido(const QString& NossoNumeroLido) override;

  // "1" for a registered wallet, "2" otherwise.
  QString DefineFormaCadastramento(const TKvTitulo& Titulo);
  // "2" for a book-entry document, "1" otherwise.
  QString DefineCodigoTipoDocumento(const TKvTitulo& Titulo);
  // The wallet code of the CNAB 400 detail.
  QString DefineCodigoCarteira400(const TKvTitulo& Titulo);
  // Lines 1 and 2 of the message in 80 positions; lines 3 to 7 in 200.
  QString MontarMensagemSegmentoR(const TKvTitulo& Titulo);
  QString MontarMensagemSegmentoS(const TKvTitulo& Titulo);
  // The kind of document of a CNAB 400 return's code; empty for another code.
  static QString CodigoToEspecieDoc(int Codigo);
  // The bank's reason texts: CNAB 400 by code (three digits), CNAB 240 by the kind's
  // table of rejections or settlements. Banco Sofisa, collected through Santander,
  // reads the same.
  static QString MotivoRejeicaoSantander(bool Cnab240, TKvTipoOcorrencia Tipo, int Codigo);
  // The text of a return code of both layouts (null when it has none); Banco Sofisa's
  // are the same.
  static const char16_t* DescricaoComumSantander(int Codigo);
  // The kind and reasons of a segment T's occurrence code.
  void LerOcorrenciaSegmentoT(TKvTitulo& Titulo, const QString& Codigo, const TLinhaRetorno& Linha);

  // What the CNAB 400 detail writes of the instructions: the protest days and the
  // first and second instructions, "06" (protest) placed where the title has room.
  struct Instrucoes400 {
    QString Dias, Instrucao1, Instrucao2;
  };
  Instrucoes400 DefineInstrucoesDetalhe400(const TKvTitulo& Titulo);

  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;
  ContaSegmentoT240 ContaDoSegmentoT240() override;

private:
  // The total of the CNAB 400 details since the header.
  Currency ValorTotalRemessa;
};

}  // namespace kvboleto
