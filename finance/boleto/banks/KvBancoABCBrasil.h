#pragma once
// The bank class of Banco ABC Brasil (246): own number with its modulo-10 digit over
// branch, modality and own number, a barcode of branch, modality, operation and own
// number, the CNAB 400 remittance in the correspondent form of bank 033 (header,
// detail, a message record per line, trailer with the total), the CNAB 240 remittance
// with segments P, Q, R and Y and its totals by portfolio, the CNAB 240 return reader
// and the return code tables, the reasons keyed by text. No CNAB 400 return.
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

class TKvBancoABCBrasil : public TKvBancoClass {
public:
  explicit TKvBancoABCBrasil(TKvBanco* AOwner);

  // Counters of a remittance, started again by its header.
  int SequencialRegistroLote = 0;
  Currency ValorTotalRemessa400;
  int QtdTitulosSimples = 0, QtdTitulosVinculada = 0, QtdTitulosCaucionada = 0, QtdTitulosDescontada = 0;
  Currency ValorTitulosSimples, ValorTitulosVinculada, ValorTitulosCaucionada, ValorTitulosDescontada;

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  QString DefineLocalPagamento() override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  QString MontarCampoLivre(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  void GerarRegistroTrailler400(QStringList& Remessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  QString GerarRegistroTrailler240(const QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  void LerRetorno240(const QStringList& Linhas) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  // A kind without a code raises "Tipo de Ocorrência de Retorno não suportada!".
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoTextoToDescricao(TKvTipoOcorrencia Tipo, const QString& Codigo) override;
  QString DescricaoCodigoLido(const QString& Codigo) override;

  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;

private:
  // The code of a kind in the current layout's table or the common one; -1 when none.
  int CodigoDoTipo(TKvTipoOcorrencia Tipo) const;
  // The reason's text by the table the occurrence code chooses.
  static QString TextoDoMotivo(int CodigoOcorrencia, const QString& Codigo);
};

}  // namespace kvboleto
